'use strict';
// The page holds a bounded part of a long trace: it keeps the trace in the
// file it was chosen from and reads back the lines of the steps it shows,
// so that a trace of 59 MB, loaded and shown at its first, middle and last
// steps, adds less than half its size to what the page holds (its
// JavaScript heap, its array buffers and the WebAssembly memory, measured
// through CDP once its garbage is collected): at most the 16 blocks of 1 MiB
// that it keeps, 64 bytes a record and 8 MiB for the rest.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { PAGE_URL, pageSuite } = require('./support/browser');
const { inRepository, makeTrace, readShown } = require('./support/replay_page');
const { openBenchPage, heldBytes, loadTrace } = require('./bench/page_measures');

const RECORDS = 27000;
const MAX_HELD_BYTES = 16 * 2 ** 20 + 64 * RECORDS + 8 * 2 ** 20;

describe('the memory a long trace takes', () => {
  const suite = pageSuite({ folder: true });

  it('holds at most the blocks it keeps of a trace of 59 MB, its steps read back from the file', async () => {
    const { trace, source } = makeTrace(RECORDS, suite.folder, 'walk');
    const bytes = fs.statSync(trace).size;
    assert.ok(bytes > 2 * MAX_HELD_BYTES, `${bytes} bytes of trace`);
    const bench = await openBenchPage(suite.browser, PAGE_URL);
    const { page } = bench;
    await loadTrace(page, [inRepository('tests/replay/one_list.trace')]);
    const before = await heldBytes(bench);
    await loadTrace(page, [trace, source]);
    for (const number of [RECORDS / 2, RECORDS, 1]) {
      await page.$eval('#timeline', (timeline, value) => {
        timeline.value = String(value);
        timeline.dispatchEvent(new Event('input', { bubbles: true }));
      }, number);
      assert.equal((await readShown(page)).title, `Step ${number} of ${RECORDS}: program.trace`);
    }
    const held = (await heldBytes(bench)) - before;
    console.log(`a trace of ${bytes} bytes: the page holds ${held} bytes more`);
    assert.ok(held <= MAX_HELD_BYTES, `the page holds ${held} bytes more, over ${MAX_HELD_BYTES}`);
    assert.deepEqual(bench.problems, []);
  });
});
