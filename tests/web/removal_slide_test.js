'use strict';
// After a removal the elements that moved down slide into their new slots,
// unless the user prefers reduced motion.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { runCommand } = require('./support/page_controls');

// Clicks remove and, in the same turn of the page's event loop, before any
// animation can end, notes which slots are animated.
function removeAndSeeSliding(page) {
  return page.evaluate(() => {
    document.querySelector('button[data-line="remove"]').click();
    return [...document.querySelectorAll('#places > li')]
      .filter((place) => place.getAnimations().length > 0)
      .map((place) => Number(place.dataset.slot));
  });
}

describe('sliding after a removal', () => {
  const suite = pageSuite();

  it('slides the elements that moved down, and only those', async () => {
    const { page, problems } = await openPage(suite.browser);
    await runCommand(page, 'fill 5');
    await runCommand(page, 'next');
    await runCommand(page, 'next');
    // before: (1,2) (2,3) (3,4) (4,5) (5,6), cursor on (2,3); after: (1,2) (3,4) (4,5) (5,6), cursor on (1,2)
    assert.deepEqual(await removeAndSeeSliding(page), [1, 2, 3]);
    // before: (1,2) (3,4) (4,5) (5,6), cursor on (1,2); after: (3,4) (4,5) (5,6), cursor before the first
    assert.deepEqual(await removeAndSeeSliding(page), [0, 1, 2]);
    // before: cursor before the first; after: the same, nothing removed
    assert.deepEqual(await removeAndSeeSliding(page), []);
    assert.deepEqual(problems, []);
  });

  it('slides nothing when the user prefers reduced motion', async () => {
    const { page, problems } = await openPage(suite.browser, { context: { reducedMotion: 'reduce' } });
    await runCommand(page, 'fill 5');
    await runCommand(page, 'next');
    // before: (1,2) .. (5,6), cursor on (1,2); after: (2,3) .. (5,6), cursor before the first
    assert.deepEqual(await removeAndSeeSliding(page), []);
    assert.equal(await page.textContent('#places > li[data-slot="0"] .slot-point'), '(2,3)');
    assert.deepEqual(problems, []);
  });
});
