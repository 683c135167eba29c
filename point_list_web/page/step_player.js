'use strict';
// Shows the steps of the latest command, or of a replayed trace, one at a
// time, as a timeline to step through, play and scrub: the list as the step
// left it, the line of source that made its call, what a learner must hear
// first, the calls it made, its sentence, and the library's output up to
// this step, each step's under its own line. While the learner predicts,
// stepping on to a step with a question, or showing a run's first, asks it
// first, with the list as the step's call found it, and Play waits for the
// answer; First, Last and the timeline move without asking. A run of steps
// is { count, step(index), read(index), outputs }, outputs as OutputPane
// takes them: step(index) is null while the step is not at hand, until
// read(index) resolves; a replay's count grows while its trace is read.
const StepPlayer = (() => {
  // elements.code holds the code pane's elements, elements.prediction the
  // questions'.
  function create(elements) {
    return {
      elements, code: CodePane.create(elements.code), output: OutputPane.create(elements.output),
      prediction: Prediction.create(elements.prediction), line: '', run: runOf(null), shown: null, stop: '',
      sources: SourceFiles.none(), replay: false, index: 0, playing: false, timer: null, awaited: null,
    };
  }

  // The run of one state, the list as it stands before any command, or of
  // none, which writes nothing.
  function runOf(state) {
    return {
      count: state === null ? 0 : 1,
      step: () => state,
      read: () => Promise.resolve(),
      outputs: { count: 0, stepIndex: () => 0, bytes: () => new Uint8Array(0) },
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
    setUsable(buttons.next, !atEnd(player) && !Prediction.waiting(player.prediction));
    setUsable(buttons.last, !atEnd(player));
    setUsable(buttons.play, count > 1);
    buttons.play.textContent = player.playing ? PageLanguage.text('Pause') : PageLanguage.text('Play');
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

  function showTitle(player) {
    player.elements.title.textContent = PageLanguage.text('Step %1$s of %2$s: %3$s', player.index + 1,
      player.run.count, player.line);
  }

  // What step index shows, asked or not: its title, its line of source and
  // its notes, drawn after its picture, which the code pane moves aside.
  function showPlace(player, index, step) {
    Object.assign(player, { index, shown: step });
    CodePane.show(player.code, step, player.sources);
    showTitle(player);
    showNotes(player.elements.notes, step.notes);
  }

  // Says whether a step asked for is being read (aria-busy on the steps'
  // view).
  function awaitStep(player, awaited) {
    player.awaited = awaited;
    player.elements.view.setAttribute('aria-busy', String(awaited !== null));
  }

  // Calls then(step) with step index of the run, at once when the run has it
  // at hand, or once it has read it, but not once the player has been asked
  // for another step or run since; then reads the steps on either side, so
  // that stepping on or back finds them at hand. Says so beside the trace
  // when the step cannot be shown.
  function withStep(player, index, then) {
    const awaited = { index };
    awaitStep(player, awaited);
    const failed = () => {
      if (player.awaited === awaited) {
        awaitStep(player, null);
        player.elements.message.textContent = PageLanguage.text(
          'Step %1$s could not be shown: %2$s has changed, or cannot be read, since it was chosen.', index + 1, player.line);
      }
    };
    const attempt = () => {
      if (player.awaited !== awaited) {
        return;
      }
      let step;
      try {
        step = player.run.step(index);
      } catch {
        failed();
        return;
      }
      if (step === null) {
        player.run.read(index).then(attempt, failed);
        return;
      }
      awaitStep(player, null);
      then(step);
      for (const near of [index + 1, index - 1]) {
        player.run.read(near).catch(() => {});
      }
    };
    attempt();
  }

  // The step asked for last, on show or not yet.
  function latest(player) {
    return player.awaited?.index ?? player.index;
  }

  // Shows step index, step; slide says whether it follows the one shown.
  function show(player, index, slide, step) {
    const { elements } = player;
    Prediction.dismiss(player.prediction);
    ListPicture.draw(elements.picture, step, slide);
    showPlace(player, index, step);
    showStop(player);
    showCalls(elements.calls, step.calls);
    elements.sentence.textContent = step.sentence;
    Prediction.showResult(player.prediction, index, step);
    OutputPane.show(player.output, player.run.outputs, index);
    showControls(player);
  }

  // The list as step's call found it, drawn as a step that changed nothing.
  function listBefore(step) {
    const { count, cursor, points } = step.question.before;
    return { ...step, count, cursor, points, valid: true, appendedFrom: -1, movedFrom: -1, cursorBefore: cursor };
  }

  // The line of source that made step's call, '' when its file is not at
  // hand or has no such line.
  function sourceLine(player, step) {
    const file = step.site.line > 0 ? SourceFiles.lookup(player.sources, step.site.file) : null;
    return file?.lines[step.site.line - 1] ?? '';
  }

  // Asks the question of step index before it shows the step: the list as
  // the call found it, the call's line of source, the step's notes and the
  // output so far, but neither its calls nor its sentence, which tell.
  function ask(player, index, step) {
    const { elements } = player;
    ListPicture.draw(elements.picture, listBefore(step), false);
    showPlace(player, index, step);
    elements.stop.hidden = true;
    showCalls(elements.calls, []);
    elements.sentence.textContent = PageLanguage.text('What will this step do? Answer the question to see it.');
    OutputPane.show(player.output, player.run.outputs, index - 1);
    Prediction.ask(player.prediction, index, step, sourceLine(player, step), () => {
      show(player, index, true, step);
      if (player.playing) {
        playOn(player);
      }
    });
    showControls(player);
  }

  // Shows step index, asking its question first when it has one to ask.
  function showAsking(player, index, slide, step) {
    if (Prediction.asks(player.prediction, index, step)) {
      ask(player, index, step);
    } else {
      show(player, index, slide, step);
    }
  }

  // Shows the list as it stands, before any command.
  function showState(player, state) {
    Object.assign(player, { line: '', run: runOf(state), shown: state, stop: '' });
    ListPicture.draw(player.elements.picture, state, false);
    CodePane.show(player.code, state, player.sources);
    showControls(player);
  }

  function pause(player) {
    clearTimeout(player.timer);
    player.timer = null;
    player.playing = false;
    showControls(player);
  }

  // The run of steps of a command just applied, each told in the page's
  // language when it is shown, from step index, or from the first when it
  // has no such step, under the line; sources finds the files their lines
  // are in. The picture slides only if it showed the explorer's list as the
  // command found it.
  function load(player, line, run, sources, index = 0) {
    const first = index < run.count ? index : 0;
    const slide = first === 0 && !player.replay && atEnd(player) && !Prediction.waiting(player.prediction);
    begin(player, { line, run, sources, replay: false, stop: '' });
    showAsking(player, first, slide, run.step(first));
  }

  // The run of a traced program's steps, shown from step index (the first
  // unless given) under the trace's name, as soon as it is at hand.
  function loadReplay(player, name, run, sources, index = 0) {
    begin(player, { line: name, run, sources, replay: true, stop: '', index });
    withStep(player, index, (step) => showAsking(player, index, false, step));
  }

  // A replay's steps grew: its title and controls say how many there are.
  function grow(player) {
    showTitle(player);
    showControls(player);
    showStop(player);
  }

  // Says, when stop is not '', why the replay ends before the trace does.
  function stopAt(player, stop) {
    player.stop = stop;
    if (!Prediction.waiting(player.prediction)) {
      showStop(player);
    }
  }

  // Shows the step on show again in the page's language, its question
  // waiting, verdict, score and output with it.
  function showAgain(player) {
    Prediction.showScore(player.prediction);
    if (player.line === '') {
      showState(player, player.shown);
      return;
    }
    withStep(player, player.index, (step) => {
      OutputPane.clear(player.output);
      if (Prediction.waiting(player.prediction)) {
        Prediction.dismiss(player.prediction);
        ask(player, player.index, step);
      } else {
        show(player, player.index, false, step);
        Prediction.showResult(player.prediction, player.index, step);
      }
    });
  }

  // A new run of steps, none of them answered yet.
  function begin(player, fields) {
    pause(player);
    awaitStep(player, null);
    Prediction.dismiss(player.prediction);
    Prediction.forget(player.prediction);
    Object.assign(player, fields);
    OutputPane.clear(player.output);
  }

  // Shows step index, then calls shown() if given; onward, the step after
  // the one shown, asks its question first. A step slides from the one
  // before it only on the same list, drawn as that step left it. A step
  // whose question waits is shown again, without it.
  function goTo(player, index, onward = false, shown = () => {}) {
    const within = Math.min(Math.max(index, 0), player.run.count - 1);
    if (within === player.index && !Prediction.waiting(player.prediction)) {
      awaitStep(player, null);
      shown();
      return;
    }
    withStep(player, within, (step) => {
      const waiting = Prediction.waiting(player.prediction);
      const slide = !waiting && within === player.index + 1 && step.list === player.shown.list;
      if (onward) {
        showAsking(player, within, slide, step);
      } else {
        show(player, within, slide, step);
      }
      shown();
    });
  }

  // Steps on or back from the step asked for last; on asks nothing more
  // while a question waits.
  function stepBy(player, delta) {
    if (delta > 0 && Prediction.waiting(player.prediction)) {
      return;
    }
    pause(player);
    goTo(player, latest(player) + delta, delta > 0);
  }

  function jump(player, index) {
    pause(player);
    goTo(player, index);
  }

  // Plays on after the step shown, but for a question waiting for its
  // answer, after which it plays on.
  function playOn(player) {
    if (Prediction.waiting(player.prediction)) {
      showControls(player);
    } else if (atEnd(player)) {
      pause(player);
    } else {
      player.timer = setTimeout(() => tick(player), Number(player.elements.speed.value));
    }
  }

  function tick(player) {
    player.timer = null;
    goTo(player, player.index + 1, true, () => player.playing && playOn(player));
  }

  // Plays from the step shown, or from the first when the last is shown,
  // or once the question waiting is answered.
  function togglePlay(player) {
    if (player.playing) {
      pause(player);
      return;
    }
    if (player.run.count <= 1) {
      return;
    }
    player.playing = true;
    showControls(player);
    if (atEnd(player) && !Prediction.waiting(player.prediction)) {
      goTo(player, 0, false, () => playOn(player));
    } else {
      playOn(player);
    }
  }

  // Starts predicting afresh or stops, as the checkbox says: a question
  // waiting gives way to its step.
  function setPredicting(player) {
    const waiting = Prediction.waiting(player.prediction);
    Prediction.setMode(player.prediction);
    if (waiting) {
      show(player, player.index, false, player.shown);
      if (player.playing) {
        playOn(player);
      }
    } else {
      Prediction.showResult(player.prediction, player.index, player.shown);
    }
  }

  // Answers the question waiting with the choice of a key from 1 to 4;
  // false when the key answers nothing.
  function answerKey(player, key) {
    return Prediction.chooseByKey(player.prediction, key);
  }

  return {
    create, load, loadReplay, grow, stopAt, showState, showAgain, stepBy, jump, togglePlay, pause, setPredicting,
    answerKey, lastIndex: (player) => player.run.count - 1,
  };
})();
