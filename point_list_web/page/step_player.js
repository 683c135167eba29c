'use strict';
// Shows the steps of the latest command, or of a replayed trace, one at a
// time, as a timeline to step through, play and scrub: the list as the step
// left it, the line of source that made its call, what a learner must hear
// first, the calls it made, its sentence, and the library's output up to
// this step, each step's under its own line. A run of steps is { count,
// step(index), outputs }, outputs as OutputPane takes them.
const StepPlayer = (() => {
  // elements.code holds the code pane's elements.
  function create(elements) {
    return {
      elements, code: CodePane.create(elements.code), output: OutputPane.create(elements.output), line: '',
      run: runOf({ en: [] }), shown: null, stop: '', sources: SourceFiles.none(), replay: false, index: 0, timer: null,
    };
  }

  // A run of steps held in an array for each language the core speaks, by
  // language, each step with its output bytes, the same in every language;
  // a step comes in the page's language.
  function runOf(stepsByLanguage) {
    const english = stepsByLanguage.en;
    const written = english.flatMap((step, index) => (step.output.length > 0 ? [index] : []));
    return {
      count: english.length,
      step: (index) => (stepsByLanguage[PageLanguage.current()] ?? english)[index],
      outputs: { count: written.length, stepIndex: (k) => written[k], bytes: (k) => english[written[k]].output },
    };
  }

  function atEnd(player) {
    return player.index === player.run.count - 1;
  }

  function setUsable(button, usable) {
    button.setAttribute('aria-disabled', String(!usable));
  }

  function showControls(player) {
    const { buttons, timeline } = player.elements;
    const { count } = player.run;
    setUsable(buttons.first, player.index > 0);
    setUsable(buttons.previous, player.index > 0);
    setUsable(buttons.next, !atEnd(player));
    setUsable(buttons.last, !atEnd(player));
    setUsable(buttons.play, count > 1);
    buttons.play.textContent = player.timer !== null ? PageLanguage.text('Pause') : PageLanguage.text('Play');
    timeline.max = String(Math.max(count, 1));
    timeline.value = String(player.index + 1);
    timeline.disabled = count <= 1;
    timeline.setAttribute('aria-valuetext', PageLanguage.text('step %1$s of %2$s', player.index + 1, count));
  }

  function showCalls(list, calls) {
    list.replaceChildren(...calls.map((call) => {
      const item = document.createElement('li');
      item.textContent = call;
      return item;
    }));
  }

  function showNotes(notes, texts) {
    notes.replaceChildren(...texts.map((text) => {
      const note = document.createElement('p');
      note.textContent = PageLanguage.text('Note: %1$s', text);
      return note;
    }));
  }

  // Says, at the last step of a replay cut short by a bad record, why it
  // stops there.
  function showStop(player) {
    const { stop } = player.elements;
    stop.hidden = player.stop === '' || !atEnd(player);
    stop.textContent = stop.hidden ? '' : PageLanguage.text('The replay stops here: %1$s', player.stop);
  }

  // Shows step index, step; slide says whether it follows the one shown.
  function show(player, index, slide, step = player.run.step(index)) {
    const { elements } = player;
    player.index = index;
    player.shown = step;
    ListPicture.draw(elements.picture, step, slide);
    CodePane.show(player.code, step, player.sources);
    elements.title.textContent = PageLanguage.text('Step %1$s of %2$s: %3$s', index + 1, player.run.count, player.line);
    showNotes(elements.notes, step.notes);
    showStop(player);
    showCalls(elements.calls, step.calls);
    elements.sentence.textContent = step.sentence;
    OutputPane.show(player.output, player.run.outputs, index);
    showControls(player);
  }

  // Shows the list as it stands, before any command.
  function showState(player, state) {
    Object.assign(player, { line: '', run: runOf({ en: [state] }), shown: state, stop: '' });
    ListPicture.draw(player.elements.picture, state, false);
    CodePane.show(player.code, state, player.sources);
    showControls(player);
  }

  function pause(player) {
    clearTimeout(player.timer);
    player.timer = null;
    showControls(player);
  }

  // The steps of a command just applied, in each language the core speaks,
  // by language, shown from the first under the line; sources finds the
  // files their lines are in. The picture slides
  // only if it showed the explorer's list as the command found it.
  function load(player, line, stepsByLanguage, sources) {
    const slide = !player.replay && atEnd(player);
    begin(player, { line, run: runOf(stepsByLanguage), sources, replay: false, stop: '' });
    show(player, 0, slide);
  }

  // The run of a traced program's steps, shown from the first under the
  // trace's name; stop, when not '', says why the replay ends before the
  // trace does.
  function loadReplay(player, name, run, sources, stop) {
    begin(player, { line: name, run, sources, replay: true, stop });
    show(player, 0, false);
  }

  // Shows the step on show again, made again in the page's language, and
  // the output up to it with its words in that language.
  function showAgain(player) {
    if (player.line === '') {
      showState(player, player.shown);
      return;
    }
    OutputPane.clear(player.output);
    show(player, player.index, false);
  }

  function begin(player, fields) {
    pause(player);
    Object.assign(player, fields);
    OutputPane.clear(player.output);
  }

  // A step slides from the one before it only on the same list.
  function goTo(player, index) {
    const within = Math.min(Math.max(index, 0), player.run.count - 1);
    if (within !== player.index) {
      const step = player.run.step(within);
      show(player, within, within === player.index + 1 && step.list === player.shown.list, step);
    }
  }

  function stepBy(player, delta) {
    pause(player);
    goTo(player, player.index + delta);
  }

  function jump(player, index) {
    pause(player);
    goTo(player, index);
  }

  function tick(player) {
    goTo(player, player.index + 1);
    if (atEnd(player)) {
      pause(player);
    } else {
      player.timer = setTimeout(() => tick(player), Number(player.elements.speed.value));
    }
  }

  // Plays from the step shown, or from the first when the last is shown.
  function togglePlay(player) {
    if (player.timer !== null) {
      pause(player);
      return;
    }
    if (player.run.count <= 1) {
      return;
    }
    if (atEnd(player)) {
      goTo(player, 0);
    }
    player.timer = setTimeout(() => tick(player), Number(player.elements.speed.value));
    showControls(player);
  }

  return {
    create, load, loadReplay, showState, showAgain, stepBy, jump, togglePlay, pause, lastIndex: (player) => player.run.count - 1,
  };
})();
