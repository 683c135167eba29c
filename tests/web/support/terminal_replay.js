'use strict';
// The terminal's replay of a trace, as the natively built explorer writes
// it, read back step by step into what each step draws: the list's name,
// its number and count, its cursor as the header names it and as the picture marks it, and
// its points in slot order; or the points of a point operation. The native
// build is the test-gcc preset's, which tests/run builds before the page's
// tests, unless POINT_LIST_NATIVE_BUILD names another build folder.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');

const REPOSITORY = path.resolve(__dirname, '..', '..', '..');
const NATIVE_BUILD = path.resolve(process.env.POINT_LIST_NATIVE_BUILD ?? path.join(REPOSITORY, 'build-test-gcc'));

// A program of the native build, by its path there.
function nativeProgram(relative) {
  const program = path.join(NATIVE_BUILD, relative);
  assert.ok(fs.existsSync(program),
    `${program} is missing: build the test-gcc preset, or set POINT_LIST_NATIVE_BUILD to a build folder`);
  return program;
}

// Runs a traced program of the native build, by its path there, in folder,
// where it writes its trace, named after it; returns the trace's path.
function traceProgram(relative, folder) {
  const trace = path.join(folder, `${path.basename(relative)}.trace`);
  execFileSync(nativeProgram(relative), [], {
    cwd: folder, env: { ...process.env, POINT_LIST_TRACE: trace }, stdio: 'ignore',
  });
  return trace;
}

const CELL = /(-?\d+) (start|null|unreadable|\(-?\d+,-?\d+\))/g;
const SLOT_WIDTH = 2;  // the picture right-aligns slot numbers in two columns

// A list's header and picture rows: count, cursor, validity, points and the
// slot that carries the cursor mark (null where none does).
function listDrawn(header, rows, where) {
  const invalid = header.match(/^count (-?\d+), cursor (-?\d+): not a valid list, so no slot is drawn$/);
  if (invalid) {
    return { count: Number(invalid[1]), cursor: Number(invalid[2]), valid: false, points: [], cursorMarked: null };
  }
  const valid = header.match(/^count (\d+), cursor at (?:-1 \(before the first element\)|slot (\d+))(?:, was at .*)?$/);
  assert.ok(valid, `${where}: ${header}`);
  const points = [];
  let cursorMarked = null;
  for (const row of rows) {
    for (const cell of row.matchAll(CELL)) {
      const slot = Number(cell[1]);
      assert.equal(slot, points.length - 1, `${where}: ${row}`);  // start, then slot after slot
      if (row[cell.index - (SLOT_WIDTH - cell[1].length) - 1] === '>') {
        cursorMarked = slot;
      }
      points.push(cell[2]);
    }
  }
  return {
    count: Number(valid[1]), cursor: valid[2] === undefined ? -1 : Number(valid[2]), valid: true,
    points: points.slice(1), cursorMarked,
  };
}

// The lines from first on joined as one, as the page shows a sentence.
function joined(lines, first) {
  return lines.slice(first).join(' ').replace(/\s+/g, ' ').trim();
}

// One step's block: "step N[, thread T]: site[, on NAME][ (list K)]"
// ("step N: site, list K" for a record that names no list), the source
// line, notes, the call (indented by two), then the list's header and its
// picture's rows, or the line of the points the call worked on, and the
// sentence; or "step N" alone and the sentence of the step that a cut trace
// ends with, which has no call.
function stepDrawn(block) {
  const lines = block.split('\n');
  const where = lines[0];
  const heading = where.match(/^step (\d+)(?:, thread (\d+))?(?:: .*?(?:, on (.+?)(?: \(list (\d+)\))?|, list (\d+))?)?$/);
  assert.ok(heading, `${where}: not a step's heading`);
  const step = {
    number: Number(heading[1]), thread: Number(heading[2] ?? 0), name: heading[3] ?? '',
    list: Number(heading[4] ?? heading[5] ?? 0),
  };
  if (where === `step ${heading[1]}`) {
    return { ...step, points: null, sentence: joined(lines, 1) };
  }
  const call = lines.findIndex((line) => /^ {2}\S/.test(line));
  assert.ok(call > 0, `${where}: no call line`);
  const calls = [lines[call].slice(2)];
  const view = lines[call + calls.length];
  if (!view.startsWith('count ')) {
    return { ...step, calls, points: view, sentence: joined(lines, call + 2) };
  }
  const rows = [];
  let row = call + 2;
  for (; row < lines.length && /^[ >'] ?-?\d+ /.test(lines[row]); row++) {
    rows.push(lines[row]);
  }
  // A picture's rows end in their legend, before the sentence; a list that
  // is not valid has neither.
  return { ...step, calls, ...listDrawn(view, rows, where), sentence: joined(lines, rows.length > 0 ? row + 1 : row) };
}

// Replays the trace with the native explorer from the repository's folder,
// which must write the whole replay, nothing on stderr, and exit 0; returns
// what each step draws, in order.
function terminalReplay(trace) {
  const run = spawnSync(nativeProgram('point_list_explorer/point_list_explorer'), ['--replay', trace], {
    cwd: REPOSITORY, env: { ...process.env, LC_ALL: 'C.UTF-8' }, encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 256 * 1024 * 1024,
  });
  assert.deepEqual({ status: run.status, stderr: run.stderr }, { status: 0, stderr: '' }, trace);
  return run.stdout.split(/^(?=step \d+(?:, thread \d+)?(?::|$))/m).filter((block) => block.startsWith('step '))
    .map(stepDrawn);
}

module.exports = { traceProgram, terminalReplay };
