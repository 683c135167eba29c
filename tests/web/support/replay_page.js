'use strict';
// Opens traces on the page, through its file input or by dropping files on
// it, and reads back what a step of a replay shows: the list or the points
// it acted on, the code pane, the calls, the notes, the sentence and the
// output. Reads a trace's records as the test's own JSON, to check the page
// against.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { FULL_LIST_LINE } = require('./expected_report');
const { stepShown, readOutput } = require('./page_controls');

const REPOSITORY = path.resolve(__dirname, '..', '..', '..');

function inRepository(relative) {
  return path.join(REPOSITORY, relative);
}

// The first line of every trace the tracer writes, as the trace format's
// header defines it (its C string is JSON's too), that of the first
// version, and those of every version from the first to it, which the
// reader reads: most hand-written traces of the tests are of the first
// version, with no "args".
const [TRACE_HEADER_LINE, TRACE_HEADER_LINE_V1, TRACE_HEADER_LINES] = (() => {
  const header = fs.readFileSync(inRepository('point_list_trace/format/trace_format.h'), 'utf8');
  const line = header.match(/^static const char TRACE_FORMAT_HEADER_LINE\[\] = (".*");$/m);
  const first = header.match(/TRACE_FORMAT_FIRST_VERSION = (\d+)/);
  const last = header.match(/TRACE_FORMAT_VERSION = (\d+)/);
  assert.ok(line && first && last,
    'trace_format.h defines TRACE_FORMAT_HEADER_LINE, TRACE_FORMAT_VERSION and TRACE_FORMAT_FIRST_VERSION');
  const text = JSON.parse(line[1]);
  const ofVersion = (version) => text.replace(/"version": \d+}$/, `"version": ${version}}`);
  const versions = Array.from({ length: Number(last[1]) - Number(first[1]) + 1 }, (_, i) => Number(first[1]) + i);
  return [text, ofVersion(first[1]), versions.map(ofVersion)];
})();

// The records of a trace file of any version, parsed, the header left out.
function readRecords(file) {
  const [header, ...records] = fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '');
  assert.ok(TRACE_HEADER_LINES.includes(header), `${file}: ${header}`);
  return records.map((line) => JSON.parse(line));
}

// Writes a valid trace of n records with bench/make_trace into folder, of
// its walk shape if asked; returns the paths of the trace and of the program
// it names.
function makeTrace(n, folder, shape = '') {
  execFileSync('bash', [inRepository('bench/make_trace'), String(n), folder, shape]);
  return { trace: path.join(folder, 'program.trace'), source: path.join(folder, 'program.c') };
}

// Waits until the files just given have been opened or refused; returns
// 'loaded' or 'failed'.
async function settled(page) {
  await page.waitForSelector('html[data-trace="loaded"], html[data-trace="failed"]');
  return page.evaluate(() => document.documentElement.dataset.trace);
}

// When the files a test makes in memory were written, all alike: no source
// is then newer than its trace by the moment each happened to be made.
const MADE_IN_MEMORY = new Date(Date.UTC(2026, 0, 1));

// Where they are written, for the page to read them as long as the tests
// run: removed when they end.
const CHOSEN_FOLDER = fs.mkdtempSync(path.join(os.tmpdir(), 'point_list_chosen_'));
process.on('exit', () => fs.rmSync(CHOSEN_FOLDER, { recursive: true, force: true }));

// The file a test made in memory, { name, buffer }, written to a folder of
// its own, with the time that all such files share; its path.
function writtenAlike({ name, buffer }) {
  const file = path.join(fs.mkdtempSync(path.join(CHOSEN_FOLDER, 'file_')), name);
  fs.writeFileSync(file, buffer);
  fs.utimesSync(file, MADE_IN_MEMORY, MADE_IN_MEMORY);
  return file;
}

// Chooses files with the page's file input, through the dialog that a
// click on it opens: paths, or { name, mimeType, buffer } objects, which go
// through files written alike; resolves once the page has opened or refused
// them.
async function chooseFiles(page, files) {
  await page.evaluate(() => delete document.documentElement.dataset.trace);
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#trace-files')]);
  await chooser.setFiles(files.map((file) => (typeof file === 'string' ? file : writtenAlike(file))));
  return settled(page);
}

// Drops the files ({ name, text }) on the page, as a drag from the desktop
// would.
async function dropFiles(page, files) {
  await page.evaluate(() => delete document.documentElement.dataset.trace);
  await page.evaluate(({ chosen, lastModified }) => {
    const transfer = new DataTransfer();
    for (const { name, text } of chosen) {
      transfer.items.add(new File([text], name, { lastModified }));
    }
    const target = document.querySelector('main');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, { chosen: files, lastModified: MADE_IN_MEMORY.getTime() });
  return settled(page);
}

// What the step on show draws: the list's name ('' when none), then either
// the points of a point operation (operands) or the list: its count, its
// cursor, whether it is valid and its points in slot order ("(x,y)" or
// "null"); the code pane's site, note and marked line (number and text, or
// null) and how many elements carry aria-current on the whole page; and the
// step's title, calls, notes, why the replay stops there ('' unless it
// does), its sentence, and the output pane as readOutput reads it: the
// output so far, and each step's piece of it (outputPieces).
async function readShown(page) {
  await stepShown(page);
  const onShow = await page.evaluate(() => {
    const byId = (id) => document.getElementById(id);
    const shown = (element) => !element.hidden && element.getClientRects().length > 0;
    const places = [...document.querySelectorAll('#places > li')];
    const marked = document.querySelector('#code li[aria-current="true"]');
    return {
      name: shown(byId('list-name')) ? byId('list-name').textContent : '',
      operands: shown(byId('operands')) ? byId('operands').textContent : null,
      listShown: shown(byId('picture')) && shown(byId('status')),
      count: byId('count').textContent,
      cursor: byId('cursor').textContent,
      places: places.map((place) => ({
        number: place.querySelector('.slot-number').textContent,
        point: place.querySelector('.slot-point').textContent,
        cursor: place.classList.contains('cursor'),
      })),
      alternative: byId('picture').getAttribute('aria-label'),
      codeShown: shown(byId('code-view')),
      site: byId('code-site').textContent,
      note: shown(byId('code-note')) ? byId('code-note').textContent : '',
      lines: byId('code').children.length,
      marked: marked === null ? null : {
        number: Number(marked.dataset.line),
        text: marked.querySelector('.line-text').textContent,
        inView: (() => {
          const pane = byId('code').getBoundingClientRect();
          const line = marked.getBoundingClientRect();
          return line.top >= pane.top && line.bottom <= pane.bottom;
        })(),
      },
      current: document.querySelectorAll('[aria-current]').length,
      title: byId('step-title').textContent,
      calls: [...document.querySelectorAll('#calls > li')].map((item) => item.textContent),
      notes: [...document.querySelectorAll('#notes > p')].map((note) => note.textContent),
      stop: shown(byId('replay-stop')) ? byId('replay-stop').textContent : '',
      sentence: byId('sentence').textContent,
    };
  });
  const { output, pieces } = await readOutput(page);
  return { ...onShow, output, outputPieces: pieces };
}

function pointText(point) {
  if (point === null || point === 'unreadable') {
    return String(point);
  }
  return `(${point[0]},${point[1]})`;
}

// What an argument's text, as a record of the second version holds it,
// names: without its '&', or what it points to.
function namedBy(text) {
  if (text.startsWith('&')) {
    return text.slice(1);
  }
  return /^[A-Za-z_]\w*(?:\[[^\]]*\]|\.\w+|->\w+)*$/.test(text) ? `*${text}` : `*(${text})`;
}

// A point operation's points as a step names them: by the call's
// arguments, or, in the first version, by the parameters.
function pointsNamed(record) {
  const points = record.call === 'PComp' ? [record.first, record.second] : [record.point];
  const names = record.args?.map(namedBy) ?? (record.call === 'PComp' ? ['first', 'second'] : ['point']);
  return points.map((point, index) => `${names[index]} ${pointText(point)}`).join(', ');
}

// The sentence of the step that a cut record makes.
function cutSentence(record) {
  return `the trace stops here: the program made more than ${record.cut.calls} calls`;
}

// The sentence of the step that an end record makes: the examples' traces
// end with their programs' exit.
function endSentence(record) {
  assert.equal(record.end, 'exit', `an end record of ${record.end}`);
  return 'the program ended here: it returned from main or called exit';
}

// Whether the record makes a step of no call: a cut or an end record.
function callless(record) {
  return 'cut' in record || 'end' in record;
}

// What a step must draw for the record: a point operation's points, or the
// list after the call, named as the call named it, with its number once
// the trace has used several lists (lists, so far); a cut record draws
// neither.
function expectedDrawing(record, lists) {
  if (callless(record)) {
    return { name: '', operands: 'This step made no call of the library.', listShown: false };
  }
  if (!('list' in record)) {
    return { name: '', operands: `This call works on points, not on a list: ${pointsNamed(record)}.`, listShown: false };
  }
  const { count, cursor } = record.after;
  const called = record.args === undefined ? '' : namedBy(record.args[0]);
  const number = lists > 1 ? `list ${record.list}` : '';
  const name = called === '' ? number.replace(/^l/, 'L') : `${called}${number === '' ? '' : ` (${number})`}`;
  if (record.after.valid === false) {
    return {
      name, operands: null, listShown: true, count: `count ${count}`,
      cursor: `cursor ${cursor}: not a valid list, so no slot is drawn`, places: [],
    };
  }
  const places = [{ number: '-1', point: 'start', cursor: cursor === -1 }, ...record.after.points.map((point, slot) =>
    ({ number: String(slot), point: pointText(point), cursor: cursor === slot }))];
  return {
    name, operands: null, listShown: true, count: `count ${count}`,
    cursor: `cursor at ${cursor < 0 ? '-1, before the first element' : `slot ${cursor}`}`, places,
  };
}

// The part of what is shown that expectedDrawing gives.
function drawing(shown) {
  const { name, operands, listShown } = shown;
  return listShown ? { name, operands, listShown, count: shown.count, cursor: shown.cursor, places: shown.places }
    : { name, operands, listShown };
}

// What the library writes for the record when it is made again: a ShowP's
// point line, and the full-list line of an LInSert on a list of 100 or more.
function expectedOutput(record) {
  if (record.call === 'ShowP' && record.point !== null) {
    return `${pointText(record.point)}\n`;
  }
  return record.call === 'LInSert' && record.before.count >= 100 ? FULL_LIST_LINE : '';
}

module.exports = {
  inRepository, TRACE_HEADER_LINE, TRACE_HEADER_LINE_V1, readRecords, makeTrace, chooseFiles, dropFiles, readShown, expectedDrawing, drawing, expectedOutput,
  cutSentence, endSentence, callless, namedBy,
};
