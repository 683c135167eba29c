'use strict';
// The page with traces of 10^3, 10^4 and 10^5 records, which bench/make_trace
// writes, each in a fresh page loaded from file:// in headless Chromium, the
// figures measured side by side in the same page: the time until the trace
// is ready (the best of seven loads) against the floor of reading the file
// and JSON.parse of each line (the best of seven, between the loads), the
// longest task while it loads, a step's time at the first steps and at the
// last, and the memory the trace holds once loaded, per record and against
// the trace's own size. With --check it fails when a goal is missed:
//   ready within 4 times the floor at 10^4 and 10^5 records;
//   no task over 100 ms while a trace loads;
//   at 10^5 records any step under 16 ms, the last within twice the first;
//   memory within 4 times the trace's size or 100 bytes a record,
//   whichever is more, and flat per record from 10^3 to 10^5: at most 1.25
//   times as much a record as at the size before, allowing that size's
//   measure NOISE_BYTES more.
// usage: node tests/web/bench/page_scale.js [--check]
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launchBrowser, PAGE_URL } = require('../support/browser');
const { inRepository, makeTrace } = require('../support/replay_page');
const {
  openBenchPage, heldBytes, loadTrace, readAndParseFloor, stepTimes, stepTimeProblems,
} = require('./page_measures');

const SIZES = [1000, 10000, 100000];
const LOADS = 7;
const STEP_ROUNDS = 5;
// How far apart two measures of what the same page holds come, garbage
// collected each time.
const NOISE_BYTES = 512 * 1024;

async function measure(browser, records, folder) {
  const { trace, source } = makeTrace(records, fs.mkdtempSync(path.join(folder, `${records}-`)));
  const bytes = fs.statSync(trace).size;
  const bench = await openBenchPage(browser, PAGE_URL);
  // A small trace first, so that what the measured one holds is its own.
  await loadTrace(bench.page, [inRepository('tests/replay/one_list.trace')]);
  const before = await heldBytes(bench);
  const loads = [];
  const floors = [];
  let held = 0;
  for (let load = 0; load < LOADS; load++) {
    loads.push(await loadTrace(bench.page, [trace, source]));
    if (load === 0) {
      held = (await heldBytes(bench)) - before;
    }
    floors.push(await readAndParseFloor(bench.page, trace));
  }
  const steps = await stepTimes(bench.page, STEP_ROUNDS);
  if (steps.steps !== records) {
    throw new Error(`${records} records made ${steps.steps} steps`);
  }
  if (bench.problems.length > 0) {
    throw new Error(bench.problems.join('\n'));
  }
  await bench.page.context().close();
  return {
    records, bytes, held,
    ready: Math.min(...loads.map((load) => load.ms)),
    floor: Math.min(...floors),
    longestTask: Math.max(...loads.map((load) => load.longestTask)),
    first: steps.first, last: steps.last,
  };
}

function row(cells, widths) {
  return cells.map((cell, index) => String(cell).padStart(widths[index])).join(' ');
}

function print(results) {
  const widths = [8, 10, 9, 9, 7, 9, 8, 8, 6, 8, 7];
  console.log(row(['records', 'bytes', 'ready ms', 'floor ms', 'ready/', 'longest', 'step 1', 'last', 'last/',
    'held', 'held/'], widths));
  console.log(row(['', '', '', '', 'floor', 'task ms', 'ms', 'step ms', 'first', 'B/record', 'bytes'], widths));
  for (const result of results) {
    console.log(row([result.records, result.bytes, result.ready.toFixed(0), result.floor.toFixed(0),
      (result.ready / result.floor).toFixed(2), result.longestTask.toFixed(0), result.first.toFixed(2),
      result.last.toFixed(2), (result.last / result.first).toFixed(2), (result.held / result.records).toFixed(0),
      (result.held / result.bytes).toFixed(2)], widths));
  }
}

// What the results miss of the goals, one line each.
function problemsOf(results) {
  const problems = [];
  results.forEach((result, index) => {
    const where = `${result.records} records`;
    if (result.records >= 10000 && result.ready > 4 * result.floor) {
      problems.push(`${where}: ready in ${result.ready.toFixed(0)} ms, over 4 times the floor's ${result.floor.toFixed(0)} ms`);
    }
    if (result.longestTask > 100) {
      problems.push(`${where}: a task of ${result.longestTask.toFixed(0)} ms while it loads`);
    }
    if (result.records === SIZES.at(-1)) {
      problems.push(...stepTimeProblems(result).map((problem) => `${where}: ${problem}`));
    }
    const allowed = Math.max(4 * result.bytes, 100 * result.records);
    if (result.held > allowed) {
      problems.push(`${where}: holds ${result.held} bytes, over ${allowed}`);
    }
    const earlier = results[index - 1];
    if (earlier && result.held / result.records > 1.25 * (earlier.held + NOISE_BYTES) / earlier.records) {
      problems.push(`${where}: holds ${(result.held / result.records).toFixed(0)} bytes a record, ` +
        `over 1.25 times the ${(earlier.held / earlier.records).toFixed(0)} at ${earlier.records} and its noise`);
    }
  });
  return problems;
}

async function main() {
  const check = process.argv.includes('--check');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'point-list-page-scale-'));
  const browser = await launchBrowser();
  try {
    const results = [];
    for (const records of SIZES) {
      results.push(await measure(browser, records, folder));
    }
    print(results);
    const problems = problemsOf(results);
    if (check && problems.length > 0) {
      console.error(`page_scale: FAILED:\n${problems.join('\n')}`);
      process.exitCode = 1;
    } else if (check) {
      console.log('page_scale: ready within 4 times the floor, no task over 100 ms, steps in constant time, memory flat');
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
