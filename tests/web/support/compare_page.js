'use strict';
// Compares a learner's run with an exercise's on the page: the learners'
// tries of examples/exercises run traced, as the native build made them, on
// an input of their exercise; the exercise's folder and the learner's trace
// with its source chosen with the page's file inputs or dropped on them;
// and what the comparison shows read back, with the terminal's transcript
// of the same comparison (tests/compare/) to hold it to.
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { inRepository } = require('./replay_page');

const NATIVE_BUILD = path.resolve(process.env.POINT_LIST_NATIVE_BUILD ?? inRepository('build-test-gcc'));
const EXERCISES = inRepository('examples/exercises');

// The comparisons of tests/CMakeLists.txt: each learner's try on an input
// of its exercise, where it departs, or agrees.
const COMPARED = [
  { learner: 'remove_matches_skips', input: '1' },
  { learner: 'remove_matches_wrong_point', input: '2' },
  { learner: 'remove_matches_stops_early', input: '1' },
  { learner: 'remove_matches_wrong_point', input: '1' },
  { learner: 'move_points_skips', input: '1' },
  { learner: 'move_points_wrong_point', input: '1' },
  { learner: 'move_points_stops_early', input: '1' },
  { learner: 'move_points_wrong_point', input: '3' },
].map((compared) => ({ ...compared, exercise: compared.learner.replace(/_(skips|wrong_point|stops_early)$/, '') }));

// The files of the exercise's folder.
function exerciseFiles(exercise) {
  const folder = path.join(EXERCISES, exercise);
  return fs.readdirSync(folder).sort().map((name) => path.join(folder, name));
}

// Runs the learner's traced try on its input, in folder; returns the paths
// of its trace and of its source.
function learnerTrace({ learner, exercise, input }, folder) {
  const trace = path.join(folder, `${learner}.${input}.trace`);
  const program = path.join(NATIVE_BUILD, 'examples', `learner_${learner}_traced`);
  execFileSync(program, [], {
    input: fs.readFileSync(path.join(EXERCISES, exercise, `${input}.input`)),
    env: { ...process.env, POINT_LIST_TRACE: trace }, stdio: ['pipe', 'ignore', 'inherit'],
  });
  const source = fs.readdirSync(path.join(EXERCISES, 'learners')).find((name) => name.startsWith(`${learner}.`));
  return { trace, source: path.join(EXERCISES, 'learners', source) };
}

// The terminal's transcript of the comparison: its opening sentence, the
// titles of the departure's two steps, and the sentence that names the
// difference, each unwrapped ('' when the runs agree); in English or Korean.
function terminalComparison({ learner, input }, korean = false) {
  const file = korean ? inRepository(`tests/korean/compare_${learner}.${input}.steps`)
    : inRepository(`tests/compare/${learner}.${input}.steps`);
  const paragraphs = fs.readFileSync(file, 'utf8').split('\n\n').filter((paragraph) => paragraph !== '');
  const unwrapped = (paragraph) => paragraph.split('\n').join(' ');
  if (paragraphs.length === 1) {
    return { summary: unwrapped(paragraphs[0]), titles: null, difference: '' };
  }
  const titles = paragraphs[1].split('\n')[0].split(' | ').map((title) => title.trim());
  return { summary: unwrapped(paragraphs[0]), titles, difference: unwrapped(paragraphs.at(-1)) };
}

// Waits until the files just given are read, or refused: 'waiting' for the
// other run's, 'shown' or 'failed'.
async function settled(page) {
  await page.waitForSelector('html[data-compare="waiting"], html[data-compare="shown"], html[data-compare="failed"]');
  return page.evaluate(() => document.documentElement.dataset.compare);
}

async function chooseWith(page, input, files) {
  await page.evaluate(() => delete document.documentElement.dataset.compare);
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(input)]);
  await chooser.setFiles(files);
  return settled(page);
}

// Chooses the exercise's files, then its input, then the learner's trace
// and source; returns what the last of them settled as.
async function openComparison(page, compared, learner) {
  await chooseWith(page, '#exercise-files', exerciseFiles(compared.exercise));
  const index = await page.$eval('#exercise-input', (select, name) =>
    [...select.options].findIndex((option) => option.textContent.endsWith(` ${name}`)), compared.input);
  if (index !== 0) {
    await page.evaluate(() => delete document.documentElement.dataset.compare);
    await page.selectOption('#exercise-input', String(index));
    await settled(page);
  }
  return chooseWith(page, '#your-files', [learner.trace, learner.source]);
}

// Drops the files ({ name, text }) on the element, as a drag from the
// desktop would.
async function dropOn(page, selector, files) {
  await page.evaluate(() => delete document.documentElement.dataset.compare);
  await page.evaluate(({ target, chosen }) => {
    const transfer = new DataTransfer();
    for (const { name, text } of chosen) {
      transfer.items.add(new File([text], name));
    }
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.querySelector(target).dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, { target: selector, chosen: files });
  return settled(page);
}

// What the comparison shows, once both runs' steps are read back: its
// sentences, the timeline and its mark, the buttons that can be used, and
// each run's title, marked line of source and calls.
async function readComparison(page) {
  await page.waitForSelector('#compare-view:not([aria-busy="true"])', { state: 'attached' });
  return page.evaluate(() => {
    const byId = (id) => document.getElementById(id);
    const timeline = byId('compare-timeline');
    const mark = byId('compare-mark');
    const run = (name) => {
      const marked = document.querySelector(`#compare-${name}-code li[aria-current="true"]`);
      return {
        title: byId(`compare-${name}-title`).textContent,
        stepShown: !byId(`compare-${name}-step`).hidden,
        site: byId(`compare-${name}-code-site`).textContent,
        marked: marked === null ? null : Number(marked.dataset.line),
        calls: [...byId(`compare-${name}-calls`).children].map((item) => item.textContent),
      };
    };
    const usable = [...document.querySelectorAll('#compare-view .player button')]
      .filter((button) => button.getAttribute('aria-disabled') !== 'true').map((button) => button.id);
    return {
      shown: !byId('compare-view').hidden,
      summary: byId('compare-summary').textContent,
      difference: byId('compare-difference').hidden ? '' : byId('compare-difference').textContent,
      pair: Number(timeline.value),
      pairs: Number(timeline.max),
      valueText: timeline.getAttribute('aria-valuetext'),
      mark: mark.hidden ? null : {
        pair: Number(mark.dataset.pair),
        along: (() => {
          const [track, at] = [timeline.getBoundingClientRect(), mark.getBoundingClientRect()];
          return (at.left + at.width / 2 - track.left) / track.width;
        })(),
      },
      usable,
      runs: [run('expected'), run('yours')],
    };
  });
}

module.exports = { COMPARED, exerciseFiles, learnerTrace, terminalComparison, openComparison, dropOn, readComparison };
