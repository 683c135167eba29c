'use strict';
// The page with traces of 10^4 and 10^5 records, which bench/make_trace
// writes, and one as long as the tracer writes by default, which a traced
// program that never stops makes (given with --traced PROGRAM, bench's
// trace_calls: records of a list of 98 or 99 points, cut at 1 GiB), each in
// a fresh page loaded from file:// in headless Chromium, the figures
// measured side by side in the same page: the time until the trace's first
// step is on show and until it is ready, every step known (the best of
// seven loads, two for the longest), against the floor of reading the file
// once through and JSON.parse of each line (the best of as many, between
// the loads); the longest task while it loads; a step's time at the first
// steps and at the last, their lines at hand; a jump along the timeline to
// steps spread over the trace, most of them read back from the file; the
// longest time between two steps played at the fastest speed across the
// middle block of the file, whose lines are read back as it plays; and
// what the page holds, the trace loaded and after the jumps. With --check
// it fails when a goal is missed:
//   the first step on show within 1 s of the choice;
//   ready within 4 times the floor at 10^4 and 10^5 records, and within
//   twice the floor for the longest trace;
//   no task over 100 ms while a trace loads;
//   any step under 16 ms with its lines at hand, the last within twice the
//   first, and any jump under 100 ms;
//   no step played at the fastest speed, 60 ms, coming more than a frame
//   (17 ms) late;
//   the page holding at most 64 MiB and 64 bytes a record, whatever the
//   trace's size.
// usage: node tests/web/bench/page_scale.js [--check] [--traced PROGRAM]
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { launchBrowser, PAGE_URL } = require('../support/browser');
const { inRepository, makeTrace } = require('../support/replay_page');
const {
  openBenchPage, heldBytes, loadTrace, readAndParseFloor, stepTimes, jumpTimes, playGap, stepTimeProblems,
} = require('./page_measures');

const STEP_ROUNDS = 5;
// The calls that the traced program makes: more than the tracer's 1 GiB
// holds, so that the tracer stops it, as it stops a program that never ends.
const TRACED_CALLS = 500000;
const MAX_HELD_BYTES = 64 * 1024 * 1024;
const MAX_HELD_BYTES_A_RECORD = 64;
const FASTEST_MS = 60;
const FRAME_MS = 17;
// The blocks in which the page reads a trace back.
const BLOCK_BYTES = 1 << 20;

// The number of the step whose record holds the byte at offset of the
// trace, its header line first.
async function stepAtOffset(trace, offset) {
  let newlines = 0;
  for await (const chunk of fs.createReadStream(trace, { end: offset - 1 })) {
    for (let at = chunk.indexOf(10); at >= 0; at = chunk.indexOf(10, at + 1)) {
      newlines++;
    }
  }
  return newlines;
}

// The traces to measure: { name, files, loads, ratio }, ratio the most that
// ready may take of the floor.
function traces(folder, traced) {
  const made = [10000, 100000].map((records) => {
    const { trace, source } = makeTrace(records, fs.mkdtempSync(path.join(folder, `${records}-`)));
    return { name: String(records), files: [trace, source], loads: 7, ratio: 4 };
  });
  if (traced !== undefined) {
    const trace = path.join(folder, 'trace_calls.trace');
    execFileSync(traced, [String(TRACED_CALLS)], { env: { ...process.env, POINT_LIST_TRACE: trace }, stdio: 'ignore' });
    made.push({ name: 'the limit', files: [trace, inRepository('bench/trace_calls.c')], loads: 2, ratio: 2 });
  }
  return made;
}

async function measure(browser, { name, files, loads: count, ratio }) {
  const bytes = fs.statSync(files[0]).size;
  const bench = await openBenchPage(browser, PAGE_URL);
  // A small trace first, so that what the measured one holds is its own.
  await loadTrace(bench.page, [inRepository('tests/replay/one_list.trace')]);
  const before = await heldBytes(bench);
  const loads = [];
  const floors = [];
  let held = 0;
  for (let load = 0; load < count; load++) {
    loads.push(await loadTrace(bench.page, files));
    if (load === 0) {
      held = (await heldBytes(bench)) - before;
    }
    floors.push(await readAndParseFloor(bench.page, files[0]));
  }
  const jumps = await jumpTimes(bench.page);
  const heldAfterJumps = (await heldBytes(bench)) - before;
  const steps = await stepTimes(bench.page, STEP_ROUNDS);
  const middle = Math.max(1, Math.floor(bytes / BLOCK_BYTES / 2)) * BLOCK_BYTES;
  const playGapMs = await playGap(bench.page, Math.max(1, (await stepAtOffset(files[0], middle)) - 20));
  if (bench.problems.length > 0) {
    throw new Error(bench.problems.join('\n'));
  }
  await bench.page.context().close();
  return {
    name, ratio, records: steps.steps, bytes, held: Math.max(held, heldAfterJumps),
    first: Math.min(...loads.map((load) => load.first)),
    ready: Math.min(...loads.map((load) => load.ms)),
    floor: Math.min(...floors),
    longestTask: Math.max(...loads.map((load) => load.longestTask)),
    stepFirst: steps.first, stepLast: steps.last, jumps, playGap: playGapMs,
  };
}

function row(cells, widths) {
  return cells.map((cell, index) => String(cell).padStart(widths[index])).join(' ');
}

function print(results) {
  const widths = [8, 10, 6, 6, 6, 6, 7, 5, 5, 6, 6, 5, 5, 5, 5];
  console.log(row(['records', 'bytes', 'first', 'ready', 'floor', 'ready/', 'longest', 'step', 'last', 'jump', 'jump',
    'jump', 'play', 'held', 'held'], widths));
  console.log(row(['', '', 'ms', 'ms', 'ms', 'floor', 'task ms', '1 ms', 'ms', 'first', 'middle', 'last', 'gap',
    'MiB', 'B/r'], widths));
  for (const result of results) {
    const { jumps } = result;
    console.log(row([result.records, result.bytes, result.first.toFixed(0), result.ready.toFixed(0),
      result.floor.toFixed(0), (result.ready / result.floor).toFixed(2), result.longestTask.toFixed(0),
      result.stepFirst.toFixed(2), result.stepLast.toFixed(2), jumps.first.toFixed(1), jumps.middle.toFixed(1),
      jumps.last.toFixed(1), result.playGap.toFixed(0), (result.held / 2 ** 20).toFixed(1),
      (result.held / result.records).toFixed(0)], widths));
  }
  for (const { records, jumps } of results) {
    console.log(`slowest of the jumps at ${records} records: ${jumps.slowest.toFixed(1)} ms`);
  }
}

// What the results miss of the goals, one line each.
function problemsOf(results) {
  const problems = [];
  for (const result of results) {
    const where = `${result.records} records`;
    if (result.first >= 1000) {
      problems.push(`${where}: the first step shown after ${result.first.toFixed(0)} ms`);
    }
    if (result.ready > result.ratio * result.floor) {
      problems.push(`${where}: ready in ${result.ready.toFixed(0)} ms, over ${result.ratio} times the floor's ` +
        `${result.floor.toFixed(0)} ms`);
    }
    if (result.longestTask > 100) {
      problems.push(`${where}: a task of ${result.longestTask.toFixed(0)} ms while it loads`);
    }
    problems.push(...stepTimeProblems({ first: result.stepFirst, last: result.stepLast })
      .map((problem) => `${where}: ${problem}`));
    if (result.jumps.slowest >= 100) {
      problems.push(`${where}: a jump along the timeline takes ${result.jumps.slowest.toFixed(1)} ms`);
    }
    if (result.playGap > FASTEST_MS + FRAME_MS) {
      problems.push(`${where}: a step played at the fastest speed came after ${result.playGap.toFixed(0)} ms`);
    }
    const allowed = MAX_HELD_BYTES + MAX_HELD_BYTES_A_RECORD * result.records;
    if (result.held > allowed) {
      problems.push(`${where}: holds ${result.held} bytes, over ${allowed}`);
    }
  }
  return problems;
}

async function main() {
  const check = process.argv.includes('--check');
  const traced = process.argv.includes('--traced') ? process.argv[process.argv.indexOf('--traced') + 1] : undefined;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'point-list-page-scale-'));
  const browser = await launchBrowser();
  try {
    const results = [];
    for (const trace of traces(folder, traced)) {
      results.push(await measure(browser, trace));
    }
    print(results);
    const problems = problemsOf(results);
    if (check && problems.length > 0) {
      console.error(`page_scale: FAILED:\n${problems.join('\n')}`);
      process.exitCode = 1;
    } else if (check) {
      console.log('page_scale: the first step at once, ready within its floor\'s limit, no task over 100 ms, ' +
        'steps, jumps and play in time, memory bounded');
    } else {
      problems.forEach((problem) => console.log(`missed: ${problem}`));
    }
  } finally {
    await browser.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
