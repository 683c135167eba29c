'use strict';
// The page as one file, point_list_explorer.html, copied alone into an empty
// folder and opened from file://: it asks for nothing but itself, runs the
// guided demo step by step against the list model with no console error,
// in standards mode, opens a link to a step of a trace that it made, and
// weighs at most the page's folder plus a few KB.
const { describe, it, before } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { SITE_DIR, pageSuite, openPage } = require('../web/support/browser');
const { runCommand, copyLink } = require('../web/support/page_controls');
const { inRepository, chooseFiles, readShown } = require('../web/support/replay_page');
const { walkDemo } = require('../web/support/demo_walk');
const { expectedReport } = require('../web/support/expected_report');

const SINGLE_PAGE = path.resolve(process.env.POINT_LIST_SINGLE_PAGE ??
  path.join(SITE_DIR, '..', 'point_list_explorer.html'));
const MAX_EXTRA_BYTES = 4 * 1024;

function folderBytes(dir) {
  return fs.readdirSync(dir).reduce((sum, name) => sum + fs.statSync(path.join(dir, name)).size, 0);
}

describe('the page as one file', () => {
  const suite = pageSuite({ folder: true });
  let pageUrl;
  before(() => {
    fs.copyFileSync(SINGLE_PAGE, path.join(suite.folder, 'point_list_explorer.html'));
    pageUrl = `file://${path.join(suite.folder, 'point_list_explorer.html')}`;
  });

  // 60 steps for a target that removes an element (guided_demo_test.js
  // counts them).
  it('runs the guided demo alone in its folder, asking for nothing but itself', async () => {
    const { page, problems, requests } = await openPage(suite.browser, { url: pageUrl });
    await runCommand(page, 'demo 3 4');
    const report = expectedReport(3, 4);
    const shown = await walkDemo(page, report);
    assert.equal(shown.length, 60);
    assert.equal(shown.at(-1).output, report);
    assert.deepEqual(requests, [pageUrl]);
    assert.equal(await page.evaluate(() => document.compatMode), 'CSS1Compat', 'standards mode');
    assert.deepEqual(problems, []);
  });

  it('opens a link that it made to a step of a trace with its source in a fresh page, as it was shown', async () => {
    const { page, problems } = await openPage(suite.browser, {
      url: pageUrl, context: { permissions: ['clipboard-read', 'clipboard-write'] },
    });
    assert.equal(await chooseFiles(page, [inRepository('tests/expected_traces/move_points.trace'),
      inRepository('examples/move_points.cpp')]), 'loaded');
    for (let step = 1; step < 13; step++) {
      await page.click('#step-next');
    }
    const shown = await readShown(page);
    const link = await copyLink(page);
    assert.ok(link.url.startsWith(`${pageUrl}#trace=`) && link.url.endsWith('&step=13'), link.url.slice(-20));
    const opened = await openPage(suite.browser, { url: link.url });
    await opened.page.waitForSelector('html[data-trace="loaded"]');
    assert.deepEqual(await readShown(opened.page), shown);
    assert.equal(shown.title, 'Step 13 of 34: move_points.trace');
    assert.deepEqual(opened.requests, [pageUrl]);
    assert.deepEqual([...problems, ...opened.problems], []);
  });

  it('opens with its name, version and licence', () => {
    const opening = fs.readFileSync(SINGLE_PAGE, 'utf8').split('\n', 1)[0];
    assert.match(opening, /^<!-- point_list \d+\.\d+\.\d+, under the MIT licence -->$/);
  });

  it('weighs at most the page folder plus a few KB', () => {
    const single = fs.statSync(SINGLE_PAGE).size;
    const site = folderBytes(SITE_DIR);
    console.log(`one file: ${single} bytes; the folder: ${site} bytes`);
    assert.ok(single <= site + MAX_EXTRA_BYTES, `${single} bytes against the folder's ${site}`);
  });
});
