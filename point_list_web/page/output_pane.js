'use strict';
// Shows what the library wrote up to the step on show, each step's output
// under a line that names its step, decoded from code page 949: the output
// of the latest steps that wrote any, as many as SHOWN, found by halving.
// Stepping on or back changes the pane by a step's output at either end, so
// that a step shows as fast at the end of a long replay as at its start.
const OutputPane = (() => {
  const SHOWN = 100;
  const decoder = new TextDecoder('euc-kr');

  // element is the pane. It shows the outputs from first up to end, one
  // element each in entries, the line of the step on show marked.
  function create(element) {
    const more = document.createElement('span');
    more.className = 'output-more-line';
    more.append(span('output-more', ''), '\n');
    return { element, more, entries: [], first: 0, end: 0, marked: null };
  }

  // How many of the outputs were written at or before step index: outputs
  // is { count, stepIndex(k), bytes(k) }, in the order of their steps.
  function writtenBy(outputs, index) {
    let low = 0;
    let high = outputs.count;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (outputs.stepIndex(middle) <= index) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }

  function span(className, text) {
    const element = document.createElement('span');
    element.className = className;
    element.textContent = text;
    return element;
  }

  // Output k under the line of its step, on lines of its own.
  function entry(outputs, k) {
    const step = String(outputs.stepIndex(k) + 1);
    const text = decoder.decode(outputs.bytes(k));
    const output = span('output-text', text);
    output.dataset.step = step;
    const element = span('output-entry', '');
    element.append(span('output-step', PageLanguage.text('Step %1$s', step)), '\n', output, text.endsWith('\n') ? '' : '\n');
    return element;
  }

  // Shows outputs from first up to end, keeping those on show that stay.
  function showRange(pane, outputs, first, end) {
    if (pane.entries.length === 0 || first >= pane.end || end <= pane.first) {
      pane.entries.forEach((element) => element.remove());
      pane.entries = [];
      pane.first = first;
      pane.end = first;
    }
    for (; pane.first < first; pane.first++) {
      pane.entries.shift().remove();
    }
    for (; pane.end > end; pane.end--) {
      pane.entries.pop().remove();
    }
    for (; pane.first > first; pane.first--) {
      const element = entry(outputs, pane.first - 1);
      pane.entries[0].before(element);
      pane.entries.unshift(element);
    }
    for (; pane.end < end; pane.end++) {
      const element = entry(outputs, pane.end);
      pane.element.append(element);
      pane.entries.push(element);
    }
  }

  // Says how many steps' output is left out before the first shown, if any.
  function showLeftOut(pane) {
    if (pane.first === 0) {
      pane.more.remove();
      return;
    }
    pane.more.firstChild.textContent = pane.first === 1 ? PageLanguage.text('The output of 1 earlier step is not shown.')
      : PageLanguage.text('The output of %1$s earlier steps is not shown.', pane.first);
    if (!pane.more.isConnected) {
      pane.element.prepend(pane.more);
    }
  }

  // Marks the line of the step on show, index, if it wrote the last output.
  function mark(pane, outputs, index) {
    const last = pane.end > 0 && outputs.stepIndex(pane.end - 1) === index ? pane.entries.at(-1).firstChild : null;
    if (last !== pane.marked) {
      pane.marked?.classList.remove('current');
      last?.classList.add('current');
      pane.marked = last;
    }
  }

  // Shows the output written up to step index, the latest at the bottom.
  function show(pane, outputs, index) {
    const end = writtenBy(outputs, index);
    const first = Math.max(0, end - SHOWN);
    if (first !== pane.first || end !== pane.end) {
      showRange(pane, outputs, first, end);
      showLeftOut(pane);
      pane.element.scrollTop = pane.element.scrollHeight;
    }
    mark(pane, outputs, index);
  }

  // Empties the pane, as before any step.
  function clear(pane) {
    pane.element.replaceChildren();
    Object.assign(pane, { entries: [], first: 0, end: 0, marked: null });
  }

  return { create, show, clear };
})();
