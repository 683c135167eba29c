'use strict';
// A random sequence of the explorer's commands, applied with the page's
// controls beside the list model: after every command the page must draw the
// model's list and show the model's result and output.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readList, readStep } = require('./support/page_controls');
const { newExplorer, apply } = require('./support/explorer_model');
const { shown } = require('./support/list_model');
const { seededRandom } = require('./support/seeded_random');
const { FULL_LIST_LINE } = require('./support/expected_report');

const SEED = 20261220;
const COMMANDS = 250;

function randomCoordinate(random) {
  return random.pick([-2147483648, 2147483647, 0, -1, random.below(2001) - 1000]);
}

// Weighted so that the list grows, fills up, empties and is walked past its
// end, and back is tried on an empty history as well as a long one.
function randomLine(random) {
  const weights = [['next', 20], ['insert', 18], ['remove', 15], ['back', 12], ['first', 10],
    ['fill', 8], ['count', 6], ['walk', 6], ['init', 5]];
  let roll = random.below(100);
  const [command] = weights.find(([, weight]) => (roll -= weight) < 0);
  if (command === 'insert') {
    return `insert ${randomCoordinate(random)} ${randomCoordinate(random)}`;
  }
  if (command === 'fill') {
    return `fill ${random.pick([0, 1 + random.below(8), 40 + random.below(80)])}`;
  }
  return command;
}

// What the sequence must go through to test the rules it is for. With a
// fixed seed it goes through each on every run; a change of seed or weights
// that loses one fails the test.
const CASES = {
  'back on an empty history': (line, expected) => expected.refusal !== '',
  'back applied': (line, expected) => line === 'back' && expected.refusal === '',
  'a point refused by a full list': (line, expected) => expected.output.includes(FULL_LIST_LINE),
  'remove on no element': (line, expected) => expected.call === 'LRemove(&list) -> null',
  'remove took an element': (line, expected) => line === 'remove' && expected.call !== 'LRemove(&list) -> null',
  'next past the end': (line, expected) => expected.call === 'LNext(&list, &point) -> 0',
};

describe('exploring with the controls', () => {
  const suite = pageSuite();

  it('draws the list model and its results after every command of a random sequence, back included', async () => {
    const { page, problems } = await openPage(suite.browser);
    const explorer = newExplorer();
    const random = seededRandom(SEED);
    const unseen = new Set(Object.keys(CASES));
    for (let number = 1; number <= COMMANDS; number++) {
      const line = number <= 2 ? 'back' : randomLine(random);
      const where = `command ${number}, "${line}"`;
      const expected = apply(explorer, line);
      await runCommand(page, line);
      assert.deepEqual(await readList(page), shown(explorer.list), where);
      assert.equal(await page.textContent('#back-message'), expected.refusal, where);
      if (!expected.refusal) {
        const step = await readStep(page);
        assert.equal(step.title, `Step 1 of 1: ${line}`, where);
        if (expected.call) {
          assert.equal(step.calls[0], expected.call, where);
        }
        assert.equal(step.output, expected.output, where);
      }
      for (const name of unseen) {
        if (CASES[name](line, expected)) {
          unseen.delete(name);
        }
      }
    }
    assert.deepEqual([...unseen], [], 'cases the sequence never went through');
    assert.deepEqual(problems, []);
  });
});
