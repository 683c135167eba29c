'use strict';
// The bench's check of a step's time (tests/web/bench/page_scale.js) catches
// a step whose cost grows with the trace: a copy of the page whose output
// pane joins and decodes the output from step 1 at every step, as the page
// once did, replaying 10^5 records, must miss the goals that the check
// holds the page to. (The page itself is held to them by the bench, since
// they are wall-clock times.)
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { SITE_DIR, pageSuite } = require('./support/browser');
const { makeTrace } = require('./support/replay_page');
const { openBenchPage, loadTrace, stepTimes, stepTimeProblems } = require('./bench/page_measures');

const SHOW_START = '  function show(pane, outputs, index) {\n    const end = writtenBy(outputs, index);\n';
// Each step's output from step 1 to the one on show, empty for a step that
// wrote nothing, joined and decoded.
const JOINED_FROM_STEP_1 = `${SHOW_START}    const chunks = [];
    for (let step = 0, k = 0; step <= index; step++) {
      chunks.push(k < end && outputs.stepIndex(k) === step ? outputs.bytes(k++) : new Uint8Array(0));
    }
    const bytes = new Uint8Array(chunks.reduce((total, chunk) => total + chunk.length, 0));
    chunks.reduce((at, chunk) => (bytes.set(chunk, at), at + chunk.length), 0);
    pane.element.dataset.joined = String(decoder.decode(bytes).length);
`;

describe('the check of a step\'s time', () => {
  const suite = pageSuite({ folder: true });

  it('fails a page whose every step joins the output from step 1, at 10^5 records', async () => {
    const { folder } = suite;
    const site = path.join(folder, 'site');
    fs.cpSync(SITE_DIR, site, { recursive: true });
    const pane = path.join(site, 'output_pane.js');
    const text = fs.readFileSync(pane, 'utf8');
    assert.ok(text.includes(SHOW_START), 'output_pane.js shows its output from writtenBy');
    fs.writeFileSync(pane, text.replace(SHOW_START, JOINED_FROM_STEP_1));
    const { trace } = makeTrace(100000, folder);
    const bench = await openBenchPage(suite.browser, `file://${path.join(site, 'index.html')}`);
    await loadTrace(bench.page, [trace]);
    const times = await stepTimes(bench.page, 3);
    assert.equal(times.steps, 100000);
    const problems = stepTimeProblems(times);
    console.log(`joined from step 1: first steps ${times.first.toFixed(2)} ms, last ${times.last.toFixed(2)} ms: ` +
      `${problems.join('; ')}`);
    assert.ok(problems.some((problem) => problem.startsWith('the last steps take')), problems.join('; '));
    assert.deepEqual(bench.problems, []);
  });
});
