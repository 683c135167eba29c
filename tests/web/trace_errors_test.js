'use strict';
// Bad traces: each gets the core's message, "line N: ...", beside the file
// input. A trace bad at record N shows the N - 1 steps before it, the
// message standing at the last of them too; one with no step to show, and
// choices of files with no trace or several, leave the list and steps on
// show as they were.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const {
  inRepository, TRACE_HEADER_LINE, TRACE_HEADER_LINE_V1, readRecords, makeTrace, chooseFiles, readShown, expectedDrawing,
  drawing,
} = require('./support/replay_page');

// The records written here are of the format's first version.
const HEADER = `${TRACE_HEADER_LINE_V1}\n`;
const INIT = '{"seq": 1, "file": "a.c", "line": 3, "function": "main", "call": "ListInit", "list": 1, ' +
  '"after": {"count": 0, "cursor": -1, "points": []}}\n';
const ONE = '{"count": 1, "cursor": -1, "points": [[1, 2]]}';

function second(fields) {
  return `{"seq": 2, "file": "a.c", "line": 4, "function": "main", ${fields}}\n`;
}

function file(name, text) {
  return { name, mimeType: 'text/plain', buffer: Buffer.from(text, 'latin1') };
}

// Each choice of files, the message the page must show for it, and the
// steps it shows before it (0: it leaves what was on show).
const BAD = [
  ['an empty file', [file('empty.trace', '')], 'empty.trace: line 1: empty, not a point_list trace', 0],
  ['a source file alone', [file('main.c', 'int main(void) { return 0; }\n')],
    `main.c: line 1: not a point_list trace: its first line is not ${TRACE_HEADER_LINE}`, 0],
  ['a later version', [file('v5.trace', '{"format": "point_list trace", "version": 5}\n' + INIT)],
    'v5.trace: line 1: version 5 of the trace format, but this reads versions 1 to 4', 0],
  ['a record that is not JSON', [file('bad.trace', `${HEADER}${INIT}{"seq": 2, "file" "a.c"}\n`)],
    'bad.trace: line 3: not JSON at column 19: missing a colon after a name of object member', 1],
  ['a record cut short', [file('cut.trace', HEADER + INIT + second('"call": "SetP", "point": [1, 2]').trim())],
    'cut.trace: line 3: cut short: the trace ends inside it, with no newline', 1],
  ['a record the library contradicts', [file('next.trace', HEADER + INIT +
    second(`"call": "LNext", "list": 1, "point": [1, 2], "result": 1, "before": ${ONE}, "after": ${ONE}`))],
  'next.trace: line 3: LNext: after does not follow from before', 1],
  ['a line over 1 MiB', [file('long.trace', `${HEADER}${INIT}{${' '.repeat(1 << 20)}}\n`)],
    'long.trace: line 3: longer than 1 MiB', 1],
  ['a trace of no call', [file('none.trace', HEADER)],
    'none.trace: the trace holds no call of the library, so there is nothing to show.', 0],
  ['two traces', [file('a.trace', HEADER + INIT), file('b.trace', HEADER + INIT)],
    'More than one trace (a.trace, b.trace): open one at a time.', 0],
  ['several files, none a trace', [file('a.c', 'int a;\n'), file('run.log', HEADER + INIT)],
    'None of these files is named NAME.trace: choose the program\'s trace with its sources.', 0],
];

// The names of the files that the file input holds.
function inputNames(page) {
  return page.$eval('#trace-files', (input) => [...input.files].map((chosen) => chosen.name));
}

// Checks that the replay on show has steps steps, from the first to the
// last, and that only the last says why the replay stops there, with the
// core's message.
async function expectStoppedReplay(page, { name, steps, message }) {
  const first = await readShown(page);
  assert.equal(first.title, `Step 1 of ${steps}: ${name}`);
  assert.equal(first.stop, steps === 1 ? `The replay stops here: ${message}` : '');
  if (steps > 1) {
    await page.click('#step-last');
  }
  const last = await readShown(page);
  assert.equal(last.title, `Step ${steps} of ${steps}: ${name}`);
  assert.equal(last.stop, `The replay stops here: ${message}`);
  assert.equal(await page.getAttribute('#step-next', 'aria-disabled'), 'true');
  if (steps > 1) {
    await page.click('#step-previous');
    assert.equal((await readShown(page)).stop, '');
  }
  assert.equal(await page.textContent('#trace-message'), `${name}: ${message}`);
  assert.deepEqual(await inputNames(page), [name]);
}

describe('bad traces', () => {
  const suite = pageSuite({ folder: true });

  it('says what the core says beside the input, leaving the demo on show as it was, when no step comes before', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'demo 3 4');
    for (let step = 1; step < 41; step++) {
      await page.click('#step-next');
    }
    const before = await readShown(page);
    assert.equal(before.title, 'Step 41 of 60: demo 3 4');
    for (const [name, files, message, steps] of BAD.filter((bad) => bad[3] === 0)) {
      assert.equal(await chooseFiles(page, files), 'failed', name);
      assert.equal(await page.textContent('#trace-message'), message, name);
      assert.equal(await page.isHidden('#trace-progress'), true, name);
      assert.deepEqual(await readShown(page), before, name);
      assert.deepEqual(await inputNames(page), [], name);
      assert.equal(steps, 0);
    }
    assert.deepEqual(problems, []);
  });

  it('shows the steps before a bad record, with what the core says beside the input and at the last step', async () => {
    const { page, problems } = await openPage(suite.browser);
    for (const [name, files, message, steps] of BAD.filter((bad) => bad[3] > 0)) {
      assert.equal(await chooseFiles(page, files), 'loaded', name);
      const [trace, reason] = message.split(/: (.*)/s);
      await expectStoppedReplay(page, { name: trace, steps, message: reason });
    }
    assert.deepEqual(problems, []);
  });

  it('keeps what the library wrote for a refused record out of the next step', async () => {
    // before: 100 points, cursor at -1; the record's after has the cursor
    // at 0, which LInSert on a full list does not do, but it writes its line.
    const full = `{"count": 100, "cursor": -1, "points": [${Array(100).fill('[0, 0]').join(', ')}]}`;
    const moved = full.replace('"cursor": -1', '"cursor": 0');
    const record = `{"seq": 1, "file": "a.c", "line": 3, "function": "main", "call": "LInSert", "list": 1, ` +
      `"point": [1, 1], "before": ${full}, "after": ${moved}}\n`;
    const { page, problems } = await openPage(suite.browser);
    assert.equal(await chooseFiles(page, [file('full.trace', HEADER + record)]), 'failed');
    assert.equal(await page.textContent('#trace-message'),
      'full.trace: line 2: LInSert: after does not follow from before');
    await runCommand(page, 'count');
    assert.deepEqual((await readShown(page)).output, '');
    assert.deepEqual(problems, []);
  });

  it('shows N - 1 steps of a trace bad at record N, in the first piece or a late one, each as its record', async () => {
    const { page, problems } = await openPage(suite.browser);
    for (const records of [10, 10000]) {
      const { trace } = makeTrace(records, suite.folder);
      const good = readRecords(trace);
      fs.appendFileSync(trace, '[2]\n');
      assert.equal(await chooseFiles(page, [trace]), 'loaded');
      await expectStoppedReplay(page, {
        name: 'program.trace', steps: records, message: `line ${records + 2}: a record must be a JSON object`,
      });
      for (const number of [1, records]) {
        await page.$eval('#timeline', (timeline, value) => {
          timeline.value = String(value);
          timeline.dispatchEvent(new Event('input', { bubbles: true }));
        }, number);
        const lists = Math.max(...good.slice(0, number).map((record) => record.list ?? 0));
        assert.deepEqual(drawing(await readShown(page)), expectedDrawing(good[number - 1], lists), `step ${number}`);
      }
    }
    // A good trace after it replays, and clears the message.
    assert.equal(await chooseFiles(page, [inRepository('tests/replay/one_list.trace')]), 'loaded');
    assert.equal(await page.textContent('#trace-message'), '');
    const shown = await readShown(page);
    assert.deepEqual({ title: shown.title, stop: shown.stop }, { title: 'Step 1 of 22: one_list.trace', stop: '' });
    await page.click('#step-last');
    assert.equal((await readShown(page)).stop, '');
    assert.deepEqual(problems, []);
  });
});
