'use strict';
// The page and the terminal replay every trace alike: each committed trace
// that the terminal's tests replay (the examples' and the hand-written ones)
// and a long one, the C program's, which fills a list to 100 and walks it,
// each stepped through on the page and held, step by step, against the
// natively built explorer's replay of the same file: as many steps, and on
// each the same thread, the same calls, the same list, named alike, count,
// cursor and points, or the same points of a point operation, and the same
// sentence; and a program whose names are Korean.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageSuite, openPage } = require('./support/browser');
const { inRepository, readRecords, chooseFiles, readShown } = require('./support/replay_page');
const { traceProgram, terminalReplay } = require('./support/terminal_replay');

const POINTS_PREFIX = 'This call works on points, not on a list: ';
const NO_CALL = 'This step made no call of the library.';

// Text as the terminal writes it: both show a control by the same escape,
// "\\x1B", but the terminal shows a tab as a space, where the page keeps it.
function terminalText(text) {
  return text.replaceAll('\t', ' ');
}

// A step as the page shows it, in the terms that terminalReplay reads the
// terminal's in.
function pageDrawn(shown) {
  const number = Number(shown.title.match(/^Step (\d+) of /)[1]);
  // The thread, where the step's record names it, after where the call ran.
  const thread = shown.codeShown ? Number(shown.site.match(/, thread (\d+)$/)?.[1] ?? 0) : 0;
  const named = shown.name.match(/^(?:List (\d+)|(.+?)(?: \(list (\d+)\))?)$/);
  const [name, list] = [named?.[2] ?? '', Number(named?.[1] ?? named?.[3] ?? 0)];
  if (shown.operands === NO_CALL) {
    return { number, thread, name, list, points: null, sentence: shown.sentence };
  }
  const [calls, sentence] = [shown.calls.map(terminalText), terminalText(shown.sentence)];
  if (!shown.listShown) {
    assert.ok(shown.operands.startsWith(POINTS_PREFIX) && shown.operands.endsWith('.'), shown.operands);
    return { number, thread, name, list, calls, points: terminalText(shown.operands.slice(POINTS_PREFIX.length, -1)), sentence };
  }
  const invalid = shown.cursor.match(/^cursor (-?\d+): not a valid list, so no slot is drawn$/);
  const valid = shown.cursor.match(/^cursor at (?:-1, before the first element|slot (\d+))$/);
  assert.ok(invalid || valid, shown.cursor);
  const marked = shown.places.findIndex((place) => place.cursor);
  return {
    number, thread, name, list, calls, count: Number(shown.count.match(/^count (-?\d+)$/)[1]),
    cursor: invalid ? Number(invalid[1]) : Number(valid[1] ?? -1), valid: !invalid,
    points: shown.places.slice(1).map((place) => place.point), cursorMarked: marked < 0 ? null : marked - 1, sentence,
  };
}

// Opens the trace alone on the page and steps through it with Next, each
// step against the terminal's; returns how many steps the page had.
async function replayAgainstTerminal(browser, trace) {
  const terminal = terminalReplay(trace);
  assert.ok(terminal.length > 0, trace);
  const { page, problems } = await openPage(browser);
  assert.equal(await chooseFiles(page, [trace]), 'loaded');
  for (const [index, expected] of terminal.entries()) {
    if (index > 0) {
      await page.click('#step-next');
    }
    const shown = await readShown(page);
    assert.ok(shown.title.startsWith(`Step ${index + 1} of ${terminal.length}: `), shown.title);
    assert.deepEqual(pageDrawn(shown), expected, `step ${index + 1} of ${path.basename(trace)}`);
  }
  assert.equal(await page.getAttribute('#step-next', 'aria-disabled'), 'true');
  assert.equal(await page.textContent('#trace-message'), '');
  assert.deepEqual(problems, []);
  return terminal.length;
}

function tracesIn(folder) {
  return fs.readdirSync(inRepository(folder)).filter((name) => name.endsWith('.trace')).sort()
    .map((name) => inRepository(path.join(folder, name)));
}

describe('the page and the terminal replaying the same trace', () => {
  const suite = pageSuite({ folder: true });

  for (const trace of [...tracesIn('tests/expected_traces'), ...tracesIn('tests/replay')]) {
    it(`show the same steps and lists for ${path.relative(inRepository(''), trace)}`, async () => {
      await replayAgainstTerminal(suite.browser, trace);
    });
  }

  it('show the same calls, names and sentences for a program whose file, list, points and strings are Korean', async () => {
    const trace = traceProgram('tests/trace_korean_names', suite.folder);
    assert.ok(readRecords(trace).some((record) => record.args?.[2] === '(int32_t)strlen("가나다") + 번호'), trace);
    assert.equal(await replayAgainstTerminal(suite.browser, trace), readRecords(trace).length);
  });

  it('show the same steps and lists for the C program\'s trace, which fills a list to 100 and walks it', async () => {
    const trace = traceProgram('tests/c_consumer_traced', suite.folder);
    const records = readRecords(trace);
    assert.ok(records.some((record) => record.call === 'LNext' && record.before?.count === 100), trace);
    assert.equal(await replayAgainstTerminal(suite.browser, trace), records.length);
  });
});
