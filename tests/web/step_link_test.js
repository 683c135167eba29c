'use strict';
// Links to a step: Copy link to this step puts the trace, its sources and
// the step's number, or the demo's target and the step's number, in the
// address's fragment and copies the address; the link opened in a fresh
// page shows the same step, list, source line, calls, sentence and output.
// A link with only #step=N opens that step of the trace chosen next, or of
// the trace on show. A trace and sources over 1 MB compressed are too long
// for a link, and a damaged link is refused with a message, nothing else on
// the page changed.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { PAGE_URL, pageSuite, openPage } = require('./support/browser');
const { runCommand, readStep, copyLink } = require('./support/page_controls');
const { inRepository, makeTrace, chooseFiles, readShown } = require('./support/replay_page');
const { seededRandom } = require('./support/seeded_random');

const CLIPBOARD = { permissions: ['clipboard-read', 'clipboard-write'] };
const DAMAGED = 'This link is damaged, so nothing was opened from it.';

function jump(page, number) {
  return page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

// Opens the link in a page of its own, and waits for what it opens.
async function openLinked(browser, url, trace = true) {
  const opened = await openPage(browser, { url });
  if (trace) {
    await opened.page.waitForSelector('html[data-trace="loaded"]');
  }
  return opened;
}

function base64url(bytes) {
  return Buffer.from(bytes).toString('base64url');
}

// A link's data as the page writes it: the gzip of the header line and the
// files' bytes.
function packed(files, header = JSON.stringify(files.map(({ name, bytes }) => [name, bytes.length]))) {
  return base64url(zlib.gzipSync(Buffer.concat([Buffer.from(`${header}\n`), ...files.map(({ bytes }) => bytes)])));
}

describe('links to a step', () => {
  const suite = pageSuite({ folder: true });

  it('opens a trace with its source at the linked step in a fresh page, as it was shown', async () => {
    const { trace, source } = makeTrace(10000, suite.folder);
    for (const [files, number, name] of [
      [[inRepository('tests/expected_traces/move_points.trace'), inRepository('examples/move_points.cpp')], 13,
        'move_points.trace'],
      [[inRepository('tests/replay/two_lists.trace')], 11, 'two_lists.trace'],
      [[trace, source], 7346, 'program.trace']]) {
      const { page, problems } = await openPage(suite.browser, { context: CLIPBOARD });
      assert.equal(await chooseFiles(page, files), 'loaded');
      await jump(page, number);
      const shown = await readShown(page);
      assert.match(shown.title, new RegExp(`^Step ${number} of \\d+: ${name}$`));
      const link = await copyLink(page);
      assert.equal(link.message, `The link to step ${number} is in the address bar, and copied.`);
      assert.equal(link.clipboard, link.url);
      assert.ok(link.url.startsWith(`${PAGE_URL}#trace=`), link.url.slice(0, 100));
      assert.ok(link.url.endsWith(`&step=${number}`), link.url.slice(-20));
      const opened = await openLinked(suite.browser, link.url);
      assert.deepEqual(await readShown(opened.page), shown, name);
      assert.equal(await opened.page.textContent('#link-message'), '');
      assert.deepEqual([...problems, ...opened.problems], []);
    }
  });

  it('opens the guided demo at the linked step, for a target given or drawn', async () => {
    for (const [line, number] of [['demo 3 4', 20], ['demo', 45]]) {
      const { page, problems } = await openPage(suite.browser, { context: CLIPBOARD });
      await runCommand(page, line);
      await jump(page, number);
      const shown = await readShown(page);
      const link = await copyLink(page);
      const [, x, y] = /#demo=(\d),(\d)&step=(\d+)$/.exec(link.url) ?? [];
      assert.equal(link.url, `${PAGE_URL}#demo=${x},${y}&step=${number}`);
      if (line !== 'demo') {
        assert.deepEqual([x, y], ['3', '4']);
      }
      const opened = await openLinked(suite.browser, link.url, false);
      const linked = await readShown(opened.page);
      // The demo a link opens is run for its target, named in its title.
      assert.deepEqual({ ...linked, title: shown.title }, shown);
      assert.equal(linked.title, shown.title.replace(/: demo.*$/, `: demo ${x} ${y}`));
      assert.deepEqual([...problems, ...opened.problems], []);
    }
  });

  it('opens a link beyond the steps of what it links to at the first step, saying so', async () => {
    const trace = fs.readFileSync(inRepository('tests/replay/one_list.trace'));
    for (const [fragment, title, message] of [
      [`#trace=${packed([{ name: 'one_list.trace', bytes: trace }])}&step=23`, 'Step 1 of 22: one_list.trace',
        'The link\'s step 23 is not among the 22 steps of one_list.trace.'],
      ['#demo=3,4&step=61', 'Step 1 of 60: demo 3 4', 'The link\'s step 61 is not among the 60 steps of demo 3 4.'],
    ]) {
      const { page, problems } = await openPage(suite.browser, { url: `${PAGE_URL}${fragment}` });
      await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
      assert.equal(await page.textContent('#link-message'), message);
      assert.equal((await readShown(page)).title, title);
      assert.deepEqual(problems, []);
    }
  });

  it('opens a link with the step alone at that step of the trace chosen next, or of the trace on show', async () => {
    const { page, problems } = await openPage(suite.browser, { url: `${PAGE_URL}#step=7` });
    assert.equal((await readStep(page)).title, 'No command yet.');
    assert.equal(await chooseFiles(page, [inRepository('tests/replay/one_list.trace')]), 'loaded');
    assert.equal((await readShown(page)).title, 'Step 7 of 22: one_list.trace');
    await page.evaluate(() => { window.location.hash = '#step=3'; });
    await page.waitForFunction(() => document.getElementById('step-title').textContent.startsWith('Step 3 of'));
    // The step is asked of the next trace only.
    assert.equal(await chooseFiles(page, [inRepository('tests/replay/two_lists.trace')]), 'loaded');
    assert.equal((await readShown(page)).title, 'Step 1 of 11: two_lists.trace');

    const { page: beyond } = await openPage(suite.browser, { url: `${PAGE_URL}#step=99` });
    assert.equal(await chooseFiles(beyond, [inRepository('tests/replay/one_list.trace')]), 'loaded');
    assert.equal((await readShown(beyond)).title, 'Step 1 of 22: one_list.trace');
    assert.equal(await beyond.textContent('#link-message'), 'The link\'s step 99 is not among the 22 steps of one_list.trace.');
    assert.deepEqual(problems, []);
  });

  it('says that a trace with sources of over 1 MB compressed is too long for a link, and makes none', async () => {
    const random = seededRandom(35);
    const noise = Array.from({ length: 24000 }, () =>
      `// ${Array.from({ length: 60 }, () => String.fromCharCode(33 + random.below(94))).join('')}\n`).join('');
    const source = path.join(suite.folder, 'noise.c');
    fs.writeFileSync(source, noise);
    const { page, problems } = await openPage(suite.browser, { context: CLIPBOARD });
    assert.equal(await chooseFiles(page, [inRepository('tests/replay/one_list.trace'), source]), 'loaded');
    await page.evaluate(() => navigator.clipboard.writeText('as it was'));
    const link = await copyLink(page);
    assert.deepEqual(link, {
      message: 'Too long for a link: this trace and its sources take more than 1 MB compressed.',
      url: PAGE_URL, clipboard: 'as it was',
    });
    assert.deepEqual(problems, []);
  });

  it('refuses a damaged link with a message, and changes nothing else', async () => {
    const trace = fs.readFileSync(inRepository('tests/replay/one_list.trace'));
    const good = packed([{ name: 'one_list.trace', bytes: trace }]);
    const damaged = [
      `#trace=${good.slice(0, 40)}*${good.slice(41)}&step=3`,
      `#trace=${good.slice(0, -20)}&step=3`,
      `#trace=${base64url(Buffer.from('not compressed'))}&step=3`,
      `#trace=${packed([{ name: 'one_list.trace', bytes: trace }], '[["one_list.trace", 1')}&step=3`,
      `#trace=${packed([{ name: 'one_list.trace', bytes: trace }], `[["one_list.trace", ${trace.length - 1}]]`)}&step=3`,
      `#trace=${packed([{ name: 'one_list.trace', bytes: trace }], '[]')}&step=3`,
      `#trace=${packed([{ name: 'empty.trace', bytes: Buffer.from('') }])}&step=1`,
      `#trace=${good}&step=0`,
      `#trace=${good}&step=1.5`,
      `#trace=${good}&step=x`,
      `#trace=${good}`,
      `#trace=${good}&step=3&from=me`,
      '#step=3&step=4',
      '#demo=8,1&step=2',
      '#demo=3&step=2',
    ];
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    await jump(page, 12);
    const before = { shown: await readShown(page), url: page.url() };
    for (const fragment of damaged) {
      await page.evaluate((hash) => {
        document.getElementById('link-message').textContent = '';
        window.location.hash = hash;
      }, fragment);
      await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
      assert.equal(await page.textContent('#link-message'), DAMAGED, fragment);
      assert.deepEqual(await readShown(page), before.shown, fragment);
      assert.deepEqual([await page.textContent('#trace-message'), await page.getAttribute('html', 'data-trace')],
        ['', null], fragment);
    }
    // A link with the page's own step, then, opens the trace at it.
    await page.evaluate((hash) => { window.location.hash = hash; }, `#trace=${good}&step=3`);
    await page.waitForSelector('html[data-trace="loaded"]');
    assert.equal((await readShown(page)).title, 'Step 3 of 22: one_list.trace');
    assert.equal(await page.textContent('#link-message'), '');

    const { page: fresh } = await openPage(suite.browser, { url: `${PAGE_URL}${damaged[1]}` });
    await fresh.waitForFunction(() => document.getElementById('link-message').textContent !== '');
    assert.equal(await fresh.textContent('#link-message'), DAMAGED);
    assert.equal((await readStep(fresh)).title, 'No command yet.');
    assert.deepEqual(problems, []);
  });
});
