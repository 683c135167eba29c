'use strict';
// The page at 1400 by 1000: however many elements the list holds, the step's
// controls, its notes and its sentence stay in view without scrolling, and
// so do a question before the step and its verdict after it; the
// picture scrolling in its own region with the cursor's slot in view; and
// the legend is shown only beside a list picture.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const { inRepository, chooseFiles, readShown } = require('./support/replay_page');
const { fullListTrace, FILE } = require('./support/full_list_trace');

const VIEWPORT = { width: 1400, height: 1000 };
const STEP_PARTS = ['#step-first', '#step-previous', '#step-play', '#step-next', '#step-last', '#timeline', '#sentence',
  '#notes > p'];

function toStep(page, number) {
  return page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

// The parts of the step view that are not wholly in the viewport, with the
// page scrolled to its top; and whether the page scrolls sideways.
function outOfView(page, parts = STEP_PARTS) {
  return page.evaluate((selectors) => {
    window.scrollTo(0, 0);
    const out = [];
    for (const selector of selectors) {
      for (const element of document.querySelectorAll(selector)) {
        const box = element.getBoundingClientRect();
        if (box.height === 0 || box.top < 0 || box.left < 0 || box.bottom > window.innerHeight ||
          box.right > window.innerWidth) {
          out.push(`${selector} at ${Math.round(box.top)} to ${Math.round(box.bottom)}`);
        }
      }
    }
    if (document.documentElement.scrollWidth > window.innerWidth) {
      out.push('the page scrolls sideways');
    }
    return out;
  }, parts);
}

// Whether the place of the cursor is inside the picture's region as it is
// scrolled, and whether the legend is displayed.
function pictureState(page) {
  return page.evaluate(() => {
    const region = document.getElementById('picture-region').getBoundingClientRect();
    const cursor = document.querySelector('#places .place.cursor').getBoundingClientRect();
    const legend = document.getElementById('legend');
    return {
      cursorInView: cursor.top >= region.top && cursor.bottom <= region.bottom,
      legendShown: legend.getClientRects().length > 0 && getComputedStyle(legend).display !== 'none',
    };
  });
}

// A source of the right name, long enough for the code pane to fill its
// height: line N reads "line N".
function longSource() {
  const text = Array.from({ length: 60 }, (_, index) => `line ${index + 1}`).join('\n');
  return { name: FILE, mimeType: 'text/plain', buffer: Buffer.from(`${text}\n`) };
}

describe('the page at 1400 by 1000', () => {
  const suite = pageSuite({ folder: true });

  it('keeps the controls, the notes and the sentence of a replay of a full list in view', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    const trace = fullListTrace();
    const traceFile = { name: 'fill_to_100.trace', mimeType: 'text/plain', buffer: Buffer.from(trace.text) };
    assert.equal(await chooseFiles(page, [traceFile, longSource()]), 'loaded');
    for (const number of [trace.changed - 1, trace.changed, trace.refused, trace.walked]) {
      await toStep(page, number);
      const shown = await readShown(page);
      assert.equal(shown.count, 'count 100', `step ${number}`);
      assert.ok(shown.codeShown && shown.marked.inView, `step ${number}`);
      assert.equal(shown.notes.length, number === trace.changed ? 1 : 0, `step ${number}`);
      assert.deepEqual(await outOfView(page), [], `step ${number}`);
      assert.deepEqual(await pictureState(page), { cursorInView: true, legendShown: true }, `step ${number}`);
    }
    assert.deepEqual(problems, []);
  });

  it('keeps a question before a step, and then its verdict, in view with them', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    const trace = fullListTrace();
    const traceFile = { name: 'fill_to_100.trace', mimeType: 'text/plain', buffer: Buffer.from(trace.text) };
    await page.check('#predict-mode');
    assert.equal(await chooseFiles(page, [traceFile, longSource()]), 'loaded');
    for (const number of [trace.changed, trace.refused, trace.walked]) {
      await toStep(page, number - 1);
      await page.click('#step-next');
      const question = await page.$eval('#prediction', (region) => !region.hidden);
      assert.ok(question, `step ${number}`);
      assert.deepEqual(await outOfView(page, [...STEP_PARTS, '#prediction']), [], `step ${number}, asked`);
      await page.keyboard.press('1');
      assert.deepEqual(await outOfView(page, [...STEP_PARTS, '#prediction-result', '#prediction-score']), [],
        `step ${number}, answered`);
    }
    assert.deepEqual(problems, []);
  });

  it('keeps them in view for the explorer\'s full list, the cursor\'s slot scrolled into view', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    for (const line of ['fill 100', 'insert 1 2', 'walk']) {
      await runCommand(page, line);
      assert.deepEqual(await outOfView(page), [], line);
      assert.deepEqual(await pictureState(page), { cursorInView: true, legendShown: true }, line);
    }
    // The walk leaves the cursor on the last slot, at the region's end.
    assert.equal((await readShown(page)).cursor, 'cursor at slot 99');
    assert.deepEqual(problems, []);
  });

  // Step 1 of changed_between_calls, ListInit, draws the list; 2 and 3,
  // SetP, their points; the last step of endless_walk, where the trace was
  // cut, draws nothing.
  const LEGEND_CASES = [
    ['tests/replay/changed_between_calls.trace', [[1, true], [2, false], [3, false], [4, true]]],
    ['tests/replay/endless_walk.trace', [[6, true], [7, false]]],
  ];

  it('shows the legend only on steps that draw a list', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: VIEWPORT } });
    for (const [trace, steps] of LEGEND_CASES) {
      assert.equal(await chooseFiles(page, [inRepository(trace)]), 'loaded');
      for (const [number, listShown] of steps) {
        const where = `${trace}, step ${number}`;
        await toStep(page, number);
        const shown = await readShown(page);
        assert.equal(shown.listShown, listShown, where);
        assert.equal(shown.operands === null, listShown, where);
        const legend = await page.$eval('#legend', (element) => ({
          displayed: element.getClientRects().length > 0, display: getComputedStyle(element).display,
        }));
        assert.deepEqual(legend, listShown ? { displayed: true, display: 'flex' } : { displayed: false, display: 'none' },
          where);
      }
    }
    assert.deepEqual(problems, []);
  });
});
