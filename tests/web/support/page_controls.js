'use strict';
// Drives the page through its controls, as a user would, and reads back what
// it shows: the list as drawn and the step on show.
const assert = require('node:assert/strict');

const FORM_FIELDS = {
  insert: ['#insert-x', '#insert-y'],
  fill: ['#fill-n'],
  demo: ['#demo-x', '#demo-y'],
};

// Applies one explorer command, "insert 3 4" say, with the page's controls:
// the form's fields and its button, or the command's own button; "demo"
// alone draws the target.
async function runCommand(page, line) {
  const [command, ...args] = line.split(' ');
  if (command === 'demo' && args.length === 0) {
    await page.click('#demo-draw');
  } else if (FORM_FIELDS[command]) {
    for (const [index, selector] of FORM_FIELDS[command].entries()) {
      await page.fill(selector, args[index]);
    }
    await page.click(`#${command}-form button[type="submit"]`);
  } else {
    await page.click(`button[data-line="${command}"]`);
  }
}

// Waits until the step asked for last is on show: a replay's step whose
// lines the page reads back from the trace's file first keeps the steps'
// view busy meanwhile.
function stepShown(page) {
  return page.waitForSelector('.step-view:not([aria-busy="true"])', { state: 'attached' });
}

function cursorText(cursor) {
  return `cursor at ${cursor < 0 ? '-1, before the first element' : `slot ${cursor}`}`;
}

// The list as drawn: its count, the place of the arrow (-1 before the first
// element) and the points in slot order, "(x,y)". Checks that the drawing's
// slot numbers, its status line and its text alternative agree.
async function readList(page) {
  await stepShown(page);
  const drawn = await page.evaluate(() => ({
    count: document.getElementById('count').textContent,
    cursor: document.getElementById('cursor').textContent,
    alternative: document.getElementById('picture').getAttribute('aria-label'),
    places: [...document.querySelectorAll('#places > li')].map((place) => ({
      number: place.querySelector('.slot-number').textContent,
      point: place.querySelector('.slot-point').textContent,
      arrow: place.querySelector('.arrow').textContent,
    })),
  }));
  const [start, ...slots] = drawn.places;
  assert.deepEqual([start.number, start.point], ['-1', 'start']);
  assert.deepEqual(slots.map((slot) => slot.number), slots.map((_, index) => String(index)));
  const arrows = drawn.places.filter((place) => place.arrow === '\u25BC');
  assert.equal(arrows.length, 1, 'one cursor arrow');
  const list = { count: slots.length, cursor: Number(arrows[0].number), points: slots.map((slot) => slot.point) };
  assert.equal(drawn.count, `count ${list.count}`);
  assert.equal(drawn.cursor, cursorText(list.cursor));
  for (const point of list.points) {
    assert.ok(drawn.alternative.includes(point), `the text alternative names ${point}`);
  }
  assert.ok(drawn.alternative.endsWith(`The cursor is at ${cursorText(list.cursor).slice('cursor at '.length)}.`));
  return list;
}

// What the output pane shows: the output of each step that wrote some,
// under the line that names the step, and before them, when it leaves
// earlier steps' output out, a line that says so. Returns the output as the
// library wrote it (output), each step's part of it ({ step, text }, in
// order, in pieces), the line about what is left out ('' when none), and
// the number of the step whose line is marked as the one on show (0 for
// none). Checks that the pane's text is those lines and pieces, each piece
// on the lines after its own step's, ended by a newline if it ends in none.
async function readOutput(page) {
  await stepShown(page);
  const pane = await page.evaluate(() => {
    const output = document.getElementById('output');
    const more = output.querySelector('.output-more');
    return {
      text: output.textContent,
      more: more === null ? '' : more.textContent,
      marked: [...output.querySelectorAll('.output-step.current')].map((line) => line.textContent),
      pieces: [...output.querySelectorAll('.output-text')].map((piece) => ({
        step: Number(piece.dataset.step), text: piece.textContent,
        line: piece.previousElementSibling?.className === 'output-step' ||
          piece.previousElementSibling?.className === 'output-step current' ? piece.previousElementSibling.textContent : null,
      })),
    };
  });
  let expected = pane.more === '' ? '' : `${pane.more}\n`;
  for (const [index, piece] of pane.pieces.entries()) {
    assert.equal(piece.line, `Step ${piece.step}`, `the output of step ${piece.step} under its own line`);
    if (index > 0) {
      assert.ok(piece.step > pane.pieces[index - 1].step, `step ${piece.step}'s output after the steps before it`);
    }
    expected += `Step ${piece.step}\n${piece.text}${piece.text.endsWith('\n') ? '' : '\n'}`;
  }
  assert.equal(pane.text, expected, 'the output pane holds the lines of the steps and their output, and nothing else');
  assert.ok(pane.marked.length <= 1, 'at most one step marked as on show');
  return {
    output: pane.pieces.map((piece) => piece.text).join(''),
    pieces: pane.pieces.map(({ step, text }) => ({ step, text })),
    more: pane.more,
    marked: pane.marked.length === 0 ? 0 : Number(pane.marked[0].slice('Step '.length)),
  };
}

// The step on show: its title, its calls, its sentence and the output pane
// (readOutput's output, and its pieces as outputPieces).
async function readStep(page) {
  await stepShown(page);
  const step = await page.evaluate(() => ({
    title: document.getElementById('step-title').textContent,
    calls: [...document.querySelectorAll('#calls > li')].map((item) => item.textContent),
    sentence: document.getElementById('sentence').textContent,
  }));
  const { output, pieces } = await readOutput(page);
  return { ...step, output, outputPieces: pieces };
}

// Presses Copy link to this step; returns what the page says of it, the
// page's address then and what the clipboard holds (the page's context
// granted reading it).
async function copyLink(page) {
  await page.$eval('#link-message', (message) => { message.textContent = ''; });
  await page.click('#step-link');
  await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
  return {
    message: await page.textContent('#link-message'), url: page.url(),
    clipboard: await page.evaluate(() => navigator.clipboard.readText()),
  };
}

module.exports = { runCommand, stepShown, readList, readStep, readOutput, copyLink };
