'use strict';
// Stepping with the keyboard, playing and pausing on a clock the test moves,
// jumping with the timeline, and reaching every control with Tab.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readList, readStep } = require('./support/page_controls');
const { walkDemo } = require('./support/demo_walk');
const { expectedReport } = require('./support/expected_report');
const { inRepository, readRecords, chooseFiles, readShown, expectedDrawing, drawing } = require('./support/replay_page');

const NORMAL_SPEED_MS = 700;
const STEPS = 60;  // of the demo with target (3,4)

async function stepNumber(page) {
  const [, number, of] = (await readStep(page)).title.match(/^Step (\d+) of (\d+):/);
  assert.equal(Number(of), STEPS);
  return Number(number);
}

// Moves the timeline to step number, as dragging its thumb does.
function scrubTo(page, number) {
  return page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

function blur(page) {
  return page.evaluate(() => document.activeElement.blur());
}

describe('the keyboard and the timeline', () => {
  const suite = pageSuite();

  it('steps with the left and right arrows, but not while a field has the focus', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press('ArrowRight');
    }
    assert.equal(await stepNumber(page), 4);
    await blur(page);
    await page.keyboard.press('ArrowLeft');
    assert.equal(await stepNumber(page), 3);
    await page.focus('#insert-x');
    await page.keyboard.press('ArrowRight');
    assert.equal(await stepNumber(page), 3);
    assert.deepEqual(problems, []);
  });

  it('plays and pauses with space, one step each interval of the speed chosen, to the last', async () => {
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.clock.install() });
    await runCommand(page, 'demo 3 4');
    await blur(page);
    await page.keyboard.press(' ');
    assert.equal(await page.textContent('#step-play'), 'Pause');
    await page.clock.runFor(NORMAL_SPEED_MS);
    assert.equal(await stepNumber(page), 2);
    await page.clock.runFor(NORMAL_SPEED_MS);
    assert.equal(await stepNumber(page), 3);
    await page.keyboard.press(' ');
    assert.equal(await page.textContent('#step-play'), 'Play');
    await page.clock.runFor(20 * NORMAL_SPEED_MS);
    assert.equal(await stepNumber(page), 3);
    await page.selectOption('#speed', { label: 'fastest' });
    await blur(page);
    await page.keyboard.press(' ');
    await page.clock.runFor(STEPS * 60);
    assert.equal(await stepNumber(page), STEPS);
    assert.equal(await page.textContent('#step-play'), 'Play');
    assert.equal((await readStep(page)).output, expectedReport(3, 4));
    assert.deepEqual(problems, []);
  });

  it('lets space press the button that has the focus', async () => {
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.clock.install() });
    await runCommand(page, 'demo 3 4');
    await page.focus('#step-next');
    await page.keyboard.press(' ');
    assert.equal(await stepNumber(page), 2);
    assert.equal(await page.textContent('#step-play'), 'Play');
    assert.deepEqual(problems, []);
  });

  it('jumps to any step with the timeline, showing that step\'s list and output', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    const shown = await walkDemo(page, expectedReport(3, 4));
    const expectStep = async (number) => {
      assert.equal(await stepNumber(page), number);
      assert.deepEqual(await readList(page), shown[number - 1].list, `step ${number}`);
      assert.equal((await readStep(page)).output, shown[number - 1].output, `step ${number}`);
    };
    for (const number of [45, 1, STEPS, 30, 31]) {
      await scrubTo(page, number);
      await expectStep(number);
    }
    await page.focus('#timeline');
    await page.keyboard.press('Home');
    await expectStep(1);
    await page.keyboard.press('End');
    await expectStep(STEPS);
    await page.keyboard.press('ArrowLeft');
    await expectStep(STEPS - 1);
    assert.deepEqual(problems, []);
  });

  it('steps, plays and jumps through a replay with the same keys and timeline', async () => {
    const trace = inRepository('tests/expected_traces/move_points.trace');
    const records = readRecords(trace);
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.clock.install() });
    assert.equal(await chooseFiles(page, [trace, inRepository('examples/move_points.cpp')]), 'loaded');
    // Each step shown: its number, its list as its record left it, its line.
    const expectStep = async (number) => {
      const shown = await readShown(page);
      const record = records[number - 1];
      const lists = Math.max(...records.slice(0, number).map((earlier) => earlier.list ?? 0));
      assert.equal(shown.title, `Step ${number} of ${records.length}: move_points.trace`);
      assert.deepEqual(drawing(shown), expectedDrawing(record, lists), `step ${number}`);
      assert.equal(shown.marked?.number, record.line, `step ${number}`);
      assert.deepEqual(await page.$eval('#timeline', (timeline) => ({ value: timeline.value, max: timeline.max,
        text: timeline.getAttribute('aria-valuetext'), disabled: timeline.disabled })),
      { value: String(number), max: String(records.length), text: `step ${number} of ${records.length}`, disabled: false });
    };
    await blur(page);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await expectStep(3);
    await page.keyboard.press('ArrowLeft');
    await expectStep(2);
    await page.keyboard.press(' ');
    assert.equal(await page.textContent('#step-play'), 'Pause');
    await page.clock.runFor(NORMAL_SPEED_MS);
    await expectStep(3);
    await page.clock.runFor(2 * NORMAL_SPEED_MS);
    await expectStep(5);
    await page.keyboard.press(' ');
    await page.clock.runFor(10 * NORMAL_SPEED_MS);
    await expectStep(5);
    for (const number of [records.length, 1, 19, 11]) {
      await scrubTo(page, number);
      await expectStep(number);
    }
    await page.focus('#timeline');
    await page.keyboard.press('End');
    await expectStep(records.length);
    await page.keyboard.press('ArrowLeft');
    await expectStep(records.length - 1);
    assert.deepEqual(problems, []);
  });

  it('reaches every control with Tab, each with a name', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    await page.click('#step-next');  // every player control usable
    // every control on show that can be used; the comparison's are not
    const controls = await page.evaluate(() => [...document.querySelectorAll('button, input, select, [tabindex="0"]')]
      .filter((control) => control.getClientRects().length > 0 && !control.disabled)
      .map((control) => control.id || control.dataset.line || control.textContent.trim()));
    const reached = new Set();
    await blur(page);
    for (let press = 0; press <= controls.length; press++) {
      await page.keyboard.press('Tab');
      reached.add(await page.evaluate(() => {
        const control = document.activeElement;
        return control.id || control.dataset.line || control.textContent.trim();
      }));
    }
    assert.deepEqual(controls.filter((control) => !reached.has(control)), []);
    const unnamed = await page.evaluate(() => [...document.querySelectorAll('button, input, select, [tabindex="0"]')]
      .filter((control) => {
        const labelledBy = control.getAttribute('aria-labelledby');
        const name = control.getAttribute('aria-label') ?? (labelledBy ? document.getElementById(labelledBy).textContent
          : control.matches('input, select') ? [...control.labels].map((label) => label.textContent).join(' ')
            : control.textContent);
        return name.trim() === '';
      }).map((control) => control.outerHTML));
    assert.deepEqual(unnamed, []);
    assert.deepEqual(problems, []);
  });
});
