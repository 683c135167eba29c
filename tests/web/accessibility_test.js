'use strict';
// axe-core finds no violation on the page in its main states, and the step's
// sentence is announced through a live region.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const { inRepository, chooseFiles } = require('./support/replay_page');
const { fullListTrace } = require('./support/full_list_trace');
const { COMPARED, learnerTrace, openComparison } = require('./support/compare_page');

const AXE = require.resolve('axe-core/axe.min.js');

// The rule and the elements of each violation axe finds.
async function violations(page) {
  await page.addScriptTag({ path: AXE });
  const results = await page.evaluate(() => window.axe.run(document));
  return results.violations.map((violation) =>
    `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

async function toStep(page, number) {
  await page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

const MOVE_POINTS = [inRepository('tests/expected_traces/move_points.trace'), inRepository('examples/move_points.cpp')];

// Each state, reached from a fresh page.
const STATES = {
  'fresh': async () => {},
  'mid-demo, just after the removal': async (page) => {
    await runCommand(page, 'demo 3 4');
    await page.$eval('#timeline', (timeline) => {
      timeline.value = '41';
      timeline.dispatchEvent(new Event('input', { bubbles: true }));
    });
  },
  'full list, a point refused': async (page) => {
    await runCommand(page, 'fill 100');
    await runCommand(page, 'insert 1 2');
  },
  'the code pane during the demo': async (page) => {
    await runCommand(page, 'demo 3 4');
    await toStep(page, 12);
  },
  'a replay with its source, two lists': async (page) => {
    await chooseFiles(page, MOVE_POINTS);
    await toStep(page, 10);
  },
  'a replay without its source': async (page) => {
    await chooseFiles(page, MOVE_POINTS.slice(0, 1));
    await toStep(page, 10);
  },
  'a replayed point operation': async (page) => {
    await chooseFiles(page, [inRepository('tests/replay/changed_between_calls.trace')]);
    await toStep(page, 2);
  },
  'a note that the program changed the list between calls': async (page) => {
    await chooseFiles(page, [inRepository('tests/replay/changed_between_calls.trace')]);
    await toStep(page, 6);
  },
  'a replayed list that is not valid': async (page) => {
    await chooseFiles(page, [inRepository('tests/replay/invalid_list.trace'), inRepository('tests/replay/invalid_list.c')]);
  },
  'a replay of a full list, its picture scrolled to the cursor, a step\'s output under it': async (page) => {
    const trace = fullListTrace();
    await chooseFiles(page, [{ name: 'full.trace', mimeType: 'text/plain', buffer: Buffer.from(trace.text) }]);
    await toStep(page, trace.walked);
  },
  'a replay stopped by a bad record, at its last step': async (page) => {
    const text = `${fullListTrace().text}[2]\n`;
    await chooseFiles(page, [{ name: 'bad.trace', mimeType: 'text/plain', buffer: Buffer.from(text) }]);
    await page.click('#step-last');
  },
  'a bad trace\'s message beside the input': async (page) => {
    await runCommand(page, 'demo 3 4');
    await chooseFiles(page, [{ name: 'bad.trace', mimeType: 'text/plain', buffer: Buffer.from('not a trace\n') }]);
  },
  'a question before a step of the demo, waiting for its answer': async (page) => {
    await page.check('#predict-mode');
    await runCommand(page, 'demo 3 4');
    await toStep(page, 40);
    await page.click('#step-next');
    await page.waitForSelector('#prediction:not([hidden])');
  },
  'a replay\'s step just answered, with its verdict and the score': async (page) => {
    await page.check('#predict-mode');
    await chooseFiles(page, MOVE_POINTS);
    await toStep(page, 9);
    await page.click('#step-next');
    await page.locator('#prediction-choices button').nth(0).click();
    await page.waitForSelector('#prediction-result .verdict');
  },
  'a link to a demo\'s step made, its message beside the button': async (page) => {
    await runCommand(page, 'demo 3 4');
    await toStep(page, 12);
    await page.click('#step-link');
    await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
  },
  'two runs compared, at their departure, an exercise\'s task and input beside them': async (page) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'point-list-compare-'));
    const compared = COMPARED.find(({ learner }) => learner === 'move_points_skips');
    try {
      assert.equal(await openComparison(page, compared, learnerTrace(compared, folder)), 'shown');
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },
  'messages beside bad fields, back refused': async (page) => {
    await runCommand(page, 'insert x 99999999999');
    await runCommand(page, 'fill -1');
    await runCommand(page, 'back');
  },
};

// Served over HTTP, where axe can read the style sheets it checks, as it
// cannot from a file:// page.
describe('accessibility', () => {
  const suite = pageSuite({ server: true });

  for (const [name, reach] of Object.entries(STATES)) {
    it(`has no axe violation: ${name}`, async () => {
      const { page, problems } = await openPage(suite.browser, { url: `${suite.server.url}index.html` });
      await reach(page);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(problems, []);
    });
  }

  it('announces each step\'s sentence in a live region', async () => {
    const { page } = await openPage(suite.browser);
    await runCommand(page, 'fill 2');
    const region = await page.$eval('#sentence', (sentence) =>
      ({ live: sentence.getAttribute('aria-live'), text: sentence.textContent }));
    assert.deepEqual(region, {
      live: 'polite',
      text: 'fill made 2 points, (1,2) to (2,3), and appended each with LInSert; 2 went into slots 0 to 1. The cursor did not move.',
    });
  });
});
