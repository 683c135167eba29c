'use strict';
// The questions that the core hands the page with each step, through the
// glue's JSON, and the glue's score of the answers: the demo for (3,4) in
// the page's own module, each question against what its step then did and
// the list it found.
// The calls' texts are ASCII but for printf's, which no question comes with.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');

/* global CoreBridge -- the page's script, in what page.evaluate runs */

// What the step did, in the words of the right choice of its question.
function whatTheStepDid(step) {
  const call = step.calls[0];
  if (call.startsWith('LRemove(')) {
    return step.cursor < 0 ? '-1 (before the first element)' : `slot ${step.cursor}`;
  }
  if (call.startsWith('LInSert(')) {
    return step.appendedFrom >= 0 ? `slot ${step.appendedFrom}` : 'none: the list is full';
  }
  const delivered = call.match(/ -> 1, point = (\(-?\d+,-?\d+\))$/);
  return delivered ? delivered[1] : 'nothing: it returns 0';
}

describe('the glue\'s questions', () => {
  const suite = pageSuite();

  it('come with each step of the demo that asks one, the right choice what the step did', async () => {
    const { page, problems } = await openPage(suite.browser);
    const steps = await page.evaluate(async () => {
      const module = await CoreBridge.module();
      const line = 'demo 3 4';
      const address = module._malloc(module.lengthBytesUTF8(line) + 1);
      module.stringToUTF8(line, address, module.lengthBytesUTF8(line) + 1);
      module._web_run_line(address);
      module._free(address);
      const json = [];
      for (let index = 0; index < module._web_step_count(); index++) {
        json.push(module.UTF8ToString(module._web_step_json(index)));
      }
      return json;
    }).then((json) => json.map((text) => JSON.parse(text)));
    const asking = steps.filter((step) => step.question !== undefined);
    assert.equal(asking.length, 23);
    for (const step of asking) {
      const { kind, text, choices, answer, right, wrong, reason } = step.question;
      assert.ok(['deliver', 'cursor-after-remove', 'insert-slot'].includes(kind), kind);
      assert.match(text, /^Predict: /);
      assert.equal(step.question.place, `Step ${steps.indexOf(step) + 1}, on the list, at demo_run.cpp:${step.site.line}:`);
      assert.ok(choices.length >= 2 && choices.length <= 4, text);
      assert.equal(new Set(choices).size, choices.length, text);
      assert.equal(choices[answer], whatTheStepDid(step), `${text} ${step.calls[0]}`);
      assert.equal(right, 'Right.');
      assert.equal(wrong, `Not quite: the answer is ${answer + 1}) ${choices[answer]}.`);
      assert.notEqual(reason, '');
      // The demo's one list, as the step before left it.
      const { count, cursor, points } = steps[steps.indexOf(step) - 1];
      assert.deepEqual(step.question.before, { count, cursor, points }, `${text} ${step.calls[0]}`);
    }
    const removal = asking.find((step) => step.question.kind === 'cursor-after-remove');
    assert.deepEqual(removal.question, {
      kind: 'cursor-after-remove',
      place: `Step ${steps.indexOf(removal) + 1}, on the list, at demo_run.cpp:60:`,
      text: 'Predict: where will the cursor be after LRemove?',
      choices: ['slot 3', '-1 (before the first element)', 'slot 1', 'slot 2'],
      answer: 2,
      right: 'Right.',
      wrong: 'Not quite: the answer is 3) slot 1.',
      reason: 'LRemove takes out the element under the cursor, in slot 2, and steps the cursor back one, to slot 1.',
      before: { count: 5, cursor: 2, points: [[1, 2], [2, 3], [3, 4], [4, 5], [5, 6]] },
    });
    const unasked = steps.filter((step) => step.question === undefined).map((step) => step.calls[0]);
    assert.equal(unasked.some((call) => /^L(First|Next|Remove|InSert)\(/.test(call)), false);
    assert.deepEqual(problems, []);
  });

  it('keep the score of the answers, with the kinds missed at which steps', async () => {
    const { page, problems } = await openPage(suite.browser);
    const score = await page.evaluate(async () => {
      const module = await CoreBridge.module();
      const answer = (kind, step, right) => {
        const size = module.lengthBytesUTF8(kind) + 1;
        const address = module._malloc(size);
        module.stringToUTF8(kind, address, size);
        // The right choice is the first: a wrong answer chooses the second.
        const counted = module._web_prediction_answer(address, 0, step, right ? 0 : 1);
        module._free(address);
        return counted;
      };
      const counted = [answer('insert-slot', 7, 1), answer('deliver', 22, 0),
        answer('cursor-after-remove', 41, 0), answer('deliver', 24, 1), answer('slot', 3, 0)];
      const text = [module.UTF8ToString(module._web_prediction_score()),
        module.UTF8ToString(module._web_prediction_missed())];
      module._web_prediction_reset();
      return { counted, text, reset: module.UTF8ToString(module._web_prediction_score()) };
    });
    assert.deepEqual(score, {
      counted: [1, 1, 1, 1, 0],
      text: ['Predictions: 2 of 4 right.',
        'Missed: what LFirst or LNext delivers, at step 22; where the cursor is after LRemove, at step 41.'],
      reset: 'Predictions: none answered.',
    });
    assert.deepEqual(problems, []);
  });
});
