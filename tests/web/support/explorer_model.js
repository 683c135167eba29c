'use strict';
// The explorer's commands applied to the list model, with back, which
// restores the list as it was before the latest command not yet undone
// (every command but back counts, count included). The core keeps the latest
// 1000 such commands; no test makes as many.
const model = require('./list_model');

function newExplorer() {
  return { list: model.newList(), history: [] };
}

function delivered(call, point) {
  return point === null ? `${call} -> 0` : `${call} -> 1, point = ${point}`;
}

// Applies the command to the list; returns its first call with its result,
// for the commands whose result it shows, and what the library wrote.
function applyToList(list, command, args) {
  switch (command) {
    case 'init':
      model.init(list);
      return { output: '' };
    case 'insert':
      return { output: model.insert(list, `(${args[0]},${args[1]})`) };
    case 'count':
      return { call: `LCount(&list) -> ${list.points.length}`, output: '' };
    case 'first':
      return { call: delivered('LFirst(&list, &point)', model.first(list)), output: '' };
    case 'next':
      return { call: delivered('LNext(&list, &point)', model.next(list)), output: '' };
    case 'remove':
      return { call: `LRemove(&list) -> ${model.remove(list) ?? 'null'}`, output: '' };
    case 'fill':
      return { output: model.fill(list, Number(args[0])) };
    case 'walk':
      return { output: model.walk(list) };
    default:
      throw new Error(`no such command: ${command}`);
  }
}

// Applies one command line, "insert 3 4" say. Returns what the page must
// show besides the list: the refusal ('' if none), the first call and its
// result where there is one, and the library's output.
function apply(explorer, line) {
  const [command, ...args] = line.split(' ');
  if (command === 'back') {
    if (explorer.history.length === 0) {
      return { refusal: 'back: nothing to undo', output: '' };
    }
    explorer.list = explorer.history.pop();
    return { refusal: '', output: '' };
  }
  explorer.history.push(model.copyOf(explorer.list));
  return { refusal: '', ...applyToList(explorer.list, command, args) };
}

module.exports = { newExplorer, apply };
