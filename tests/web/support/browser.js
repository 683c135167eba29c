'use strict';
// What every browser test sets up: Debian's Chromium, headless, through
// playwright-core, which never downloads a browser of its own; the page's
// folder served on 127.0.0.1, as any static server would serve it; a scratch
// folder; and the page opened in the browser, noting every console error,
// uncaught exception and request the page makes.
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { before, after } = require('node:test');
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

const TYPES = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript', '.png': 'image/png' };

function serve(root, request, response) {
  const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
}

// Serves the folder on 127.0.0.1, on a port the system picks; resolves to
// { url, close } once it listens.
function startServer(root) {
  const server = http.createServer((request, response) => serve(root, request, response));
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

// For the suite it is called in: the browser, launched before its tests and
// closed after them, and, as options ask, the page's folder served (server:
// true) and a scratch folder (folder: true), removed after them. Returns
// { browser, server, folder }, each set once the suite's tests run.
function pageSuite(options = {}) {
  const suite = { browser: null, server: null, folder: null };
  before(async () => {
    suite.browser = await launchBrowser();
    suite.server = options.server ? await startServer(SITE_DIR) : null;
    suite.folder = options.folder ? fs.mkdtempSync(path.join(os.tmpdir(), 'point-list-web-')) : null;
  });
  after(async () => {
    await suite.browser.close();
    await suite.server?.close();
    if (suite.folder !== null) {
      fs.rmSync(suite.folder, { recursive: true, force: true });
    }
  });
  return suite;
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

module.exports = { SITE_DIR, OUTPUT_DIR, PAGE_URL, launchBrowser, pageSuite, openPage };
