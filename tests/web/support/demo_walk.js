'use strict';
// Steps through the demo on the page, one Next at a time, and follows every
// list call each step shows with the list model: the call's result must be
// the model's, the list drawn after the step the model's list, and the output
// pane the report so far.
const assert = require('node:assert/strict');
const model = require('./list_model');
const { readList, readStep } = require('./page_controls');

function delivered(call, point) {
  return point === null ? `${call} -> 0` : `${call} -> 1, point = ${point}`;
}

// Applies one call the demo made to the model. walk holds the point the
// latest SetP made and the one the latest LFirst or LNext delivered; returns
// the output the call adds, where the model knows it.
function follow(walk, call, where) {
  const list = walk.list;
  const setP = call.match(/^SetP\(point, (-?\d+), (-?\d+)\)$/);
  if (call === 'ListInit(&list)') {
    model.init(list);
  } else if (setP) {
    walk.made = `(${setP[1]},${setP[2]})`;
  } else if (call === 'LInSert(&list, point)') {
    return model.insert(list, walk.made);
  } else if (call.startsWith('LCount(&list)')) {
    assert.equal(call, `LCount(&list) -> ${list.points.length}`, where);
  } else if (call.startsWith('LFirst(&list, &point)')) {
    walk.delivered = model.first(list) ?? walk.delivered;
    assert.equal(call, delivered('LFirst(&list, &point)', list.points.length === 0 ? null : walk.delivered), where);
  } else if (call.startsWith('LNext(&list, &point)')) {
    const point = model.next(list);
    walk.delivered = point ?? walk.delivered;
    assert.equal(call, delivered('LNext(&list, &point)', point), where);
  } else if (call.startsWith('LRemove(&list)')) {
    assert.equal(call, `LRemove(&list) -> ${model.remove(list) ?? 'null'}`, where);
  } else if (call === 'ShowP(point)') {
    return `${walk.delivered}\n`;
  }
  return null;
}

function usable(page, selector) {
  return page.getAttribute(selector, 'aria-disabled').then((disabled) => disabled !== 'true');
}

// Shows step 1, with First unless it is on show, then each next step with
// Next, to the last. report is the demo's whole report; returns what the
// model held after each step, with the output so far and the calls then.
async function walkDemo(page, report) {
  if (await usable(page, '#step-first')) {
    await page.click('#step-first');
  }
  const walk = { list: model.newList(), made: null, delivered: null };
  const shown = [];
  let previousOutput = '';
  for (let index = 0; ; index++) {
    const step = await readStep(page);
    const where = `${step.title} (${step.calls.join('; ')})`;
    const known = step.calls.map((call) => follow(walk, call, where)).filter((added) => added !== null);
    assert.deepEqual(await readList(page), model.shown(walk.list), where);
    assert.ok(report.startsWith(step.output), `${where}: the output so far begins the report`);
    if (known.length > 0 || !/^printf\(/.test(step.calls[0])) {
      assert.equal(step.output, previousOutput + known.join(''), where);
    }
    // What the step wrote stands under its own line, after the earlier ones.
    assert.ok(step.output.startsWith(previousOutput), where);
    const own = step.outputPieces.filter((piece) => piece.step === index + 1).map((piece) => piece.text);
    assert.deepEqual(own, step.output === previousOutput ? [] : [step.output.slice(previousOutput.length)], where);
    shown.push({ list: model.shown(walk.list), output: step.output, title: step.title, calls: step.calls });
    previousOutput = step.output;
    if (!(await usable(page, '#step-next'))) {
      return shown;
    }
    await page.click('#step-next');
  }
}

module.exports = { walkDemo };
