'use strict';
// A learner's run beside an exercise's, from the traces both made of the
// same input: the exercise's from the files of its folder, chosen or dropped
// together (its task, its program's sources, its inputs and the traces its
// program made of them), one of its inputs chosen; the learner's from its
// trace and sources. The core compares them by what each did to its lists
// and had the library write, and the page shows how many changes agreed,
// the sentence that names the difference, and both runs side by side, a
// change of each at a time: each run's step with its list, its line of
// source and its calls. The timeline marks the departure, a button goes to
// it, and stepping moves both runs together. While the comparison is on
// show it takes the place of the list and the steps, and the arrow keys
// step it.
const CompareView = (() => {
  const byId = (id) => document.getElementById(id);
  const RUNS = ['expected', 'yours'];

  function runElements(run) {
    const of = (part) => byId(`compare-${run}-${part}`);
    return {
      title: of('title'),
      step: of('step'),
      picture: {
        region: of('region'), picture: of('picture'), places: of('places'), count: of('count'), cursor: of('cursor'),
        status: of('status'), legend: of('legend'), unreadableKey: of('unreadable-key'), listName: of('list-name'),
        operands: of('operands'),
      },
      code: { view: of('code-view'), layout: of('step'), site: of('code-site'), note: of('code-note'), code: of('code') },
      calls: of('calls'),
    };
  }

  function create() {
    const elements = {
      view: byId('compare-view'), layout: document.querySelector('main'), summary: byId('compare-summary'),
      difference: byId('compare-difference'), timeline: byId('compare-timeline'), mark: byId('compare-mark'),
      buttons: {
        first: byId('compare-first'), previous: byId('compare-previous'), next: byId('compare-next'),
        last: byId('compare-last'), departure: byId('compare-departure'), close: byId('compare-close'),
      },
      runs: RUNS.map(runElements),
      exerciseFiles: byId('exercise-files'), exerciseDrop: byId('exercise-drop'), task: byId('exercise-task'),
      input: byId('exercise-input'), inputText: byId('exercise-input-text'), yourFiles: byId('your-files'),
      yourDrop: byId('your-drop'), message: byId('compare-message'),
    };
    return {
      elements, core: null, exercise: null, loaded: [null, null], loading: [0, 0], comparison: null, pair: 1, drawn: null,
      codes: elements.runs.map((run) => CodePane.create(run.code)),
    };
  }

  function say(view, message) {
    view.elements.message.textContent = message;
  }

  function shown(view) {
    return view.comparison !== null && !view.elements.view.hidden;
  }

  function setUsable(button, usable) {
    button.setAttribute('aria-disabled', String(!usable));
  }

  // The change of run (0 the exercise's, 1 the learner's) at the pair shown,
  // or 0 when that run has none there.
  function changeAt(view, run) {
    const { comparison, pair } = view;
    const change = pair - (run === 0 ? comparison.expectedBehind : comparison.yoursBehind);
    const changes = run === 0 ? comparison.expected : comparison.yours;
    return change >= 1 && change <= changes.length ? change : 0;
  }

  function showCalls(list, calls) {
    list.replaceChildren(...calls.map((call) => {
      const item = document.createElement('li');
      item.textContent = call;
      return item;
    }));
  }

  // Run's change at the pair shown, { change, seq, step }, its step, that
  // of its record seq, read back from the run's trace when not at hand;
  // change 0 when the run has none there, step null when it has none or
  // its step cannot be read back; null once a later move has won.
  async function changeShown(view, run, drawn) {
    const change = changeAt(view, run);
    if (change === 0) {
      return { change, seq: 0, step: null };
    }
    const { steps } = view.loaded[run];
    const seq = (run === 0 ? view.comparison.expected : view.comparison.yours)[change - 1];
    let step = null;
    try {
      step = steps.step(seq);
      if (step === null) {
        await steps.read(seq);
        step = view.drawn === drawn ? steps.step(seq) : null;
      }
    } catch {
      step = null;
    }
    return view.drawn === drawn ? { change, seq, step } : null;
  }

  // Shows run's change: its list, its line of source and its calls.
  function showRun(view, run, { change, step }) {
    const elements = view.elements.runs[run];
    elements.step.hidden = change === 0;
    if (change === 0) {
      elements.title.textContent = run === 0 ? PageLanguage.text('The exercise makes no more changes.')
        : PageLanguage.text('Your run makes no more changes.');
      CodePane.show(view.codes[run], { site: { line: 0 } }, view.loaded[run].sources);
      return;
    }
    elements.title.textContent = run === 0
      ? PageLanguage.text('The exercise\'s change %1$s, at step %2$s', change, step.number)
      : PageLanguage.text('Your change %1$s, at step %2$s', change, step.number);
    ListPicture.draw(elements.picture, step, false);
    CodePane.show(view.codes[run], step, view.loaded[run].sources);
    showCalls(elements.calls, step.calls);
  }

  // Shows both runs' changes at the pair shown, the view busy while their
  // steps are read back, unless a later move wins meanwhile; says so when a
  // step cannot be read back. Resolves once done.
  async function showRuns(view) {
    const drawn = {};
    view.drawn = drawn;
    view.elements.view.setAttribute('aria-busy', 'true');
    const changes = await Promise.all(RUNS.map((name, run) => changeShown(view, run, drawn)));
    if (view.drawn !== drawn) {
      return;
    }
    view.elements.view.setAttribute('aria-busy', 'false');
    const failed = changes.findIndex(({ change, step }) => change > 0 && step === null);
    if (failed >= 0) {
      say(view, PageLanguage.text('Step %1$s could not be shown: %2$s has changed, or cannot be read, since it was chosen.',
        changes[failed].seq, view.loaded[failed].file.name));
      return;
    }
    changes.forEach((change, run) => showRun(view, run, change));
  }

  // The timeline at the pair shown, the departure marked on it.
  function showTimeline(view) {
    const { elements: { timeline, mark }, comparison: { pairs, departure }, pair } = view;
    timeline.max = String(Math.max(pairs, 1));
    timeline.value = String(pair);
    timeline.disabled = pairs <= 1;
    timeline.setAttribute('aria-valuetext', pair === departure
      ? PageLanguage.text('changes %1$s of %2$s: the departure', pair, pairs)
      : PageLanguage.text('changes %1$s of %2$s', pair, pairs));
    mark.hidden = departure === 0;
    mark.dataset.pair = String(departure);
    const along = pairs <= 1 ? 0 : (departure - 1) / (pairs - 1);
    mark.style.left = `calc(0.5rem + (100% - 1rem) * ${along})`;
  }

  function showControls(view) {
    const { buttons } = view.elements;
    const { pairs, departure } = view.comparison;
    setUsable(buttons.first, view.pair > 1);
    setUsable(buttons.previous, view.pair > 1);
    setUsable(buttons.next, view.pair < pairs);
    setUsable(buttons.last, view.pair < pairs);
    setUsable(buttons.departure, departure > 0 && view.pair !== departure);
  }

  // Shows the comparison at the pair shown; resolves once both runs' steps
  // are shown.
  function render(view) {
    const { elements, comparison } = view;
    elements.summary.textContent = comparison.summary;
    elements.difference.textContent = comparison.difference;
    elements.difference.hidden = !comparison.departs;
    showTimeline(view);
    showControls(view);
    return showRuns(view);
  }

  function goTo(view, pair) {
    if (!shown(view)) {
      return;
    }
    view.pair = Math.min(Math.max(pair, 1), view.comparison.pairs);
    render(view);
  }

  // Shows the comparison of the two traces read, at its departure.
  async function showComparison(view) {
    const comparison = view.core.comparison();
    view.comparison = comparison;
    view.pair = comparison.departure > 0 ? comparison.departure : 1;
    view.elements.layout.classList.add('comparing');
    view.elements.view.hidden = false;
    await render(view);
    if (view.comparison === comparison) {
      document.documentElement.dataset.compare = 'shown';
      view.elements.buttons.departure.focus();
    }
  }

  // Takes the comparison off show: the list and the steps come back.
  function close(view) {
    if (view.elements.view.hidden) {
      return;
    }
    view.drawn = null;
    view.elements.view.hidden = true;
    view.elements.layout.classList.remove('comparing');
    view.codes.forEach((code) => CodePane.show(code, { site: { line: 0 } }, SourceFiles.none()));
    delete document.documentElement.dataset.compare;
  }

  // The sources among files, as SourceFiles finds them.
  async function sourcesOf(view, files) {
    const texts = await Promise.all(files.map((file) => file.text()));
    return SourceFiles.create(files.map((file, index) => ({ path: file.webkitRelativePath || file.name, text: texts[index] })),
      view.core.printable);
  }

  // Reads run's trace with its sources, and compares once both runs are
  // read; a trace found bad is said, and nothing is compared. A trace chosen
  // for a run while another loads for it stops that one.
  async function load(view, run, file, sourceFiles) {
    const opened = ++view.loading[run];
    view.loaded[run] = null;
    view.comparison = null;
    close(view);
    document.documentElement.dataset.compare = 'loading';
    let result;
    let sources;
    try {
      [result, sources] = await Promise.all([TraceLoader.replay(view.core.startComparedTrace(run), file,
        { progress: () => {}, wanted: () => opened === view.loading[run] }), sourcesOf(view, sourceFiles)]);
    } catch (error) {
      result = { error: PageLanguage.text('The files could not be read: %1$s', error.message) };
    }
    if (result === null || opened !== view.loading[run]) {
      return;
    }
    if (result.error !== undefined) {
      say(view, result.trace === undefined ? result.error : `${file.name}: ${result.error}`);
      document.documentElement.dataset.compare = 'failed';
      return;
    }
    view.loaded[run] = { file, sources, steps: result.trace.show(file) };
    if (view.loaded.every((loaded) => loaded !== null)) {
      await showComparison(view);
    } else {
      document.documentElement.dataset.compare = 'waiting';
    }
  }

  function showTask(view) {
    const { task } = view.elements;
    const message = view.exercise?.task ?? '';
    task.hidden = message === '';
    task.textContent = message === '' ? '' : PageLanguage.text(message);
  }

  function fillInputs(view) {
    const { input } = view.elements;
    const { inputs } = view.exercise;
    input.replaceChildren(...inputs.map(({ name }, index) => {
      const option = document.createElement('option');
      option.value = String(index);
      option.textContent = PageLanguage.text('Input %1$s', name);
      return option;
    }));
    input.disabled = inputs.length === 0;
  }

  // Shows the exercise's input chosen, and reads the trace its program made
  // of it.
  async function chooseInput(view) {
    const { inputs, sources } = view.exercise;
    const { trace, input } = inputs[Number(view.elements.input.value)];
    const { inputText } = view.elements;
    inputText.hidden = input === null;
    inputText.textContent = input === null ? '' : await input.text();
    await load(view, 0, trace, sources);
  }

  async function openExercise(view, files) {
    const sorted = ExerciseFolder.sort(files);
    say(view, sorted.error ?? '');
    if (sorted.error !== undefined) {
      return;
    }
    const task = sorted.task === null ? '' : ExerciseFolder.taskMessage(await sorted.task.text());
    view.exercise = { task, inputs: sorted.inputs, sources: sorted.sources };
    showTask(view);
    fillInputs(view);
    await chooseInput(view);
  }

  async function openYours(view, files) {
    const sorted = TraceLoader.sortFiles(files);
    say(view, sorted.error ?? '');
    if (sorted.error === undefined) {
      await load(view, 1, sorted.trace, sorted.sources);
    }
  }

  // A file input and the field around it, on which its files may be dropped
  // too; the input is emptied as its dialog opens, so that choosing the
  // same files again opens them again.
  function wireFiles(input, drop, open) {
    input.addEventListener('click', () => {
      input.value = '';
    });
    input.addEventListener('change', () => input.files.length > 0 && open([...input.files]));
    drop.addEventListener('drop', (event) => {
      if (event.dataTransfer.files.length > 0) {
        event.preventDefault();
        event.stopPropagation();
        open([...event.dataTransfer.files]);
      }
    });
  }

  // While the comparison is on show, the left and right arrows step it,
  // wherever the focus is but in a field, the menu or the timeline, which
  // take those keys themselves, and the keys of the steps it stands in
  // place of do nothing.
  function wireKeys(view) {
    document.addEventListener('keydown', (event) => {
      if (!shown(view) || event.altKey || event.ctrlKey || event.metaKey ||
        event.target.closest('input, select, textarea')) {
        return;
      }
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        event.stopImmediatePropagation();
        goTo(view, view.pair + (event.key === 'ArrowRight' ? 1 : -1));
      } else if (event.key === ' ' && !event.target.closest('button')) {
        event.preventDefault();
        event.stopImmediatePropagation();
      }
    }, true);
  }

  function wireControls(view) {
    const { buttons, timeline } = view.elements;
    const actions = {
      first: () => 1,
      previous: () => view.pair - 1,
      next: () => view.pair + 1,
      last: () => view.comparison.pairs,
      departure: () => view.comparison.departure,
    };
    for (const [name, pair] of Object.entries(actions)) {
      buttons[name].addEventListener('click', () =>
        buttons[name].getAttribute('aria-disabled') !== 'true' && goTo(view, pair()));
    }
    buttons.close.addEventListener('click', () => close(view));
    timeline.addEventListener('input', () => goTo(view, Number(timeline.value)));
  }

  // Wires the view to the core: the files, the input chosen, the controls,
  // the keys, and the language, in which the comparison is told again.
  function wire(view, core) {
    view.core = core;
    const { elements } = view;
    wireFiles(elements.exerciseFiles, elements.exerciseDrop, (files) => openExercise(view, files));
    wireFiles(elements.yourFiles, elements.yourDrop, (files) => openYours(view, files));
    elements.input.addEventListener('change', () => chooseInput(view));
    wireControls(view);
    wireKeys(view);
    PageLanguage.onChange(() => {
      if (view.exercise !== null) {
        showTask(view);
        const chosen = elements.input.value;
        fillInputs(view);
        elements.input.value = chosen;
      }
      if (shown(view)) {
        view.comparison = core.comparison();
        render(view);
      }
    });
  }

  return { create, wire, close };
})();
