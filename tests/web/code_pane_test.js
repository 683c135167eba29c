'use strict';
// The code pane during the guided demo: src/demo_run.cpp as the tree holds
// it, numbered, with the line of each step's call marked, in view and the
// only element of the page with aria-current; while exploring with the
// commands, no pane, and the calls as before.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const { inRepository, readShown } = require('./support/replay_page');

const DEMO_LINES = fs.readFileSync(inRepository('src/demo_run.cpp'), 'utf8').split('\n').slice(0, -1);
const STEPS = 60;  // of the demo with target (3,4)

// The name of the function a call text calls: "LRemove" in
// "LRemove(&list) -> (3,4)", "malloc" in "point = malloc(sizeof(P))".
function calledName(call) {
  return call.match(/(\w+)\(/)[1];
}

describe('the code pane', () => {
  const suite = pageSuite();

  it('shows src/demo_run.cpp as the tree holds it, numbered line by line', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    const lines = await page.$$eval('#code > li', (items) => items.map((item) =>
      [item.querySelector('.line-number').textContent, item.querySelector('.line-text').textContent]));
    assert.deepEqual(lines, DEMO_LINES.map((text, index) => [String(index + 1), text]));
    assert.deepEqual(problems, []);
  });

  it('marks at every step of the demo for (3,4) the line that holds the call the step names first', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    const names = new Set();
    for (let step = 1; step <= STEPS; step++) {
      if (step > 1) {
        await page.click('#step-next');
      }
      const shown = await readShown(page);
      const where = `${shown.title}: ${shown.calls[0]}`;
      assert.equal(shown.title, `Step ${step} of ${STEPS}: demo 3 4`);
      assert.equal(shown.current, 1, where);
      assert.ok(shown.marked.inView, where);
      assert.equal(shown.marked.text, DEMO_LINES[shown.marked.number - 1], where);
      assert.equal(shown.site, `demo_run.cpp:${shown.marked.number}`, where);
      assert.equal(shown.note, '', where);
      const name = calledName(shown.calls[0]);
      assert.ok(new RegExp(`\\b${name}\\(`).test(shown.marked.text), where);
      names.add(name);
    }
    assert.deepEqual([...names].sort(), ['LCount', 'LFirst', 'LInSert', 'LNext', 'LRemove', 'ListInit', 'PComp',
      'SetP', 'ShowP', 'free', 'malloc', 'printf']);
    assert.deepEqual(problems, []);
  });

  it('shows no pane while exploring with the commands, and no line is current', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    for (const line of ['fill 2', 'walk', 'count']) {
      await runCommand(page, line);
      const { codeShown, current, calls } = await readShown(page);
      assert.deepEqual({ codeShown, current }, { codeShown: false, current: 0 }, line);
      assert.ok(calls.length > 0, line);
    }
    const main = await page.$eval('main', (element) => element.className);
    assert.equal(main, '');
    assert.deepEqual(problems, []);
  });
});
