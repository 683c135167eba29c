'use strict';
// A traced program's run opened on the page: committed traces with their
// sources, through the file input and dropped on the page, each replayed
// step by step against its records: one step per record, the list drawn as
// the record's after (or the points of a point operation), the list named
// once the program has used several, the marked line the record's line in
// its file, the output so far what the library wrote, and the calls, notes
// and sentences those of the terminal's replay of the same trace.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');
const {
  inRepository, readRecords, chooseFiles, dropFiles, readShown, expectedDrawing, drawing, expectedOutput, cutSentence, endSentence, callless,
} = require('./support/replay_page');

// The source lines of a file, without their newlines.
function sourceLines(file) {
  return fs.readFileSync(file, 'utf8').split('\n');
}

// The terminal's replay of a trace, tests/replay/NAME.steps, as one block of
// text per step, its white space squeezed so that wrapping does not count.
function terminalSteps(stem) {
  const text = fs.readFileSync(`${stem}.steps`, 'latin1');
  return text.split(/^(?=step \d+(?:, thread \d+)?: )/m).filter((block) => block.startsWith('step '))
    .map((block) => block.replace(/\s+/g, ' '));
}

function squeezed(text) {
  return text.replace(/\s+/g, ' ');
}

// Steps through the whole replay with Next, checking every step against its
// record; source is the path of the file the records name, or null when the
// trace was opened without it; terminal, the terminal's steps, if at hand.
async function followReplay(page, { trace, source, terminal }) {
  const records = readRecords(trace);
  const lines = source === null ? null : sourceLines(source);
  let lists = 0;
  let output = '';
  for (const [index, record] of records.entries()) {
    const where = `step ${index + 1}, ${record.call ?? ('end' in record ? 'end' : 'cut')} at line ${record.line}`;
    if (index > 0) {
      await page.click('#step-next');
    }
    const shown = await readShown(page);
    lists = Math.max(lists, record.list ?? 0);
    output += expectedOutput(record);
    assert.equal(shown.title, `Step ${index + 1} of ${records.length}: ${path.basename(trace)}`, where);
    assert.deepEqual(drawing(shown), expectedDrawing(record, lists), where);
    assert.equal(shown.output, output, where);
    if (callless(record)) {
      const sentence = 'cut' in record ? cutSentence(record) : endSentence(record);
      assert.deepEqual({ calls: shown.calls, sentence: shown.sentence, notes: shown.notes, codeShown: shown.codeShown },
        { calls: [], sentence, notes: [], codeShown: false }, where);
      assert.equal(terminal?.[index] ?? `step ${record.seq} ${sentence} `, `step ${record.seq} ${sentence} `);
      continue;
    }
    assert.ok(shown.calls[0].startsWith(`${record.call}(`), where);
    assert.notEqual(shown.sentence, '', where);
    assert.ok(shown.codeShown, where);
    const thread = 'thread' in record ? `, thread ${record.thread}` : '';
    assert.equal(shown.site, `${record.file}:${record.line}, in ${record.function}${thread}`, where);
    if (lines === null) {
      assert.equal(shown.lines, 0, where);
      assert.equal(shown.marked, null, where);
      assert.equal(shown.current, 0, where);
      assert.equal(shown.note, `Open ${path.basename(record.file)} together with the trace, or drop both on the page, ` +
        'to see the line of this call.', where);
    } else {
      assert.equal(shown.lines, lines.length - 1, where);
      assert.deepEqual(shown.marked, { number: record.line, text: lines[record.line - 1], inView: true }, where);
      assert.equal(shown.current, 1, where);
      assert.equal(shown.note, '', where);
    }
    if (terminal) {
      const block = terminal[index];
      assert.ok(block.startsWith(`step ${record.seq}${thread}: `), where);
      assert.ok(block.includes(` ${shown.calls[0]} `), `${where}: ${shown.calls[0]}`);
      assert.ok(block.includes(squeezed(shown.sentence)), `${where}: ${shown.sentence}`);
      for (const note of shown.notes) {
        assert.ok(block.includes(squeezed(note)), `${where}: ${note}`);
      }
      assert.equal(shown.notes.length, (block.match(/ Note: /g) ?? []).length, where);
    }
  }
  assert.equal(await page.getAttribute('#step-next', 'aria-disabled'), 'true');
  return records.length;
}

const REPLAY_FOLDER = inRepository('tests/replay');

// Every hand-written trace with its source: one list, two, null references,
// a list used before ListInit, changes between calls, every call and two
// threads.
const HAND_WRITTEN = fs.readdirSync(REPLAY_FOLDER).filter((name) => name.endsWith('.trace'))
  .map((name) => path.join(REPLAY_FOLDER, path.basename(name, '.trace')))
  .map((stem) => ({ stem, source: `${stem}.c` }));

// The traces of the examples, the learners' mistakes among them, each with
// the one source its records name.
const EXAMPLES_FOLDER = inRepository('tests/expected_traces');
const EXAMPLES = fs.readdirSync(EXAMPLES_FOLDER).filter((name) => name.endsWith('.trace'))
  .map((name) => path.join(EXAMPLES_FOLDER, path.basename(name, '.trace')))
  .map((stem) => ({ stem, files: new Set(readRecords(`${stem}.trace`).map((record) => record.file)) }))
  .filter(({ files }) => files.size === 1 && [...files][0].startsWith('examples/'))
  .map(({ stem, files }) => ({ stem, source: inRepository([...files][0]) }));

describe('replaying a trace', () => {
  const suite = pageSuite();

  it('replays an example\'s trace with its source, one step per record, each against its record', async () => {
    const { page, problems } = await openPage(suite.browser);
    const trace = inRepository('tests/expected_traces/move_points.trace');
    const source = inRepository('examples/move_points.cpp');
    assert.equal(await chooseFiles(page, [trace, source]), 'loaded');
    assert.equal(await followReplay(page, { trace, source }), 34);
    assert.equal(await page.textContent('#trace-message'), '');
    assert.deepEqual(problems, []);
  });

  it('replays the same trace without its source, naming the file and line of each call', async () => {
    const { page, problems } = await openPage(suite.browser);
    const trace = inRepository('tests/expected_traces/move_points.trace');
    assert.equal(await chooseFiles(page, [trace]), 'loaded');
    assert.equal(await followReplay(page, { trace, source: null }), 34);
    assert.deepEqual(problems, []);
  });

  for (const { stem, source } of [...HAND_WRITTEN, ...EXAMPLES]) {
    it(`replays ${path.basename(stem)}.trace as the terminal does, with its source`, async () => {
      const { page, problems } = await openPage(suite.browser);
      const trace = `${stem}.trace`;
      assert.equal(await chooseFiles(page, [source, trace]), 'loaded');
      await followReplay(page, { trace, source, terminal: terminalSteps(stem) });
      assert.deepEqual(problems, []);
    });
  }

  it('opens files dropped on the page, the source found by its name alone', async () => {
    const { page, problems } = await openPage(suite.browser);
    const trace = inRepository('tests/expected_traces/move_points.trace');
    const source = inRepository('examples/move_points.cpp');
    const files = [
      { name: 'move_points.cpp', text: fs.readFileSync(source, 'utf8') },
      { name: 'move_points.trace', text: fs.readFileSync(trace, 'utf8') },
    ];
    assert.equal(await dropFiles(page, files), 'loaded');
    await followReplay(page, { trace, source });
    assert.deepEqual(problems, []);
  });

  it('finds each source among several files by the most trailing components of its name', async () => {
    const { page, problems } = await openPage(suite.browser);
    const trace = inRepository('tests/expected_traces/move_points.trace');
    const source = inRepository('examples/move_points.cpp');
    // Alone, a file of that name is taken for the source, and found short.
    const decoy = { name: 'move_points.cpp', mimeType: 'text/plain', buffer: Buffer.from('// another file\n') };
    const traceFile = { name: 'move_points.trace', mimeType: 'text/plain', buffer: fs.readFileSync(trace) };
    assert.equal(await chooseFiles(page, [decoy, traceFile]), 'loaded');
    const { marked, note, lines } = await readShown(page);
    assert.deepEqual({ marked, note, lines }, {
      marked: null, lines: 1,
      note: 'move_points.cpp has no line 27: it is not the source the program was built from.',
    });
    // Beside the file from the folder the trace names, it loses, though
    // chosen first.
    await page.evaluate(() => delete document.documentElement.dataset.trace);
    await page.evaluate(async (texts) => {
      const transfer = new DataTransfer();
      for (const [name, folder, text] of texts) {
        const file = new File([text], name);
        Object.defineProperty(file, 'webkitRelativePath', { value: `${folder}/${name}` });
        transfer.items.add(file);
      }
      const input = document.getElementById('trace-files');
      input.files = transfer.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, [['move_points.cpp', 'project/other', '// another file\n'],
      ['move_points.cpp', 'project/examples', fs.readFileSync(source, 'utf8')],
      ['move_points.trace', 'project', fs.readFileSync(trace, 'utf8')]]);
    await page.waitForSelector('html[data-trace="loaded"]');
    await followReplay(page, { trace, source });
    assert.deepEqual(problems, []);
  });

  it('says beside a source written after the trace that its lines may not be those that ran, and not of one before', async () => {
    const { page, problems } = await openPage(suite.browser);
    const folder = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'point_list_newer_'));
    const trace = path.join(folder, 'one_list.trace');
    const source = path.join(folder, 'one_list.c');
    fs.copyFileSync(inRepository('tests/replay/one_list.trace'), trace);
    fs.copyFileSync(inRepository('tests/replay/one_list.c'), source);
    const traced = fs.statSync(trace).mtime;
    for (const [minutes, note] of [[1, 'one_list.c was changed after the trace was made: its lines may not be ' +
      'those that the program ran.'], [-1, '']]) {
      const written = new Date(traced.getTime() + minutes * 60000);
      fs.utimesSync(source, written, written);
      await page.evaluate(() => delete document.documentElement.dataset.trace);
      assert.equal(await chooseFiles(page, [trace, source]), 'loaded');
      const shown = await readShown(page);
      assert.deepEqual([shown.note, shown.marked?.number], [note, 14], `written ${minutes} minute after the trace`);
    }
    fs.rmSync(folder, { recursive: true });
    assert.deepEqual(problems, []);
  });

  it('hides the code pane for the explorer\'s own commands after a replay, and shows their calls', async () => {
    const { page, problems } = await openPage(suite.browser);
    assert.equal(await chooseFiles(page, [inRepository('tests/replay/one_list.trace'),
      inRepository('tests/replay/one_list.c')]), 'loaded');
    await runCommand(page, 'insert 3 4');
    const shown = await readShown(page);
    assert.deepEqual({ codeShown: shown.codeShown, current: shown.current, calls: shown.calls, name: shown.name },
      { codeShown: false, current: 0, calls: ['point = malloc(sizeof(P))', 'SetP(point, 3, 4)', 'LInSert(&list, point)'],
        name: '' });
    assert.deepEqual(shown.places.map((place) => place.point), ['start', '(3,4)']);
    assert.deepEqual(problems, []);
  });
});
