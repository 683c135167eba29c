'use strict';
// The list picture drawing steps as the glue hands them to the page (the
// form web_explorer.h gives, which tests/web/step_json_test.cpp holds the
// glue to): a slot whose reference could not be read is drawn as such, apart
// from a null one, in the picture and its text alternative, with its key in
// the legend; the list is named as the program's call named it, beside its
// number once the program has used several; and a replayed step that made
// no call draws no list.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');

/* global ListPicture -- the page's own module, which page.evaluate reaches */

// A replayed LNext's step: its list of three slots, (1,2), null and one
// whose point could not be read, the cursor on slot 0.
const STEP = {
  calls: ['LNext(&to, &point) -> 1, point = (1,2)'], sentence: 'LNext moved the cursor to slot 0.', count: 3, cursor: 0,
  valid: true, points: [[1, 2], null, 'unreadable'], appendedFrom: -1, movedFrom: -1, cursorBefore: -1,
  site: { file: 'move.c', line: 12, function: 'main', text: '' }, number: 7, list: 0, listName: '', pointsText: '',
  notes: [],
};

// Draws the step with the page's own ListPicture into the page's picture,
// and reads back what it shows.
function draw(page, step) {
  return page.evaluate((drawn) => {
    const byId = (id) => document.getElementById(id);
    const elements = {
      region: byId('picture-region'), picture: byId('picture'), places: byId('places'), count: byId('count'),
      cursor: byId('cursor'), status: byId('status'), legend: byId('legend'), unreadableKey: byId('unreadable-key'),
      listName: byId('list-name'), operands: byId('operands'),
    };
    ListPicture.draw(elements, drawn, false);
    const shown = (element) => !element.hidden && element.getClientRects().length > 0;
    return {
      name: shown(elements.listName) ? elements.listName.textContent : '',
      nameCode: [...elements.listName.querySelectorAll('code')].map((code) => code.textContent),
      operands: shown(elements.operands) ? elements.operands.textContent : null,
      listShown: shown(elements.region) && shown(elements.status),
      legendShown: shown(elements.legend),
      unreadableKey: shown(elements.unreadableKey),
      places: [...elements.places.children].map((place) => ({
        point: place.querySelector('.slot-point').textContent,
        unreadable: place.classList.contains('unreadable'),
        border: getComputedStyle(place).borderTopStyle,
      })),
      alternative: elements.picture.getAttribute('aria-label'),
    };
  }, step);
}

describe('the list picture', () => {
  const suite = pageSuite();

  it('draws a slot whose reference could not be read apart from a null one, in words too', async () => {
    const { page, problems } = await openPage(suite.browser);
    const drawn = await draw(page, STEP);
    assert.deepEqual(drawn.places, [
      { point: 'start', unreadable: false, border: 'dashed' },
      { point: '(1,2)', unreadable: false, border: 'solid' },
      { point: 'null', unreadable: false, border: 'solid' },
      { point: 'unreadable', unreadable: true, border: 'dotted' },
    ]);
    assert.equal(drawn.alternative,
      'The list holds 3 elements: slot 0 (1,2), slot 1 null, slot 2 unreadable. The cursor is at slot 0.');
    assert.deepEqual({ legend: drawn.legendShown, key: drawn.unreadableKey }, { legend: true, key: true });
    // With every point readable, the key goes.
    const readable = await draw(page, { ...STEP, points: [[1, 2], null, [3, 3]] });
    assert.deepEqual({ legend: readable.legendShown, key: readable.unreadableKey }, { legend: true, key: false });
    assert.deepEqual(problems, []);
  });

  it('names the list as the call named it, beside its number once there are several', async () => {
    const { page, problems } = await openPage(suite.browser);
    for (const [list, listName, name, nameCode] of [[0, '', '', []], [2, '', 'List 2', []], [0, 'to', 'to', ['to']],
      [2, 'to', 'to (list 2)', ['to']], [1, '*lists[i]', '*lists[i] (list 1)', ['*lists[i]']]]) {
      const drawn = await draw(page, { ...STEP, list, listName });
      assert.deepEqual({ name: drawn.name, nameCode: drawn.nameCode }, { name, nameCode }, `${list} ${listName}`);
    }
    assert.deepEqual(problems, []);
  });

  it('draws no list for a replayed step that made no call, nor its legend', async () => {
    const { page, problems } = await openPage(suite.browser);
    const cut = {
      ...STEP, calls: [], sentence: 'the trace stops here: the program made more than 1000 calls', count: 0, cursor: -1,
      points: [], site: { file: '', line: 0, function: '', text: '' }, number: 1001,
    };
    const drawn = await draw(page, cut);
    assert.deepEqual({ name: drawn.name, operands: drawn.operands, listShown: drawn.listShown, legend: drawn.legendShown },
      { name: '', operands: 'This step made no call of the library.', listShown: false, legend: false });
    assert.deepEqual(problems, []);
  });
});
