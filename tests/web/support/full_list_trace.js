'use strict';
// A trace of a program that fills a list to 100, changes a point the list
// refers to behind the library's back, and walks the list, trying to append
// a 101st point on the way: written here, record by record, in the format's
// first version, with the states the list library leaves, so that a test
// knows each step's list, notes and output.
const { TRACE_HEADER_LINE_V1 } = require('./replay_page');

const FILE = 'fill_to_100.c';
const CAPACITY = 100;

function stateJson({ count, cursor, points }) {
  return `{"count": ${count}, "cursor": ${cursor}, "points": [${points.map(([x, y]) => `[${x}, ${y}]`).join(', ')}]}`;
}

// The records, as lines of JSON, and what the test needs to know of them:
// the step of each kind of record, by number.
function fullListTrace() {
  const lines = [TRACE_HEADER_LINE_V1];
  const record = (line, call, fields) =>
    lines.push(`{"seq": ${lines.length}, "file": "${FILE}", "line": ${line}, "function": "main", "call": "${call}"${fields}}`);
  let list = { count: 0, cursor: -1, points: [] };
  record(8, 'ListInit', `, "list": 1, "after": ${stateJson(list)}`);
  for (let i = 0; i < CAPACITY; i++) {
    const after = { count: i + 1, cursor: -1, points: [...list.points, [i, i + 1]] };
    record(10, 'LInSert', `, "list": 1, "point": [${i}, ${i + 1}], "before": ${stateJson(list)}, "after": ${stateJson(after)}`);
    list = after;
  }
  // The program writes into the point of slot 42 between two calls.
  list = { ...list, points: list.points.map((point, slot) => (slot === 42 ? [7, 7] : point)) };
  const changed = lines.length;
  const first = { ...list, cursor: 0 };
  record(13, 'LFirst', `, "list": 1, "point": [0, 1], "result": 1, "before": ${stateJson(list)}, "after": ${stateJson(first)}`);
  const refused = lines.length;
  record(14, 'LInSert', `, "list": 1, "point": [5, 5], "before": ${stateJson(first)}, "after": ${stateJson(first)}`);
  const walked = lines.length;
  const next = { ...first, cursor: 1 };
  record(15, 'LNext', `, "list": 1, "point": [1, 2], "result": 1, "before": ${stateJson(first)}, "after": ${stateJson(next)}`);
  return { text: `${lines.join('\n')}\n`, records: lines.length - 1, changed, refused, walked };
}

module.exports = { fullListTrace, FILE };
