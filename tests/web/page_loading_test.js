'use strict';
// The page loads from a file:// URL and from a static server on 127.0.0.1
// with no console error, no uncaught exception and no request beyond its own
// folder, and everything it loads weighs at most 245 KB but for the
// catalogues of its languages, whose script holds nothing else.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { SITE_DIR, PAGE_URL, pageSuite, openPage } = require('./support/browser');
const { runCommand, readList } = require('./support/page_controls');

/* global PAGE_CATALOGUES -- the page's script, in what page.evaluate runs */
const MAX_PAGE_BYTES = 245 * 1000;
const CATALOGUES = 'page_catalogues.js';
// The catalogues' script beyond the JSON of the catalogues themselves.
const MAX_CATALOGUE_WRAPPING_BYTES = 200;

// The file names the page asked for, each once, all from base.
function namesRequested(requests, base) {
  for (const url of requests) {
    assert.ok(url.startsWith(base), `${url} is outside the page's folder`);
  }
  return requests.map((url) => url.slice(base.length)).sort();
}

describe('loading the page', () => {
  const suite = pageSuite({ server: true });

  for (const [where, folder] of [['a file:// URL', () => PAGE_URL.replace(/index\.html$/, '')],
    ['a static server on 127.0.0.1', () => suite.server.url]]) {
    it(`works from ${where}, asking for its own files only, with no error`, async () => {
      const { page, problems, requests } = await openPage(suite.browser, { url: `${folder()}index.html` });
      assert.deepEqual(namesRequested(requests, folder()), fs.readdirSync(SITE_DIR).sort());
      await runCommand(page, 'fill 3');
      assert.deepEqual((await readList(page)).points, ['(1,2)', '(2,3)', '(3,4)']);
      assert.deepEqual(problems, []);
    });
  }

  it('weighs at most 245 KB, everything it loads counted but its catalogues, which add their JSON alone', async () => {
    const bodies = [];
    const { page, problems } = await openPage(suite.browser, {
      url: `${suite.server.url}index.html`,
      beforeLoad: (opened) => opened.on('response', (response) => bodies.push(response.body())),
    });
    const sizes = (await Promise.all(bodies)).map((body) => body.length);
    const total = sizes.reduce((sum, size) => sum + size, 0);
    const sizeOf = (name) => fs.statSync(`${SITE_DIR}/${name}`).size;
    const onDisk = fs.readdirSync(SITE_DIR).reduce((sum, name) => sum + sizeOf(name), 0);
    assert.equal(total, onDisk, 'the page loads every file of its folder, once');
    const catalogues = sizeOf(CATALOGUES);
    assert.ok(total - catalogues <= MAX_PAGE_BYTES, `the page weighs ${total - catalogues} bytes without its catalogues`);
    const json = await page.evaluate(() => new TextEncoder().encode(
      Object.values(PAGE_CATALOGUES).map((catalogue) => JSON.stringify(catalogue)).join('')).length);
    assert.ok(catalogues - json <= MAX_CATALOGUE_WRAPPING_BYTES,
      `${CATALOGUES} holds ${catalogues - json} bytes beyond its catalogues' JSON`);
    console.log(`page weight: ${total - catalogues} bytes, and ${catalogues} bytes of catalogues`);
    assert.deepEqual(problems, []);
  });
});
