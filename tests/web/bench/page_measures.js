'use strict';
// What the page costs with a long trace, measured in headless Chromium on
// the page loaded from file://: the time until a trace chosen shows its
// first step, and until it is ready (every step known), against the floor of
// reading the same file and JSON.parse of each of its lines in the same
// page, the longest task while it loads, the time a step takes to show at
// the first steps and at the last, and a jump along the timeline to a step
// whose lines must be read back from the file, and the memory the trace
// holds. Each figure is the page's own, taken with performance.now() in the
// page.
const { openPage } = require('../support/browser');

const VIEWPORT = { width: 1400, height: 1000 };

// Before the page's scripts: tasks over 50 ms, as the browser reports them;
// the moment the file input says that files were chosen, before the page's
// own handler runs; and the WebAssembly memory, once the core makes it.
function instrument() {
  window.benchLongTasks = [];
  const note = (entries) => entries.forEach((entry) =>
    window.benchLongTasks.push({ start: entry.startTime, duration: entry.duration }));
  const observer = new PerformanceObserver((list) => note(list.getEntries()));
  observer.observe({ type: 'longtask', buffered: true });
  window.benchTakeLongTasks = () => note(observer.takeRecords());
  document.addEventListener('change', (event) => {
    if (event.target.id === 'trace-files') {
      window.benchChosenAt = performance.now();
    }
  }, true);
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...args) => {
    const made = await instantiate(...args);
    window.benchMemory = Object.values(made.instance.exports).find((value) => value instanceof WebAssembly.Memory);
    return made;
  };
}

// A fresh page, instrumented, with a CDP session to collect its garbage and
// read its heap.
async function openBenchPage(browser, url) {
  const { page, problems } = await openPage(browser, {
    url, context: { viewport: VIEWPORT }, beforeLoad: (opened) => opened.addInitScript(instrument),
  });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.enable');
  return { page, problems, cdp };
}

// The bytes the page holds after its garbage is collected: its JavaScript
// heap, the embedder's (the DOM's), the backing stores of its array buffers
// and the WebAssembly memory.
async function heldBytes({ page, cdp }) {
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.collectGarbage');
  const usage = await cdp.send('Runtime.getHeapUsage');
  const memory = await page.evaluate(() => window.benchMemory.buffer.byteLength);
  return usage.usedSize + (usage.embedderHeapUsedSize ?? 0) + (usage.backingStorageSize ?? 0) + memory;
}

// Chooses the trace with the file input and waits until it is ready, every
// step known; returns the milliseconds from the choice to its first step on
// show (first) and to then (ms), and the longest task that ran meanwhile (0
// when none took over 50 ms).
async function loadTrace(page, trace) {
  await page.evaluate(() => {
    const root = document.documentElement;
    const view = document.querySelector('.step-view');
    delete root.dataset.trace;
    // The first step is on show once the trace is, and no step is being read.
    window.benchFirst = new Promise((resolve) => {
      new MutationObserver((changes, observer) => {
        if (['showing', 'loaded'].includes(root.dataset.trace) && view.getAttribute('aria-busy') !== 'true') {
          observer.disconnect();
          resolve(performance.now());
        }
      }).observe(root, { attributes: true, subtree: true, attributeFilter: ['data-trace', 'aria-busy'] });
    });
    window.benchReady = new Promise((resolve) => {
      new MutationObserver((changes, observer) => {
        if (['loaded', 'failed'].includes(root.dataset.trace)) {
          observer.disconnect();
          resolve({ at: performance.now(), state: root.dataset.trace });
        }
      }).observe(root, { attributes: true, attributeFilter: ['data-trace'] });
    });
  });
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#trace-files')]);
  await chooser.setFiles(trace);
  return page.evaluate(async () => {
    const ready = await window.benchReady;
    if (ready.state !== 'loaded') {
      throw new Error(`the trace was not loaded: ${document.getElementById('trace-message').textContent}`);
    }
    // A long task is reported once it has ended, and its entry handed to
    // the observer in a task of its own: wait a few frames for them all.
    for (let frame = 0; frame < 3; frame++) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    window.benchTakeLongTasks();
    const start = window.benchChosenAt;
    const during = window.benchLongTasks.filter((task) => task.start + task.duration > start && task.start < ready.at);
    return {
      ms: ready.at - start, first: (await window.benchFirst) - start,
      longestTask: Math.max(0, ...during.map((task) => task.duration)),
    };
  });
}

// The floor, in the same page: reading the trace once through, chosen in a
// file input of the bench's own, and JSON.parse of each of its lines, read
// and decoded in the pieces the browser gives, as a file of any size must
// be; returns milliseconds.
async function readAndParseFloor(page, trace) {
  await page.evaluate(() => {
    if (document.getElementById('bench-file') === null) {
      const input = document.createElement('input');
      input.type = 'file';
      input.id = 'bench-file';
      input.hidden = true;
      document.body.append(input);
    }
  });
  await page.setInputFiles('#bench-file', trace);
  return page.evaluate(async () => {
    const file = document.getElementById('bench-file').files[0];
    const start = performance.now();
    const reader = file.stream().getReader();
    const decoder = new TextDecoder();
    let [parsed, rest] = [0, ''];
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      const lines = (rest + decoder.decode(chunk.value, { stream: true })).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        parsed += JSON.parse(line) === null ? 0 : 1;
      }
    }
    const ms = performance.now() - start;
    return parsed > 0 && rest === '' ? ms : -1;
  });
}

// In the page: jumps along the timeline to step number, and resolves once
// that step is on show, laid out, its lines read back first if need be.
function installJump() {
  window.benchJump = (number) => new Promise((resolve) => {
    const [title, view, timeline] = [document.getElementById('step-title'), document.querySelector('.step-view'),
      document.getElementById('timeline')];
    const shown = () => title.textContent.startsWith(`Step ${number} of`) && view.getAttribute('aria-busy') !== 'true';
    const observer = new MutationObserver(() => {
      if (shown()) {
        observer.disconnect();
        void document.getElementById('places').offsetHeight;
        resolve();
      }
    });
    observer.observe(document.querySelector('main'), { attributes: true, childList: true, subtree: true, characterData: true });
    timeline.value = String(number);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
    observer.takeRecords();
    if (shown()) {
      observer.disconnect();
      resolve();
    }
  });
}

// The milliseconds a step takes to show when its lines are at hand, from a
// key pressed, as page.js takes it, to the page laid out with the step on
// show: first, over trip steps on and back from step 201, past the list
// that a traced program fills first (from step 1 in a shorter trace); last,
// over the last trip steps back from the last and on again. Each is the
// median of rounds, each round timing its steps at once, which the timer's
// resolution in a page (0.1 ms) needs.
async function stepTimes(page, rounds, trip = 40) {
  await page.evaluate(installJump);
  return page.evaluate(async ([count, steps]) => {
    const title = document.getElementById('step-title');
    const total = Number(title.textContent.match(/ of (\d+):/)[1]);
    const at = () => Number(title.textContent.match(/^Step (\d+) of/)[1]);
    const press = (key) => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      void document.getElementById('output').getBoundingClientRect();
      void document.getElementById('places').offsetHeight;
    };
    const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
    const times = { first: [], last: [] };
    const early = total > 1000 ? 201 : 1;
    for (let round = 0; round < count; round++) {
      for (const [name, number, away, back] of [['first', early, 'ArrowRight', 'ArrowLeft'],
        ['last', total, 'ArrowLeft', 'ArrowRight']]) {
        await window.benchJump(number);
        const start = performance.now();
        for (const key of [away, back]) {
          for (let step = 0; step < steps; step++) {
            press(key);
          }
        }
        times[name].push((performance.now() - start) / (2 * steps));
        if (at() !== number) {
          throw new Error(`stepping from step ${number} and back ended on step ${at()}`);
        }
      }
    }
    return { first: median(times.first), last: median(times.last), steps: total };
  }, [rounds, trip]);
}

// The milliseconds that jumps along the timeline take to show their step,
// most of them read back from the file: to count steps spread over the
// trace, the last first, then from its first tenths on, and to the first
// last, by when, for a trace of many blocks, its lines are no longer at
// hand. Returns the jump to the first, the middle and the last, and the
// slowest of all.
async function jumpTimes(page, count = 17) {
  await page.evaluate(installJump);
  return page.evaluate(async (jumps) => {
    const title = document.getElementById('step-title');
    const total = Number(title.textContent.match(/ of (\d+):/)[1]);
    const numbers = [total, ...[...Array(jumps - 2).keys()].map((k) => Math.ceil((total * (k + 1)) / (jumps - 1))), 1];
    const times = new Map();
    for (const number of numbers) {
      const start = performance.now();
      await window.benchJump(number);
      times.set(number, performance.now() - start);
    }
    const middle = numbers[(jumps - 1) >> 1];
    return { first: times.get(1), middle: times.get(middle), last: times.get(total), slowest: Math.max(...times.values()) };
  }, count);
}

// Plays steps steps at the fastest speed from step number, and returns the
// longest time between two of them, in milliseconds: at best the speed's
// 60 ms, a step's lines read back meanwhile.
async function playGap(page, number, steps = 40) {
  await page.evaluate(installJump);
  return page.evaluate(async ([from, count]) => {
    await window.benchJump(from);
    const [title, speed, play] = ['step-title', 'speed', 'step-play'].map((id) => document.getElementById(id));
    speed.value = '60';
    const times = [];
    await new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        times.push(performance.now());
        if (times.length > count) {
          observer.disconnect();
          resolve();
        }
      });
      observer.observe(title, { childList: true, characterData: true, subtree: true });
      play.click();
    });
    play.click();
    return Math.max(...times.slice(1).map((time, k) => time - times[k]));
  }, [number, steps]);
}

// What the step times miss of their goals: any step under 16 ms, and the
// last steps within twice the time of the first.
function stepTimeProblems({ first, last }) {
  const problems = [];
  if (Math.max(first, last) >= 16) {
    problems.push(`a step takes ${Math.max(first, last).toFixed(2)} ms, 16 or more`);
  }
  if (last > 2 * first) {
    problems.push(`the last steps take ${last.toFixed(2)} ms, more than twice the first steps' ${first.toFixed(2)} ms`);
  }
  return problems;
}

module.exports = {
  openBenchPage, heldBytes, loadTrace, readAndParseFloor, stepTimes, jumpTimes, playGap, stepTimeProblems,
};
