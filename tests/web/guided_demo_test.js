'use strict';
// The guided demo, played step by step for given targets and for a drawn
// one: every step's list against the list model, and the output pane's text
// at the end against the demo's report.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readStep } = require('./support/page_controls');
const { walkDemo } = require('./support/demo_walk');
const { expectedReport } = require('./support/expected_report');

// A run makes 59 steps: ListInit, the target, 2 printf, 5 times malloc, SetP
// and LInSert, LCount and its printf, 5 LNext and ShowP and the LNext that
// ends the walk, a printf, the removing walk's LFirst and 5 PComp and LNext,
// a printf, LCount, its printf, the last walk's LFirst and 5 ShowP and LNext,
// and a printf. A removal adds a printf, LRemove and free, and takes one
// ShowP and one LNext from the last walk.
const TARGETS = [
  { target: [3, 4], steps: 60 },
  { target: [1, 2], steps: 60 },
  { target: [7, 7], steps: 59 },
];

describe('the guided demo', () => {
  const suite = pageSuite();

  for (const { target: [x, y], steps } of TARGETS) {
    it(`follows the list model at each of its ${steps} steps and reports as the demo does, target (${x},${y})`, async () => {
      const { page, problems } = await openPage(suite.browser);
      await runCommand(page, `demo ${x} ${y}`);
      const report = expectedReport(x, y);
      const shown = await walkDemo(page, report);
      assert.equal(shown.length, steps);
      assert.equal(shown.at(-1).title, `Step ${steps} of ${steps}: demo ${x} ${y}`);
      assert.equal(shown.at(-1).output, report);
      assert.equal(report.split('\n').length - 1, 23);
      assert.deepEqual(problems, []);
    });
  }

  it('draws a target as the demo does and reports for it', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo');
    await page.click('#step-last');
    const [, x, y] = (await readStep(page)).output.match(/^srand\(\) ([1-7]) ([1-7])\n/);
    const report = expectedReport(Number(x), Number(y));
    const shown = await walkDemo(page, report);
    assert.equal(shown.at(-1).output, report);
    assert.deepEqual(problems, []);
  });

  it('shows the demo\'s printf calls with their Korean as its source writes them', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    const shown = await walkDemo(page, expectedReport(3, 4));
    const printfCalls = shown.flatMap((step) => step.calls).filter((call) => call.startsWith('printf('));
    const blankLines = 'printf("\\n\\n")';
    assert.deepEqual(printfCalls, [
      'printf("srand() %d %d\\n", 3, 4)', blankLines,
      'printf("데이터 수:%d\\n\\n", 5)', blankLines,
      'printf("삭제완료 : %d %d\\n", 3, 4)', blankLines,
      'printf("데이터 수:%d\\n\\n", 4)', blankLines,
    ]);
    assert.deepEqual(problems, []);
  });

  it('decodes the report\'s Korean from code page 949', () => {
    const report = expectedReport(3, 4);
    for (const text of ['데이터 수:5\n', '삭제완료 : 3 4\n', '데이터 수:4\n']) {
      assert.ok(report.includes(text), text);
    }
  });
});
