'use strict';
// Shows what the library wrote up to the step on show, each step's output
// under a line that names its step, decoded from code page 949: the output
// of the latest steps that wrote any, as many as SHOWN, found by halving,
// so that a step shows as fast at the end of a long replay as at its start.
const OutputPane = (() => {
  const SHOWN = 100;
  const decoder = new TextDecoder('euc-kr');

  // element is the pane; shown says which outputs it shows, so that a step
  // that changes nothing there leaves it as it is.
  function create(element) {
    return { element, shown: '' };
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

  // The output of outputs from first up to end, each under its step's line;
  // the line of step index, the one on show, is marked.
  function parts(outputs, first, end, index) {
    const shown = [];
    if (first > 0) {
      shown.push(span('output-more', `The output of ${first} earlier step${first === 1 ? '' : 's'} is not shown.`), '\n');
    }
    let lineOpen = false;
    for (let k = first; k < end; k++) {
      const step = outputs.stepIndex(k);
      const text = decoder.decode(outputs.bytes(k));
      if (lineOpen) {
        shown.push('\n');
      }
      const output = span('output-text', text);
      output.dataset.step = String(step + 1);
      shown.push(span(step === index ? 'output-step current' : 'output-step', `Step ${step + 1}`), '\n', output);
      lineOpen = !text.endsWith('\n');
    }
    return shown;
  }

  // Shows the output written up to step index, the latest at the bottom.
  function show(pane, outputs, index) {
    const end = writtenBy(outputs, index);
    const first = Math.max(0, end - SHOWN);
    const shown = `${first} ${end} ${end > 0 && outputs.stepIndex(end - 1) === index}`;
    if (shown === pane.shown) {
      return;
    }
    pane.shown = shown;
    pane.element.replaceChildren(...parts(outputs, first, end, index));
    pane.element.scrollTop = pane.element.scrollHeight;
  }

  // Empties the pane, as before any step.
  function clear(pane) {
    pane.shown = '';
    pane.element.replaceChildren();
  }

  return { create, show, clear };
})();
