'use strict';
// The output pane: what the library wrote during a step stands under the
// line that names that step, marked while the step is on show, for a
// replay's ShowP and full-list lines and an explorer command's alike; a
// long replay shows the latest 100 steps' output and says how many earlier
// ones it leaves out. (The guided demo's walk checks each of its steps'.)
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readOutput } = require('./support/page_controls');
const { FULL_LIST_LINE } = require('./support/expected_report');
const {
  readRecords, makeTrace, chooseFiles, expectedOutput,
} = require('./support/replay_page');
const { fullListTrace } = require('./support/full_list_trace');

const SHOWN = 100;

function toStep(page, number) {
  return page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

// Each step's piece of the output, as the records say the library wrote
// it, for the steps up to number: { step, text }.
function expectedPieces(records, number) {
  return records.slice(0, number).map((record, index) => ({ step: index + 1, text: expectedOutput(record) }))
    .filter((piece) => piece.text !== '');
}

describe('the output pane', () => {
  const suite = pageSuite({ folder: true });

  it('shows a replayed step\'s full-list line under that step, marked while it is on show', async () => {
    const { page, problems } = await openPage(suite.browser);
    const trace = fullListTrace();
    const file = { name: 'fill_to_100.trace', mimeType: 'text/plain', buffer: Buffer.from(trace.text) };
    assert.equal(await chooseFiles(page, [file]), 'loaded');
    const refused = { step: trace.refused, text: FULL_LIST_LINE };
    for (const [number, pieces, marked] of [[trace.refused - 1, [], 0], [trace.refused, [refused], trace.refused],
      [trace.walked, [refused], 0], [1, [], 0]]) {
      await toStep(page, number);
      const shown = await readOutput(page);
      assert.deepEqual({ pieces: shown.pieces, marked: shown.marked, more: shown.more }, { pieces, marked, more: '' },
        `step ${number}`);
    }
    assert.deepEqual(problems, []);
  });

  it('shows the latest 100 steps\' output of a long replay under their steps, and how many it leaves out', async () => {
    const { page, problems } = await openPage(suite.browser);
    const { trace } = makeTrace(1000, suite.folder);
    const records = readRecords(trace);
    assert.equal(await chooseFiles(page, [trace]), 'loaded');
    for (const number of [1, 18, 19, 500, 999, 1000]) {
      await toStep(page, number);
      const all = expectedPieces(records, number);
      const left = Math.max(0, all.length - SHOWN);
      const shown = await readOutput(page);
      assert.deepEqual(shown.pieces, all.slice(left), `step ${number}`);
      assert.equal(shown.more, left === 0 ? '' : `The output of ${left} earlier steps is not shown.`, `step ${number}`);
      assert.equal(shown.marked, all.at(-1)?.step === number ? number : 0, `step ${number}`);
    }
    assert.ok(expectedPieces(records, 1000).length > SHOWN);
    assert.deepEqual(problems, []);
  });

  it('shows an explorer command\'s output under its step', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'fill 100');
    assert.deepEqual(await readOutput(page), { output: '', pieces: [], more: '', marked: 0 });
    await runCommand(page, 'fill 2');
    assert.deepEqual(await readOutput(page),
      { output: FULL_LIST_LINE.repeat(2), pieces: [{ step: 1, text: FULL_LIST_LINE.repeat(2) }], more: '', marked: 1 });
    assert.deepEqual(problems, []);
  });
});
