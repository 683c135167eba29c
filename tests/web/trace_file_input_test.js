'use strict';
// The file input shows the name of the trace on show: it holds that trace
// alone once it is replayed, chosen with its sources or dropped on the page;
// a choice that gives no replay leaves it as it was, a command empties it,
// and choosing the same trace again opens it again.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const {
  inRepository, makeTrace, chooseFiles, dropFiles, readShown,
} = require('./support/replay_page');

function inputNames(page) {
  return page.$eval('#trace-files', (input) => [...input.files].map((chosen) => chosen.name));
}

describe('the file input', () => {
  const suite = pageSuite({ folder: true });

  it('shows the name of the trace on show, and no other', async () => {
    const { page, problems } = await openPage(suite.browser);
    assert.deepEqual(await inputNames(page), []);
    assert.equal(await chooseFiles(page, [inRepository('examples/move_points.cpp'),
      inRepository('tests/expected_traces/move_points.trace')]), 'loaded');
    assert.deepEqual(await inputNames(page), ['move_points.trace']);
    const bad = { name: 'bad.trace', mimeType: 'text/plain', buffer: Buffer.from('not a trace\n') };
    assert.equal(await chooseFiles(page, [bad]), 'failed');
    assert.deepEqual(await inputNames(page), ['move_points.trace']);
    assert.equal((await readShown(page)).title, 'Step 1 of 34: move_points.trace');
    await runCommand(page, 'count');
    assert.deepEqual(await inputNames(page), []);
    const dropped = [{ name: 'one_list.c', text: fs.readFileSync(inRepository('tests/replay/one_list.c'), 'utf8') },
      { name: 'one_list.trace', text: fs.readFileSync(inRepository('tests/replay/one_list.trace'), 'utf8') }];
    assert.equal(await dropFiles(page, dropped), 'loaded');
    assert.deepEqual(await inputNames(page), ['one_list.trace']);
    assert.deepEqual(problems, []);
  });

  it('opens the same trace again when it is chosen again, as it now stands', async () => {
    const { page, problems } = await openPage(suite.browser);
    const folder = fs.mkdtempSync(path.join(suite.folder, 'again-'));
    const { trace } = makeTrace(10, folder);
    assert.equal(await chooseFiles(page, [trace]), 'loaded');
    assert.equal((await readShown(page)).title, 'Step 1 of 10: program.trace');
    makeTrace(20, folder);
    assert.equal(await chooseFiles(page, [trace]), 'loaded');
    assert.equal((await readShown(page)).title, 'Step 1 of 20: program.trace');
    assert.deepEqual(await inputNames(page), ['program.trace']);
    assert.deepEqual(problems, []);
  });
});
