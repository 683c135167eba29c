'use strict';
// A long trace loads in pieces: a progress bar shows how much has been read,
// the trace goes on show after the first piece, its steps growing with each
// piece while the learner steps through those read, and a trace chosen
// while another loads replaces it once it has a step to show, or leaves it
// on show, read on to its end, when it has none. Prints the time that
// traces of 10^3 and 10^4 records take to load, a wall-clock figure checked
// only against a generous bound (tests/web/bench/page_scale.js holds the
// page to its goals).
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readStep } = require('./support/page_controls');
const {
  inRepository, readRecords, makeTrace, chooseFiles, readShown, expectedDrawing, drawing,
} = require('./support/replay_page');

const PIECE_BYTES = 64 * 1024;
const SANE_LOAD_MS = 60 * 1000;

// Before the page's scripts: a MessageChannel whose messages wait until the
// test lets them through, one turn of the page's event loop at a time,
// with window.passTurn(); window.turnsWaiting() says how many wait.
function holdTurns() {
  const held = [];
  window.MessageChannel = class {
    constructor() {
      const receiver = { onmessage: null };
      this.port1 = receiver;
      this.port2 = { postMessage: (data) => held.push(() => receiver.onmessage({ data })) };
    }
  };
  window.passTurn = () => held.shift()();
  window.turnsWaiting = () => held.length;
}

// Before the page's scripts: a file's stream whose reads wait until the test
// lets them through, one at a time, with window.passRead();
// window.readsWaiting() says how many wait.
function holdReads() {
  const held = [];
  const stream = File.prototype.stream;
  File.prototype.stream = function heldStream() {
    const reader = stream.call(this).getReader();
    return { getReader: () => ({
      read: () => new Promise((resolve) => held.push(() => reader.read().then(resolve))),
      cancel: () => reader.cancel(),
    }) };
  };
  window.passRead = () => held.shift()();
  window.readsWaiting = () => held.length;
}

// The page, once the trace chosen last, tests/replay/one_list.trace, is
// loaded: on show from its first step to its last.
async function expectOneList(page) {
  await page.waitForSelector('html[data-trace="loaded"]');
  assert.equal(await page.textContent('#trace-message'), '');
  assert.equal((await readShown(page)).title, 'Step 1 of 22: one_list.trace');
  await page.click('#step-last');
  const records = readRecords(inRepository('tests/replay/one_list.trace'));
  assert.deepEqual(drawing(await readShown(page)), expectedDrawing(records.at(-1), 1));
}

// How many records the first bytes of the trace hold whole.
function recordsIn(trace, bytes) {
  return fs.readFileSync(trace).subarray(0, bytes).toString('latin1').split('\n').length - 2;
}

function progress(page) {
  return page.$eval('#trace-progress', (bar) => ({ value: bar.value, max: bar.max, hidden: bar.hidden,
    label: bar.getAttribute('aria-label'), state: document.documentElement.dataset.trace }));
}

describe('loading a long trace', () => {
  const suite = pageSuite({ folder: true });

  it('shows 10^4 records from the first piece, its steps growing piece by piece as the learner steps', async () => {
    const { trace, source } = makeTrace(10000, suite.folder);
    const total = fs.statSync(trace).size;
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.addInitScript(holdTurns) });
    await runCommand(page, 'demo 3 4');
    // With the turns held, no piece after the first is read until the test
    // lets the page's next turn come.
    await page.setInputFiles('#trace-files', [trace, source]);
    await page.waitForFunction(() => window.turnsWaiting() === 1, null, { polling: 20 });
    assert.deepEqual(await progress(page),
      { value: PIECE_BYTES, max: total, hidden: false, label: 'Reading the trace', state: 'showing' });
    const firstPiece = recordsIn(trace, PIECE_BYTES);
    const first = await readShown(page);
    assert.equal(first.title, `Step 1 of ${firstPiece}: program.trace`);
    assert.equal(first.site, 'program.c:12, in main');
    assert.equal(first.marked.text, '        ListInit(&list);');
    await page.keyboard.press('ArrowRight');
    assert.equal((await readStep(page)).title, `Step 2 of ${firstPiece}: program.trace`);
    await page.fill('#insert-x', '12');
    assert.equal(await page.inputValue('#insert-x'), '12');
    const values = [PIECE_BYTES];
    for (let state = 'showing'; state === 'showing';) {
      await page.evaluate(() => window.passTurn());
      await page.waitForFunction(() => window.turnsWaiting() === 1 || document.documentElement.dataset.trace !== 'showing',
        null, { polling: 20 });
      const now = await progress(page);
      state = now.state;
      if (state === 'showing') {
        assert.ok(now.value % PIECE_BYTES === 0 || now.value === total, `${now.value} read`);
        assert.ok(now.value > values.at(-1), `${now.value} after ${values.at(-1)}`);
        values.push(now.value);
        assert.equal((await readStep(page)).title, `Step 2 of ${recordsIn(trace, now.value)}: program.trace`);
      }
    }
    assert.equal(values.length, Math.ceil(total / PIECE_BYTES), `${values.length} pieces seen`);
    assert.deepEqual(await progress(page),
      { value: total, max: total, hidden: true, label: 'Reading the trace', state: 'loaded' });
    const shown = await readShown(page);
    assert.equal(shown.title, 'Step 2 of 10000: program.trace');
    assert.equal(shown.site, 'program.c:14, in main');
    await page.click('#step-last');
    assert.equal((await readShown(page)).title, 'Step 10000 of 10000: program.trace');
    assert.deepEqual(problems, []);
  });

  it('keeps the trace on show read on to its end when one chosen meanwhile has no step to show', async () => {
    const { trace } = makeTrace(10000, suite.folder);
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.addInitScript(holdTurns) });
    await page.setInputFiles('#trace-files', [trace]);
    await page.waitForFunction(() => window.turnsWaiting() === 1, null, { polling: 20 });
    await page.keyboard.press('ArrowRight');
    await page.setInputFiles('#trace-files', [{ name: 'empty.trace', mimeType: 'text/plain', buffer: Buffer.from('') }]);
    await page.waitForSelector('html[data-trace="failed"]');
    assert.equal(await page.textContent('#trace-message'), 'empty.trace: line 1: empty, not a point_list trace');
    // The trace on show is read on, a turn at a time, to its last record.
    for (let state = 'more'; state === 'more';) {
      await page.evaluate(() => window.passTurn());
      state = await (await page.waitForFunction(() => (window.turnsWaiting() === 1 ? 'more'
        : document.getElementById('step-title').textContent.includes(' of 10000:') && 'read'), null, { polling: 20 }))
        .jsonValue();
    }
    assert.equal(await page.evaluate(() => window.turnsWaiting()), 0);
    assert.equal((await readShown(page)).title, 'Step 2 of 10000: program.trace');
    assert.equal(await page.textContent('#trace-message'), 'empty.trace: line 1: empty, not a point_list trace');
    assert.deepEqual(problems, []);
  });

  it('replays the trace chosen last when one is chosen while another waits for its turn', async () => {
    const { trace } = makeTrace(10000, suite.folder);
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.addInitScript(holdTurns) });
    await page.setInputFiles('#trace-files', [trace]);
    await page.waitForFunction(() => window.turnsWaiting() === 1, null, { polling: 20 });
    // The first trace waits for its turn, one piece fed; the second, 4 KB,
    // is fed whole and waits for its turn too.
    await page.setInputFiles('#trace-files', [inRepository('tests/replay/one_list.trace')]);
    await page.waitForFunction(() => window.turnsWaiting() === 2, null, { polling: 20 });
    await page.evaluate(() => window.passTurn());
    await page.evaluate(() => window.passTurn());
    await expectOneList(page);
    assert.equal(await page.evaluate(() => window.turnsWaiting()), 0);
    assert.deepEqual(problems, []);
  });

  it('replays the trace chosen last when one is chosen while another waits for the file', async () => {
    const { trace } = makeTrace(10000, suite.folder);
    const { page, problems } = await openPage(suite.browser, { beforeLoad: (page) => page.addInitScript(holdReads) });
    await page.setInputFiles('#trace-files', [trace]);
    await page.waitForFunction(() => window.readsWaiting() === 1, null, { polling: 20 });
    // The first trace waits for its first piece of the file, nothing fed;
    // the second, chosen meanwhile, waits for its own, and the first's
    // piece then comes.
    await page.setInputFiles('#trace-files', [inRepository('tests/replay/one_list.trace')]);
    await page.waitForFunction(() => window.readsWaiting() === 2, null, { polling: 20 });
    await page.evaluate(() => window.passRead());
    for (let state = 'loading'; state === 'loading';) {
      state = await (await page.waitForFunction(() => (window.readsWaiting() > 0 ? 'loading'
        : document.documentElement.dataset.trace !== 'loading' && document.documentElement.dataset.trace),
      null, { polling: 20 })).jsonValue();
      if (state === 'loading') {
        await page.evaluate(() => window.passRead());
      }
    }
    await expectOneList(page);
    assert.deepEqual(problems, []);
  });

  it('says so when a step cannot be read back from a trace changed since it was chosen, and keeps the step on show', async () => {
    const { trace } = makeTrace(10000, fs.mkdtempSync(path.join(suite.folder, 'changed-')));
    const { page, problems } = await openPage(suite.browser);
    assert.equal(await chooseFiles(page, [trace]), 'loaded');
    await page.keyboard.press('ArrowRight');
    const before = await readShown(page);
    fs.truncateSync(trace, 1000);
    // The last step's lines lie in the second MiB of the file, which the
    // page has not read back yet.
    await page.click('#step-last');
    await page.waitForFunction(() => document.getElementById('trace-message').textContent !== '');
    assert.equal(await page.textContent('#trace-message'),
      'Step 10000 could not be shown: program.trace has changed, or cannot be read, since it was chosen.');
    assert.deepEqual(await readShown(page), before);
    assert.deepEqual(problems, []);
  });

  it('loads traces of 10^3 and 10^4 records in a sane time, and prints it', async () => {
    for (const records of [1000, 10000]) {
      const { trace, source } = makeTrace(records, fs.mkdtempSync(path.join(suite.folder, 'bench-')));
      const { page, problems } = await openPage(suite.browser);
      const start = performance.now();
      assert.equal(await chooseFiles(page, [trace, source]), 'loaded');
      const elapsed = performance.now() - start;
      await page.click('#step-last');
      assert.equal((await readStep(page)).title, `Step ${records} of ${records}: program.trace`);
      console.log(`trace load: ${records} records, ${fs.statSync(trace).size} bytes, in ${elapsed.toFixed(0)} ms`);
      assert.ok(elapsed < SANE_LOAD_MS, `${records} records took ${elapsed} ms`);
      assert.deepEqual(problems, []);
    }
  });
});
