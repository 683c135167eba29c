'use strict';
// Starts Debian's Chromium, headless, through playwright-core, which never
// downloads a browser of its own, and opens the page in it, noting every
// console error, uncaught exception and request the page makes.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const REPOSITORY = path.resolve(__dirname, '..', '..', '..');
const SITE_DIR = path.resolve(process.env.POINT_LIST_WEB_SITE ??
  path.join(REPOSITORY, 'build-web', 'point_list_web', 'site'));
const OUTPUT_DIR = path.resolve(process.env.POINT_LIST_WEB_OUTPUT ??
  path.join(REPOSITORY, 'build-web', 'web-test-output'));
const PAGE_URL = `file://${path.join(SITE_DIR, 'index.html')}`;

// CHROMIUM names the browser; otherwise the first chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to the browser to test with');
}

// Chromium's sandbox cannot start as root, so it is turned off only there.
function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// Opens the page in a context of its own and waits for its core to load.
// options: url (the page's file:// URL unless given), context (Playwright's
// context options) and beforeLoad(page), run before the page loads. problems
// collects console errors, uncaught exceptions and failed requests; requests,
// every URL the page asked for.
async function openPage(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, ...options.context });
  const page = await context.newPage();
  const problems = [];
  const requests = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught exception: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('request', (request) => requests.push(request.url()));
  if (options.beforeLoad) {
    await options.beforeLoad(page);
  }
  await page.goto(options.url ?? PAGE_URL);
  await page.waitForSelector('html[data-core="ready"]');
  return { page, problems, requests };
}

module.exports = { SITE_DIR, OUTPUT_DIR, PAGE_URL, launchBrowser, openPage };
