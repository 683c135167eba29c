'use strict';
// A learner's run beside an exercise's on the page, for each comparison the
// terminal's tests make of the examples: the same opening sentence and the
// same sentence naming the difference as the terminal's transcript, the two
// steps of the departure, the departure marked on the timeline and gone
// back to; both runs stepping together with the buttons, the keys and the
// timeline; an exercise folder's files dropped together, its task and the
// comparison in Korean from the catalogue; a bad trace said and nothing
// compared; the comparison in view at 1400 by 1000; and a command putting
// it off show.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { OUTPUT_DIR, pageSuite, openPage } = require('./support/browser');
const { TRACE_HEADER_LINE } = require('./support/replay_page');
const { runCommand } = require('./support/page_controls');
const {
  COMPARED, exerciseFiles, learnerTrace, terminalComparison, openComparison, dropOn, readComparison,
} = require('./support/compare_page');

/* global PAGE_CATALOGUES -- the page's script, in what page.evaluate runs */

// The change a run's title names: "Your change 9, at step 25": 9; 0 for a
// run with no change there.
function changeOf(title) {
  const change = title.match(/change (\d+), at step \d+$/);
  return change === null ? 0 : Number(change[1]);
}

// The line a site names: "remove_matches.c:34, in main": 34.
function lineOf(site) {
  return Number(site.match(/:(\d+), in /)[1]);
}

function asFiles(paths) {
  return paths.map((file) => ({ name: path.basename(file), text: fs.readFileSync(file, 'utf8') }));
}

describe('two runs compared', () => {
  const suite = pageSuite({ folder: true });

  for (const compared of COMPARED) {
    it(`${compared.learner} on input ${compared.input}: the terminal's sentences, and its departure marked and gone to`,
      async () => {
        const { page, problems } = await openPage(suite.browser);
        assert.equal(await openComparison(page, compared, learnerTrace(compared, suite.folder)), 'shown');
        const terminal = terminalComparison(compared);
        const shown = await readComparison(page);
        assert.equal(shown.summary, terminal.summary);
        assert.equal(shown.difference, terminal.difference);
        if (terminal.titles === null) {
          assert.equal(shown.mark, null);
          assert.equal(shown.pair, 1);
          assert.deepEqual(shown.runs.map((run) => changeOf(run.title)), [1, 1]);
          assert.deepEqual(problems, []);
          return;
        }
        // At the departure, each run's change as the terminal's titles name
        // it, with the line of its call marked in its source.
        assert.deepEqual(shown.runs.map((run) => run.title.replace(/, at step \d+$/, '')), terminal.titles);
        for (const run of shown.runs) {
          assert.equal(run.marked, lineOf(run.site), run.site);
          assert.ok(run.calls.length > 0);
        }
        assert.equal(shown.mark.pair, shown.pair);
        assert.ok(Math.abs(shown.mark.along - (shown.pair - 1) / (shown.pairs - 1)) < 0.05, `${shown.mark.along}`);
        assert.match(shown.valueText, new RegExp(`^changes ${shown.pair} of ${shown.pairs}: the departure$`));
        assert.ok(!shown.usable.includes('compare-departure'));
        await page.click('#compare-first');
        const away = await readComparison(page);
        assert.equal(away.pair, 1);
        assert.ok(away.usable.includes('compare-departure'));
        await page.click('#compare-departure');
        assert.deepEqual(await readComparison(page), shown);
        assert.deepEqual(problems, []);
      });
  }

  it('steps both runs together, a change of each at a time, with the buttons, the keys and the timeline', async () => {
    const { page, problems } = await openPage(suite.browser);
    // the exercise's change 10 beside the learner's 10, of 12 pairs
    const compared = COMPARED.find(({ learner }) => learner === 'remove_matches_stops_early');
    assert.equal(await openComparison(page, compared, learnerTrace(compared, suite.folder)), 'shown');
    const changes = async () => (await readComparison(page)).runs.map((run) => changeOf(run.title));
    const start = await readComparison(page);
    const [theirs, mine] = start.runs.map((run) => changeOf(run.title));
    const title = await page.textContent('#step-title');
    const steps = [
      [() => page.click('#compare-next'), 1],
      [() => page.keyboard.press('ArrowRight'), 2],
      [() => page.keyboard.press('ArrowLeft'), 1],
      [() => page.click('#compare-previous'), 0],
      [() => page.click('#compare-previous'), -1],
    ];
    for (const [step, along] of steps) {
      await step();
      assert.deepEqual(await changes(), [theirs + along, mine + along]);
      assert.equal((await readComparison(page)).pair, start.pair + along);
    }
    await page.$eval('#compare-timeline', (timeline) => {
      timeline.value = '3';
      timeline.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.deepEqual(await changes(), [theirs - start.pair + 3, mine - start.pair + 3]);
    await page.click('#compare-last');
    const last = await readComparison(page);
    assert.equal(last.pair, last.pairs);
    assert.deepEqual(last.usable, ['compare-first', 'compare-previous', 'compare-departure', 'compare-close']);
    // the explorer's own steps, out of sight, did not move
    assert.equal(await page.textContent('#step-title'), title);
    assert.deepEqual(problems, []);
  });

  it('takes an exercise folder\'s files dropped together, and tells its task and the comparison in Korean', async () => {
    const { page, problems } = await openPage(suite.browser);
    const compared = COMPARED.find(({ learner }) => learner === 'move_points_skips');
    assert.equal(await dropOn(page, '#exercise-drop', asFiles(exerciseFiles(compared.exercise))), 'waiting');
    const task = fs.readFileSync(path.join(path.dirname(exerciseFiles(compared.exercise)[0]), 'task'), 'utf8')
      .trim().replace(/\s+/g, ' ');
    assert.equal(await page.textContent('#exercise-task'), task);
    assert.deepEqual(await page.$$eval('#exercise-input option', (options) => options.map((option) => option.textContent)),
      ['Input 1', 'Input 2', 'Input 3']);
    assert.equal(await page.textContent('#exercise-input-text'),
      fs.readFileSync(path.join(path.dirname(exerciseFiles(compared.exercise)[0]), '1.input'), 'utf8'));
    const { trace, source } = learnerTrace(compared, suite.folder);
    assert.equal(await dropOn(page, '#your-drop', asFiles([trace, source])), 'shown');
    await page.selectOption('#language', 'ko');
    await page.waitForFunction(() => document.documentElement.lang === 'ko');
    const korean = terminalComparison(compared, true);
    const shown = await readComparison(page);
    assert.equal(shown.summary, korean.summary);
    assert.equal(shown.difference, korean.difference);
    const translated = await page.evaluate((message) => PAGE_CATALOGUES.ko[message], task);
    assert.ok(translated !== undefined && translated !== task);
    assert.equal(await page.textContent('#exercise-task'), translated);
    assert.equal(await page.textContent('#exercise-input option'), '입력 1');
    assert.deepEqual(problems, []);
  });

  it('says why a trace is bad, and compares nothing', async () => {
    const { page, problems } = await openPage(suite.browser);
    const compared = COMPARED[0];
    assert.equal(await dropOn(page, '#exercise-drop', asFiles(exerciseFiles(compared.exercise))), 'waiting');
    assert.equal(await dropOn(page, '#your-drop', [{ name: 'bad.trace', text: 'not a trace\n' }]), 'failed');
    assert.equal(await page.textContent('#compare-message'),
      `bad.trace: line 1: not a point_list trace: its first line is not ${TRACE_HEADER_LINE}`);
    assert.equal((await readComparison(page)).shown, false);
    assert.deepEqual(problems, []);
  });

  it('is in view at 1400 by 1000, and a command puts it off show', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { viewport: { width: 1400, height: 1000 } } });
    const compared = COMPARED.find(({ learner }) => learner === 'move_points_stops_early');
    assert.equal(await openComparison(page, compared, learnerTrace(compared, suite.folder)), 'shown');
    const outOfView = await page.evaluate(() => {
      // each run's list, or the points of its point operation
      const drawn = (run) => (document.getElementById(`compare-${run}-region`).hidden ? `#compare-${run}-operands`
        : `#compare-${run}-region`);
      const selectors = ['#compare-summary', '#compare-view .player', '#compare-timeline', '#compare-difference',
        '#compare-expected-title', '#compare-yours-title', drawn('expected'), drawn('yours'),
        '#compare-expected-code li[aria-current="true"]', '#compare-yours-code li[aria-current="true"]',
        '#compare-expected-calls', '#compare-yours-calls'];
      return selectors.filter((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return box.height === 0 || box.top < 0 || box.left < 0 || box.bottom > window.innerHeight ||
          box.right > window.innerWidth;
      });
    });
    assert.deepEqual(outOfView, []);
    fs.mkdirSync(OUTPUT_DIR, { recursive: true });
    await page.screenshot({ path: path.join(OUTPUT_DIR, 'compare.png') });
    await runCommand(page, 'count');
    assert.equal((await readComparison(page)).shown, false);
    assert.equal(await page.isVisible('#picture-region'), true);
    assert.deepEqual(problems, []);
  });
});
