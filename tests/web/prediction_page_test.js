'use strict';
// Predict each step on the page: before each step whose call is LFirst,
// LNext, LRemove or LInSert, of the guided demo, a command or a replay, the
// page asks its question with the list as the call found it, and shows the
// step once it is answered, by a click or a key, with the verdict, the
// reason and the score; a step answered is not asked again, First, Last and
// the timeline ask nothing, and Play waits for each answer.
const { describe, it, before } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readList, readStep } = require('./support/page_controls');
const fs = require('node:fs');
const { inRepository, readRecords, chooseFiles, readShown, expectedDrawing, drawing, namedBy } =
  require('./support/replay_page');
const { ASKED_CALL, readQuestion, readVerdict, checkVerdict } = require('./support/prediction_page');

const DEMO_STEPS = 60;

function usable(page, selector) {
  return page.getAttribute(selector, 'aria-disabled').then((disabled) => disabled !== 'true');
}

function toStep(page, number) {
  return page.$eval('#timeline', (timeline, value) => {
    timeline.value = String(value);
    timeline.dispatchEvent(new Event('input', { bubbles: true }));
  }, number);
}

function demoTitle(number) {
  return `Step ${number} of ${DEMO_STEPS}: demo 3 4`;
}

// Each step of the demo for (3,4) as the page shows it without questions:
// its title, calls, sentence and output so far, and the list drawn.
async function demoSteps(page) {
  await runCommand(page, 'demo 3 4');
  const steps = [];
  for (;;) {
    const { title, calls, sentence, output } = await readStep(page);
    steps.push({ title, calls, sentence, output, list: await readList(page) });
    if (!(await usable(page, '#step-next'))) {
      return steps;
    }
    await page.click('#step-next');
  }
}

// Shows each step of the demo just run, with step(page) for each after the
// first, answering each question with answer(page, question, k), k counting
// the questions from 1, which returns the index of the choice it chose.
// Checks that the page asks exactly before the steps of the asked calls,
// showing the step's title, no call, the list as the step before left it
// and the focus on the question; that once answered each step shows as
// without questions, its verdict agreeing with what the step then did and
// the score with the answers, with the focus back on home; and that a step
// not asked shows no verdict. Returns the steps asked, by number, and the
// tally of the answers.
async function predictDemo(page, reference, { step, answer, home }) {
  const tally = { right: 0, answered: 0 };
  const asked = [];
  for (const [index, expected] of reference.entries()) {
    const where = expected.title;
    if (index > 0) {
      await step(page);
    }
    const question = await readQuestion(page);
    assert.equal(question !== null, ASKED_CALL.test(expected.calls[0]), `${where}: asked`);
    let chosen = null;
    if (question !== null) {
      asked.push(index + 1);
      const waiting = await readStep(page);
      assert.deepEqual([waiting.title, waiting.calls, waiting.output], [expected.title, [], reference[index - 1].output],
        where);
      assert.deepEqual(await readList(page), reference[index - 1].list, `${where}: the list as the call finds it`);
      assert.equal(question.focus, 'prediction', where);
      assert.match(question.text, /^Predict: /, where);
      const marked = await page.evaluate(() => {
        const item = document.querySelector('#code li.current');
        return { number: item.dataset.line, text: item.querySelector('.line-text').textContent };
      });
      assert.deepEqual([question.place, question.line],
        [`Step ${index + 1}, on the list, at demo_run.cpp:${marked.number}:`, marked.text.trim()], where);
      chosen = await answer(page, question, asked.length);
      assert.equal(await readQuestion(page), null, `${where}: answered`);
      assert.equal(await page.evaluate(() => document.activeElement.id), home, `${where}: the focus back`);
    }
    const { title, calls, sentence, output } = await readStep(page);
    const list = await readList(page);
    assert.deepEqual({ title, calls, sentence, output, list }, expected, where);
    if (question === null) {
      assert.equal((await readVerdict(page)).result, '', `${where}: no verdict`);
    } else {
      await checkVerdict(page, {
        question, chosen, calls, after: list, before: reference[index - 1].list.count, tally, where,
      });
    }
  }
  return { asked, tally };
}

// The numbers of the steps whose call is asked about.
function askedSteps(reference) {
  return reference.flatMap((step, index) => (ASKED_CALL.test(step.calls[0]) ? [index + 1] : []));
}

// Answers the question with a click on one of its choices, a different one
// each time, so that some answers are right and some wrong.
async function clickChoice(page, question, k) {
  const chosen = k % question.choices.length;
  await page.locator('#prediction-choices button').nth(chosen).click();
  return chosen;
}

async function predicting(page) {
  await page.check('#predict-mode');
}

describe('predicting each step on the page', () => {
  const suite = pageSuite({ folder: true });
  let reference;
  before(async () => {
    const { page } = await openPage(suite.browser);
    reference = await demoSteps(page);
    await page.context().close();
  });

  it('asks before each list call of the demo, answered by clicks, and keeps the score', async () => {
    const { page, problems } = await openPage(suite.browser);
    await predicting(page);
    assert.deepEqual(await readVerdict(page), { result: '', score: 'Predictions: none answered.' });
    await runCommand(page, 'demo 3 4');
    const { asked, tally } = await predictDemo(page, reference, {
      step: (shown) => shown.click('#step-next'), answer: clickChoice, home: 'step-next',
    });
    assert.deepEqual(asked, askedSteps(reference));
    assert.equal(asked.length, 23);
    assert.ok(tally.right > 0 && tally.right < tally.answered, `${tally.right} of ${tally.answered}: some of each`);
    assert.equal((await readVerdict(page)).score, `Predictions: ${tally.right} of 23 right.`);
    assert.deepEqual(problems, []);
  });

  it('asks before each list call of the demo from the keyboard alone, the focus on the question and back', async () => {
    const { page, problems } = await openPage(suite.browser);
    await page.focus('#predict-mode');
    await page.keyboard.press('Space');
    await page.focus('#demo-form button[type="submit"]');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'step-play');
    const { asked, tally } = await predictDemo(page, reference, {
      step: (shown) => shown.keyboard.press('ArrowRight'),
      answer: async (shown, question, k) => {
        // A key that names no choice, and the arrows, change nothing.
        for (const key of ['0', String(question.choices.length + 1), 'ArrowRight']) {
          await shown.keyboard.press(key);
          assert.deepEqual(await readQuestion(shown), question, key);
        }
        const chosen = (k + 1) % question.choices.length;
        if (k === 1) {
          // Tab reaches the first choice, which Enter presses.
          await shown.keyboard.press('Tab');
          assert.equal(await shown.evaluate(() => document.activeElement.textContent), question.choices[0]);
          await shown.keyboard.press('Enter');
          return 0;
        }
        await shown.keyboard.press(String(chosen + 1));
        return chosen;
      },
      home: 'step-play',
    });
    assert.deepEqual(asked, askedSteps(reference));
    assert.ok(tally.right > 0 && tally.right < tally.answered, `${tally.right} of ${tally.answered}: some of each`);
    assert.equal((await readVerdict(page)).score, `Predictions: ${tally.right} of 23 right.`);
    assert.deepEqual(problems, []);
  });

  it('asks no step twice, nor on First, Last and the timeline, and asks again a step left unanswered', async () => {
    const { page, problems } = await openPage(suite.browser);
    await predicting(page);
    await runCommand(page, 'demo 3 4');
    // Each move, then the step shown, whether a question waits, and the
    // score: slot 0, the first choice, is right for the LInSert of step 7
    // on the empty list, and wrong for that of step 10 on one element.
    const moves = [
      [() => toStep(page, 6), 6, false, 'none'],
      [() => page.click('#step-next'), 7, true, 'none'],
      [() => page.locator('#prediction-choices button').nth(0).click(), 7, false, '1 of 1'],
      [() => page.click('#step-previous'), 6, false, '1 of 1'],
      [() => page.click('#step-next'), 7, false, '1 of 1'],
      [() => page.click('#step-next'), 8, false, '1 of 1'],
      [() => page.click('#step-next'), 9, false, '1 of 1'],
      [() => page.click('#step-next'), 10, true, '1 of 1'],
      [() => page.click('#step-previous'), 9, false, '1 of 1'],
      [() => page.click('#step-next'), 10, true, '1 of 1'],
      [() => page.keyboard.press('ArrowLeft'), 9, false, '1 of 1'],
      [() => page.keyboard.press('ArrowRight'), 10, true, '1 of 1'],
      [() => page.keyboard.press('1'), 10, false, '1 of 2'],
      [() => page.keyboard.press('ArrowLeft'), 9, false, '1 of 2'],
      [() => page.keyboard.press('ArrowRight'), 10, false, '1 of 2'],
      [() => page.click('#step-first'), 1, false, '1 of 2'],
      [() => page.click('#step-last'), 60, false, '1 of 2'],
      [() => toStep(page, 13), 13, false, '1 of 2'],
      [() => page.click('#step-previous'), 12, false, '1 of 2'],
      [() => page.click('#step-next'), 13, true, '1 of 2'],
      [() => toStep(page, 13), 13, false, '1 of 2'],
    ];
    for (const [index, [move, number, waiting, score]] of moves.entries()) {
      await move();
      const where = `move ${index + 1}, to step ${number}`;
      const { title, calls } = await readStep(page);
      assert.equal(title, demoTitle(number), where);
      assert.equal(await readQuestion(page) !== null, waiting, where);
      assert.equal(calls.length === 0, waiting, where);
      const said = score === 'none' ? 'Predictions: none answered.' : `Predictions: ${score} right.`;
      assert.equal((await readVerdict(page)).score, said, where);
    }
    // An answered step shows its verdict again.
    await toStep(page, 7);
    assert.match((await readVerdict(page)).result, /^Right\. LInSert /);
    // Turned off while a question waits, the page shows the step; turned on
    // again, it starts afresh.
    await toStep(page, 12);
    await page.click('#step-next');
    assert.notEqual(await readQuestion(page), null);
    await page.uncheck('#predict-mode');
    assert.equal(await readQuestion(page), null);
    assert.equal((await readStep(page)).calls.length, 1);
    assert.deepEqual(await readVerdict(page), { result: '', score: null });
    await page.check('#predict-mode');
    assert.deepEqual(await readVerdict(page), { result: '', score: 'Predictions: none answered.' });
    assert.deepEqual(problems, []);
  });

  it('plays on to each question and waits for its answer', async () => {
    const { page, problems } = await openPage(suite.browser);
    await predicting(page);
    await runCommand(page, 'demo 3 4');
    await page.selectOption('#speed', '60');
    await page.click('#step-play');
    for (const number of [7, 10, 13]) {
      await page.waitForSelector('#prediction:not([hidden])');
      assert.equal((await readStep(page)).title, demoTitle(number));
      assert.equal(await page.textContent('#step-play'), 'Pause');
      assert.equal(await page.getAttribute('#step-next', 'aria-disabled'), 'true');
      await page.locator('#prediction-choices button').nth(0).click();
    }
    await page.waitForSelector('#prediction:not([hidden])');
    await page.click('#step-play');
    assert.equal(await page.textContent('#step-play'), 'Play');
    assert.equal((await readStep(page)).title, demoTitle(16));
    await page.locator('#prediction-choices button').nth(0).click();
    assert.equal((await readStep(page)).title, demoTitle(16));
    assert.equal(await readQuestion(page), null);
    assert.deepEqual(problems, []);
  });

  it('asks before the commands\' list calls, with the list as it stands, the focus back on the command', async () => {
    const { page, problems } = await openPage(suite.browser);
    await predicting(page);
    await runCommand(page, 'fill 3');
    assert.equal(await readQuestion(page), null);
    const tally = { right: 0, answered: 0 };
    const commands = [['first', 'Predict: what will LFirst deliver?'], ['next', 'Predict: what will LNext deliver?'],
      ['remove', 'Predict: where will the cursor be after LRemove?'], ['next', 'Predict: what will LNext deliver?'],
      ['insert 7 7', 'Predict: which slot will LInSert put (7,7) in?']];
    for (const [k, [line, text]] of commands.entries()) {
      const listBefore = await readList(page);
      await runCommand(page, line);
      const question = await readQuestion(page);
      assert.deepEqual([question?.place, question?.line, question?.text, question?.focus],
        ['Step 1, on the list:', '', text, 'prediction'], line);
      assert.deepEqual(await readList(page), listBefore, `${line}: the list as it stands`);
      const chosen = await clickChoice(page, question, k);
      const { title, calls } = await readStep(page);
      assert.equal(title, `Step 1 of 1: ${line}`);
      const after = await readList(page);
      await checkVerdict(page, { question, chosen, calls, after, before: listBefore.count, tally, where: line });
      const focused = await page.evaluate(() => document.activeElement.dataset.line ?? document.activeElement.form?.dataset.command);
      assert.equal(focused, line.split(' ')[0], `${line}: the focus back`);
    }
    assert.ok(tally.right > 0 && tally.right < tally.answered, `${tally.right} of ${tally.answered}: some of each`);
    assert.deepEqual(problems, []);
  });

  it('asks before each list call of a replay, with the list the call found, on whichever list it is', async () => {
    const { page, problems } = await openPage(suite.browser);
    await predicting(page);
    const trace = inRepository('tests/expected_traces/move_points.trace');
    assert.equal(await chooseFiles(page, [trace, inRepository('examples/move_points.cpp')]), 'loaded');
    const records = readRecords(trace);
    const source = fs.readFileSync(inRepository('examples/move_points.cpp'), 'utf8').split('\n');
    const tally = { right: 0, answered: 0 };
    let lists = 0;
    for (const [index, record] of records.entries()) {
      const where = `step ${record.seq}, ${record.call}`;
      if (index > 0) {
        await page.click('#step-next');
      }
      lists = Math.max(lists, record.list ?? 0);
      const question = await readQuestion(page);
      assert.equal(question !== null, /^(LFirst|LNext|LRemove|LInSert)$/.test(record.call), where);
      if (question === null) {
        continue;
      }
      const waiting = await readShown(page);
      assert.deepEqual(drawing(waiting), expectedDrawing({ ...record, after: record.before }, lists), where);
      assert.deepEqual([waiting.calls, waiting.marked.number], [[], record.line], where);
      const name = namedBy(record.args[0]);
      const list = lists > 1 ? `the list '${name}' (list ${record.list})` : `the list '${name}'`;
      assert.deepEqual([question.place, question.line],
        [`Step ${record.seq}, on ${list}, at ${record.file}:${record.line}:`, source[record.line - 1].trim()], where);
      const chosen = await clickChoice(page, question, index);
      const shown = await readShown(page);
      assert.deepEqual(drawing(shown), expectedDrawing(record, lists), where);
      await checkVerdict(page, {
        question, chosen, calls: shown.calls, after: record.after, before: record.before.count, tally, where,
      });
    }
    assert.equal(tally.answered, records.filter((record) => /^(LFirst|LNext|LRemove|LInSert)$/.test(record.call)).length);
    assert.ok(tally.right > 0 && tally.right < tally.answered, `${tally.right} of ${tally.answered}: some of each`);
    assert.deepEqual(problems, []);
  });
});
