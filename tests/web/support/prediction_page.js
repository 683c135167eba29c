'use strict';
// Reads and answers the question that the page asks before a step while
// Predict each step is on, and works out, from the step the page then
// shows, which choice was right, to check the verdict and the score with.
const assert = require('node:assert/strict');

const ASKED_CALL = /^(LFirst|LNext|LRemove|LInSert)\(/;

// The question on show, or null when none is: what it is about and the line
// of source under it ('' when none shows), its text, its choices as their
// buttons read ("1) slot 0"), and the id of the element with the focus.
function readQuestion(page) {
  return page.evaluate(() => {
    const region = document.getElementById('prediction');
    if (region.hidden) {
      return null;
    }
    const line = document.getElementById('prediction-line');
    return {
      place: document.getElementById('prediction-where').textContent,
      line: line.hidden ? '' : line.textContent,
      text: document.getElementById('prediction-question').textContent,
      choices: [...document.querySelectorAll('#prediction-choices button')].map((button) => button.textContent),
      focus: document.activeElement.id,
    };
  });
}

// What prediction-result and prediction-score say; score is null while it
// is hidden.
function readVerdict(page) {
  return page.evaluate(() => {
    const score = document.getElementById('prediction-score');
    return { result: document.getElementById('prediction-result').textContent, score: score.hidden ? null : score.textContent };
  });
}

// The choice's text without its number.
function choiceText(choice, index) {
  const prefix = `${index + 1}) `;
  assert.ok(choice.startsWith(prefix), choice);
  return choice.slice(prefix.length);
}

// What the step did, in the words of a choice, from its call as shown and
// the list it left ({ count, cursor }), the list before it holding before
// elements.
function whatTheStepDid(call, after, before) {
  if (call.startsWith('LRemove(')) {
    return after.cursor < 0 ? '-1 (before the first element)' : `slot ${after.cursor}`;
  }
  if (call.startsWith('LInSert(')) {
    return after.count > before ? `slot ${before}` : 'none: the list is full';
  }
  const delivered = call.match(/ -> 1, point = (\(-?\d+,-?\d+\))$/);
  return delivered ? delivered[1] : 'nothing: it returns 0';
}

// Checks the verdict that the page shows on the answer chosen (its index)
// to question, the step's calls as shown and the list it left given, the
// list before it holding before elements; tally counts the answers, right
// and all, and must agree with the score shown.
async function checkVerdict(page, { question, chosen, calls, after, before, tally, where }) {
  const texts = question.choices.map(choiceText);
  const asked = calls.filter((call) => ASKED_CALL.test(call));
  assert.equal(asked.length, 1, `${where}: one asked call among ${calls.join('; ')}`);
  const did = whatTheStepDid(asked[0], after, before);
  const answer = texts.indexOf(did);
  assert.ok(answer >= 0, `${where}: ${did} is among the choices ${texts.join(', ')}`);
  assert.equal(texts.lastIndexOf(did), answer, `${where}: ${did} is a choice once`);
  tally.answered++;
  tally.right += chosen === answer ? 1 : 0;
  const verdict = await readVerdict(page);
  const expected = chosen === answer ? 'Right. ' : `Not quite: the answer is ${answer + 1}) ${did}. `;
  assert.ok(verdict.result.startsWith(expected) && verdict.result.length > expected.length,
    `${where}: ${verdict.result}`);
  assert.equal(verdict.score, `Predictions: ${tally.right} of ${tally.answered} right.`, where);
}

module.exports = { ASKED_CALL, readQuestion, readVerdict, checkVerdict };
