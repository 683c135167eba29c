'use strict';
// Asks, while the learner predicts each step, the question the core gives
// with a step before the step is shown: the question and its choices as
// buttons, which the keys 1 to 4 press too; then, with the step on show,
// the verdict and the reason, and the score of the answers so far. The core
// keeps the answers and the score: a step answered is not asked again in the
// same run of steps.
const Prediction = (() => {
  const KEYS = ['1', '2', '3', '4'];

  // elements: mode (the checkbox), region (which holds where and line, what
  // the question is about, question, choices and keys, the hint of the
  // keys), result and score; home, where the focus goes after an answer when
  // it came from nowhere.
  function create(elements) {
    return { elements, score: null, waiting: null };
  }

  // score keeps the answers and their score, as the core's predictions do:
  // { reset, newRun, answer(question, step, chosen), chosen(step), score() }.
  function keepScoreIn(prediction, score) {
    prediction.score = score;
  }

  // The number of step index of a run, as the core counts the answers: a
  // replay's own, which is its place in the trace, or its place in the run.
  function numberOf(index, step) {
    return step.number > 0 ? step.number : index + 1;
  }

  function on(prediction) {
    return prediction.elements.mode.checked;
  }

  // Starts predicting afresh, the score reset, or stops; shows the score
  // only while predicting.
  function setMode(prediction) {
    const { elements } = prediction;
    prediction.score.reset();
    if (on(prediction)) {
      elements.score.textContent = prediction.score.score();
    }
    elements.score.hidden = !on(prediction);
    dismiss(prediction);
  }

  // A new run of steps, none of them answered.
  function forget(prediction) {
    prediction.score.newRun();
  }

  // Whether step index must be asked before it is shown.
  function asks(prediction, index, step) {
    return on(prediction) && step.question !== undefined && prediction.score.chosen(numberOf(index, step)) < 0;
  }

  function waiting(prediction) {
    return prediction.waiting !== null;
  }

  function choiceButton(prediction, text, chosen) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `${chosen + 1}) ${text}`;
    button.addEventListener('click', () => choose(prediction, chosen));
    return button;
  }

  // Asks the question of step index, step, under what it is about, the
  // step, its list, where its call was made and line, that line of source
  // ('' when it is not at hand), and moves the focus to it; answered(), once
  // the learner has chosen.
  function ask(prediction, index, step, line, answered) {
    const { elements } = prediction;
    const { question } = step;
    const focus = document.activeElement;
    prediction.waiting = {
      number: numberOf(index, step), question, answered,
      focus: focus === null || focus === document.body || elements.region.contains(focus) ? null : focus,
    };
    elements.where.textContent = question.place;
    elements.line.textContent = line.trim();
    elements.line.hidden = elements.line.textContent === '';
    elements.question.textContent = question.text;
    elements.choices.replaceChildren(...question.choices.map((text, chosen) => choiceButton(prediction, text, chosen)));
    elements.keys.textContent = PageLanguage.text('Choose with a button or the keys 1 to %1$s.', question.choices.length);
    elements.result.replaceChildren();
    elements.region.hidden = false;
    elements.region.focus();
  }

  // Hands the focus back where it was before the question, if it was in the
  // region.
  function giveBackFocus(prediction, where) {
    if (prediction.elements.region.contains(document.activeElement)) {
      (where !== null && where.isConnected ? where : prediction.elements.home).focus();
    }
  }

  // Takes the question away, unanswered, if one is waiting.
  function dismiss(prediction) {
    const asked = prediction.waiting;
    if (asked === null) {
      return;
    }
    prediction.waiting = null;
    giveBackFocus(prediction, asked.focus);
    prediction.elements.region.hidden = true;
  }

  // Says the score, in the language the core speaks now.
  function showScore(prediction) {
    prediction.elements.score.textContent = prediction.score.score();
  }

  // Counts choice chosen as the answer to the question waiting, and lets
  // the step show.
  function choose(prediction, chosen) {
    const asked = prediction.waiting;
    if (asked === null || chosen >= asked.question.choices.length) {
      return;
    }
    prediction.score.answer(asked.question, asked.number, chosen);
    showScore(prediction);
    dismiss(prediction);
    asked.answered();
  }

  // Presses the choice of a key from 1 to 4; false when no question waits
  // or the key chooses nothing.
  function chooseByKey(prediction, key) {
    const chosen = KEYS.indexOf(key);
    if (prediction.waiting === null || chosen < 0 || chosen >= prediction.waiting.question.choices.length) {
      return false;
    }
    choose(prediction, chosen);
    return true;
  }

  function part(className, text) {
    const span = document.createElement('span');
    span.className = className;
    span.textContent = text;
    return span;
  }

  // Shows the verdict on the answer to step index and the reason, when it
  // was answered; nothing otherwise.
  function showResult(prediction, index, step) {
    const { result } = prediction.elements;
    const chosen = prediction.score.chosen(numberOf(index, step));
    if (chosen < 0 || step.question === undefined) {
      result.replaceChildren();
      return;
    }
    const { answer, right, wrong, reason } = step.question;
    result.replaceChildren(part(chosen === answer ? 'verdict right' : 'verdict wrong', chosen === answer ? right : wrong),
      ' ', part('reason', reason));
  }

  return { create, keepScoreIn, setMode, forget, asks, waiting, ask, dismiss, chooseByKey, showResult, showScore };
})();
