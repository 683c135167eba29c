'use strict';
// A full list: a 101st point is refused with the library's full-list line
// and the count stays at 100, and all 100 slots stay readable on the page.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand, readList, readStep } = require('./support/page_controls');
const { FULL_LIST_LINE } = require('./support/expected_report');

// Where each place's box and its point's text sit, and the page's widths.
function layout(page) {
  return page.evaluate(() => ({
    pageWidth: document.documentElement.scrollWidth,
    viewportWidth: window.innerWidth,
    places: [...document.querySelectorAll('#places > li')].map((place) => {
      const point = place.querySelector('.slot-point');
      const box = place.getBoundingClientRect();
      const text = point.getBoundingClientRect();
      return {
        box: { left: box.left, right: box.right, top: box.top, bottom: box.bottom },
        textInside: text.left >= box.left && text.right <= box.right && text.top >= box.top && text.bottom <= box.bottom,
        clipped: point.scrollWidth > point.clientWidth,
        textHeight: text.height,
        fontPixels: parseFloat(getComputedStyle(point).fontSize),
      };
    }),
  }));
}

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

describe('a full list', () => {
  const suite = pageSuite();

  it('refuses a 101st point with the full-list line and keeps the count at 100', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'fill 100');
    const full = await readList(page);
    assert.equal(full.count, 100);
    await runCommand(page, 'insert 7 8');
    // before: (1,2) .. (100,101), cursor -1; after: the same, and the line written
    assert.deepEqual(await readList(page), full);
    const step = await readStep(page);
    assert.equal(step.output, FULL_LIST_LINE);
    assert.equal(step.output, '저장 공간 초과\n');
    assert.match(step.sentence, /^LInSert refused \(7,8\)/);
    await runCommand(page, 'fill 3');
    assert.equal((await readStep(page)).output, FULL_LIST_LINE.repeat(3));
    assert.deepEqual(await readList(page), full);
    assert.deepEqual(problems, []);
  });

  it('keeps all 100 slots readable, the widest points included', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'fill 90');
    for (let i = 0; i < 10; i++) {
      await runCommand(page, 'insert -2147483648 -2147483648');
    }
    assert.equal((await readList(page)).count, 100);
    const { pageWidth, viewportWidth, places } = await layout(page);
    assert.ok(pageWidth <= viewportWidth, 'no sideways scrolling');
    const lineHeight = places[0].textHeight;  // "start", one line
    places.forEach((place, index) => {
      assert.ok(place.textInside && !place.clipped, `place ${index - 1} shows its whole point`);
      assert.ok(place.textHeight <= 2 * lineHeight, `place ${index - 1} takes at most two lines`);
      assert.ok(place.fontPixels >= 12, `place ${index - 1} is at least 12 px`);
      places.slice(0, index).forEach((other, otherIndex) =>
        assert.ok(!overlap(place.box, other.box), `places ${otherIndex - 1} and ${index - 1} overlap`));
    });
    assert.deepEqual(problems, []);
  });
});
