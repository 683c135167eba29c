'use strict';
// Bad input in a form's field: a message beside that field, in the core's
// words, and nothing changes, neither the list on show nor the core's list
// and history.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readList, readStep } = require('./support/page_controls');

const INT32_RANGE = 'outside -2147483648 to 2147483647';
const FORMS = {
  insert: { fields: ['#insert-x', '#insert-y'], good: ['5', '6'] },
  fill: { fields: ['#fill-n'], good: ['2'] },
  demo: { fields: ['#demo-x', '#demo-y'], good: ['3', '4'] },
};

// Each kind of bad input, in each field that can take it.
const CASES = [
  ['insert', 0, '', 'insert: missing X; usage: insert X Y'],
  ['insert', 1, '   ', 'insert: missing Y; usage: insert X Y'],
  ['insert', 0, 'abc', 'insert: X "abc" is not a decimal integer'],
  ['insert', 1, '1.5', 'insert: Y "1.5" is not a decimal integer'],
  ['insert', 0, '1 2', 'insert: X "1 2" is not a decimal integer'],
  ['insert', 0, '2147483648', `insert: X "2147483648" is ${INT32_RANGE}`],
  ['insert', 1, '-2147483649', `insert: Y "-2147483649" is ${INT32_RANGE}`],
  ['insert', 1, '99999999999999999999', `insert: Y "99999999999999999999" is ${INT32_RANGE}`],
  ['fill', 0, '', 'fill: missing N; usage: fill N'],
  ['fill', 0, 'ten', 'fill: N "ten" is not a decimal integer'],
  ['fill', 0, '-1', 'fill: N "-1" is outside 0 to 1000'],
  ['fill', 0, '1001', 'fill: N "1001" is outside 0 to 1000'],
  ['demo', 0, '0', 'demo: X "0" is outside 1 to 7'],
  ['demo', 1, '8', 'demo: Y "8" is outside 1 to 7'],
  ['demo', 0, '', 'demo: missing X; usage: demo [X Y]'],
  ['demo', 1, '3.0', 'demo: Y "3.0" is not a decimal integer'],
];

// The message shown for each field of the form, and whether it is marked
// invalid and has its message beside it.
function fieldMessages(page, fields) {
  return page.evaluate((selectors) => selectors.map((selector) => {
    const field = document.querySelector(selector);
    const message = document.getElementById(`${field.id}-message`);
    return {
      text: message.textContent,
      invalid: field.getAttribute('aria-invalid') === 'true',
      beside: field.nextElementSibling === message && field.getAttribute('aria-describedby') === message.id,
    };
  }), fields);
}

async function submit(page, command, values) {
  for (const [index, selector] of FORMS[command].fields.entries()) {
    await page.fill(selector, values[index]);
  }
  await page.click(`#${command}-form button[type="submit"]`);
}

describe('bad input in a field', () => {
  const suite = pageSuite();

  it('shows the core\'s message beside the field and changes nothing, for each kind of bad input', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'fill 3');
    await runCommand(page, 'next');
    // the list: (1,2) (2,3) (3,4), cursor on (1,2)
    const list = await readList(page);
    const step = await readStep(page);
    for (const [command, index, value, message] of CASES) {
      const where = `${command} field ${index} "${value}"`;
      const values = [...FORMS[command].good];
      values[index] = value;
      await submit(page, command, values);
      const expected = FORMS[command].fields.map((_, field) =>
        ({ text: field === index ? message : '', invalid: field === index, beside: true }));
      assert.deepEqual(await fieldMessages(page, FORMS[command].fields), expected, where);
      assert.deepEqual(await readList(page), list, where);
      assert.deepEqual(await readStep(page), step, where);
    }
    // No bad line reached the history: back undoes next, then fill, then has nothing left.
    await runCommand(page, 'back');
    assert.deepEqual(await readList(page), { count: 3, cursor: -1, points: list.points });
    await runCommand(page, 'back');
    assert.equal((await readList(page)).count, 0);
    await runCommand(page, 'back');
    assert.equal(await page.textContent('#back-message'), 'back: nothing to undo');
    assert.deepEqual(problems, []);
  });

  it('shows a message beside each bad field at once, and clears them when the input is good', async () => {
    const { page, problems } = await openPage(suite.browser);
    await submit(page, 'insert', ['x', '']);
    assert.deepEqual(await fieldMessages(page, FORMS.insert.fields), [
      { text: 'insert: X "x" is not a decimal integer', invalid: true, beside: true },
      { text: 'insert: missing Y; usage: insert X Y', invalid: true, beside: true },
    ]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'insert-x');
    assert.equal((await readList(page)).count, 0);
    await submit(page, 'insert', [' -7 ', '+8']);
    assert.deepEqual(await fieldMessages(page, FORMS.insert.fields), [
      { text: '', invalid: false, beside: true },
      { text: '', invalid: false, beside: true },
    ]);
    assert.deepEqual((await readList(page)).points, ['(-7,8)']);
    assert.deepEqual(problems, []);
  });
});
