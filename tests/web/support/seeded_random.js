'use strict';
// A small generator of numbers in [0, 1) from a fixed seed (mulberry32), so
// that a random sequence is the same on every run.
function seededRandom(seed) {
  let state = seed >>> 0;
  const random = () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), state | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
  random.below = (bound) => Math.floor(random() * bound);
  random.pick = (items) => items[random.below(items.length)];
  return random;
}

module.exports = { seededRandom };
