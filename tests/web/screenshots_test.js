'use strict';
// Screenshots of five states of the page, fresh, mid-demo, a question
// before the demo's removal, a full list and an example's trace replayed
// with its source, written as test output, each taken once the page shows
// that state.
const { describe, it, before } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { OUTPUT_DIR, pageSuite, openPage } = require('./support/browser');
const { runCommand, readList, readStep } = require('./support/page_controls');
const { inRepository, chooseFiles } = require('./support/replay_page');

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);

// Each state: how to reach it and what the page must show then.
const STATES = [
  ['fresh', async () => {}, { count: 0, cursor: -1, title: 'No command yet.' }],
  ['mid-demo', async (page) => {
    await runCommand(page, 'demo 3 4');
    for (let step = 1; step < 41; step++) {
      await page.click('#step-next');
    }
  }, { count: 4, cursor: 1, title: 'Step 41 of 60: demo 3 4' }],
  ['predicting', async (page) => {
    await page.check('#predict-mode');
    await runCommand(page, 'demo 3 4');
    await page.$eval('#timeline', (timeline) => {
      timeline.value = '40';
      timeline.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await page.click('#step-next');
    await page.waitForSelector('#prediction:not([hidden])');
  }, { count: 5, cursor: 2, title: 'Step 41 of 60: demo 3 4' }],
  ['full-list', async (page) => {
    await runCommand(page, 'fill 100');
    await runCommand(page, 'insert 1 2');
  }, { count: 100, cursor: -1, title: 'Step 1 of 1: insert 1 2' }],
  ['replay', async (page) => {
    await chooseFiles(page, [inRepository('tests/expected_traces/move_points.trace'),
      inRepository('examples/move_points.cpp')]);
    for (let step = 1; step < 13; step++) {
      await page.click('#step-next');
    }
  }, { count: 3, cursor: 0, title: 'Step 13 of 34: move_points.trace' }],
];

describe('screenshots', () => {
  const suite = pageSuite();
  before(() => fs.mkdirSync(OUTPUT_DIR, { recursive: true }));

  for (const [name, reach, expected] of STATES) {
    it(`saves ${name}.png once the page shows that state`, async () => {
      // Reduced motion, so that no element is caught sliding.
      const { page, problems } = await openPage(suite.browser, { context: { reducedMotion: 'reduce' } });
      await reach(page);
      const { count, cursor } = await readList(page);
      assert.deepEqual({ count, cursor, title: (await readStep(page)).title }, expected);
      const file = path.join(OUTPUT_DIR, `${name}.png`);
      await page.screenshot({ path: file, fullPage: true });
      assert.deepEqual(fs.readFileSync(file).subarray(0, 8), PNG_SIGNATURE);
      assert.deepEqual(problems, []);
    });
  }
});
