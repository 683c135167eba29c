'use strict';
// The page loads from a file:// URL and from a static server on 127.0.0.1
// with no console error, no uncaught exception and no request beyond its own
// folder, and everything it loads weighs at most 200 KB.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { SITE_DIR, PAGE_URL, launchBrowser, openPage } = require('./support/browser');
const { startServer } = require('./support/static_server');
const { runCommand, readList } = require('./support/page_controls');

const MAX_PAGE_BYTES = 200 * 1000;

// The file names the page asked for, each once, all from base.
function namesRequested(requests, base) {
  for (const url of requests) {
    assert.ok(url.startsWith(base), `${url} is outside the page's folder`);
  }
  return requests.map((url) => url.slice(base.length)).sort();
}

describe('loading the page', () => {
  let browser;
  let server;
  before(async () => {
    browser = await launchBrowser();
    server = await startServer(SITE_DIR);
  });
  after(async () => {
    await browser.close();
    await server.close();
  });

  for (const [where, folder] of [['a file:// URL', () => PAGE_URL.replace(/index\.html$/, '')],
    ['a static server on 127.0.0.1', () => server.url]]) {
    it(`works from ${where}, asking for its own files only, with no error`, async () => {
      const { page, problems, requests } = await openPage(browser, { url: `${folder()}index.html` });
      assert.deepEqual(namesRequested(requests, folder()), fs.readdirSync(SITE_DIR).sort());
      await runCommand(page, 'fill 3');
      assert.deepEqual((await readList(page)).points, ['(1,2)', '(2,3)', '(3,4)']);
      assert.deepEqual(problems, []);
    });
  }

  it('weighs at most 200 KB, everything it loads counted', async () => {
    const bodies = [];
    const { problems } = await openPage(browser, {
      url: `${server.url}index.html`,
      beforeLoad: (page) => page.on('response', (response) => bodies.push(response.body())),
    });
    const sizes = (await Promise.all(bodies)).map((body) => body.length);
    const total = sizes.reduce((sum, size) => sum + size, 0);
    const onDisk = fs.readdirSync(SITE_DIR).reduce((sum, name) => sum + fs.statSync(`${SITE_DIR}/${name}`).size, 0);
    assert.equal(total, onDisk, 'the page loads every file of its folder, once');
    assert.ok(total <= MAX_PAGE_BYTES, `the page weighs ${total} bytes`);
    console.log(`page weight: ${total} bytes`);
    assert.deepEqual(problems, []);
  });
});
