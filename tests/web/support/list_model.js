'use strict';
// The list as its cursor rules say it behaves, written from those rules
// alone: the elements in an array, the cursor an index, -1 before the first
// element. Points are their texts, "(x,y)".
const { FULL_LIST_LINE } = require('./expected_report');

const CAPACITY = 100;

function newList() {
  return { points: [], cursor: -1 };
}

function copyOf(list) {
  return { points: [...list.points], cursor: list.cursor };
}

// What the page draws of it.
function shown(list) {
  return { count: list.points.length, cursor: list.cursor, points: [...list.points] };
}

function init(list) {
  list.points = [];
  list.cursor = -1;
}

// Appends, cursor unchanged; a full list refuses the point and writes the
// full-list line. Returns what the library wrote.
function insert(list, point) {
  if (list.points.length >= CAPACITY) {
    return FULL_LIST_LINE;
  }
  list.points.push(point);
  return '';
}

// LFirst and LNext: the delivered point, or null when they return 0.
function first(list) {
  if (list.points.length === 0) {
    return null;
  }
  list.cursor = 0;
  return list.points[0];
}

function next(list) {
  if (list.cursor >= list.points.length - 1) {
    return null;
  }
  list.cursor += 1;
  return list.points[list.cursor];
}

// Takes out the element under the cursor, the later ones move down one and
// the cursor steps back; null, changing nothing, when it is on no element.
function remove(list) {
  if (list.cursor < 0 || list.cursor >= list.points.length) {
    return null;
  }
  const [removed] = list.points.splice(list.cursor, 1);
  list.cursor -= 1;
  return removed;
}

// fill N appends (j,j+1) for j = 1..N; returns what the library wrote.
function fill(list, n) {
  let written = '';
  for (let j = 1; j <= n; j++) {
    written += insert(list, `(${j},${j + 1})`);
  }
  return written;
}

// LFirst, then LNext until it returns 0; returns the point lines written.
function walk(list) {
  let written = '';
  for (let point = first(list); point !== null; point = next(list)) {
    written += `${point}\n`;
  }
  return written;
}

module.exports = { CAPACITY, newList, copyOf, shown, init, insert, first, next, remove, fill, walk };
