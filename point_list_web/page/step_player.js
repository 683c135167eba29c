'use strict';
// Shows the steps of the latest command, or of a replayed trace, one at a
// time, as a timeline to step through, play and scrub: the list as the step
// left it, the line of source that made its call, what a learner must hear
// first, the calls it made, its sentence, and the library's output up to
// this step, each step's under its own line. While the learner predicts,
// stepping on to a step with a question, or showing a run's first, asks it
// first, with the list as the step's call found it, and Play waits for the
// answer; First, Last and the timeline move without asking. A run of steps
// is { count, step(index), outputs }, outputs as OutputPane takes them.
const StepPlayer = (() => {
  // elements.code holds the code pane's elements, elements.prediction the
  // questions'.
  function create(elements) {
    return {
      elements, code: CodePane.create(elements.code), output: OutputPane.create(elements.output),
      prediction: Prediction.create(elements.prediction), line: '', run: runOf(null), shown: null, stop: '',
      sources: SourceFiles.none(), replay: false, index: 0, playing: false, timer: null,
    };
  }

  // The run of one state, the list as it stands before any command, or of
  // none, which writes nothing.
  function runOf(state) {
    return {
      count: state === null ? 0 : 1,
      step: () => state,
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

  // What step index shows, asked or not: its title, its line of source and
  // its notes, drawn after its picture, which the code pane moves aside.
  function showPlace(player, index, step) {
    const { elements } = player;
    Object.assign(player, { index, shown: step });
    CodePane.show(player.code, step, player.sources);
    elements.title.textContent = PageLanguage.text('Step %1$s of %2$s: %3$s', index + 1, player.run.count, player.line);
    showNotes(elements.notes, step.notes);
  }

  // Shows step index, step; slide says whether it follows the one shown.
  function show(player, index, slide, step = player.run.step(index)) {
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
  // language when it is shown, from the first under the line; sources finds
  // the files their lines are in. The picture slides only if it showed the
  // explorer's list as the command found it.
  function load(player, line, run, sources) {
    const slide = !player.replay && atEnd(player) && !Prediction.waiting(player.prediction);
    begin(player, { line, run, sources, replay: false, stop: '' });
    showAsking(player, 0, slide, player.run.step(0));
  }

  // The run of a traced program's steps, shown from the first under the
  // trace's name; stop, when not '', says why the replay ends before the
  // trace does.
  function loadReplay(player, name, run, sources, stop) {
    begin(player, { line: name, run, sources, replay: true, stop });
    showAsking(player, 0, false, run.step(0));
  }

  // Shows the step on show again in the page's language, its question
  // waiting, verdict, score and output with it.
  function showAgain(player) {
    Prediction.showScore(player.prediction);
    if (player.line === '') {
      showState(player, player.shown);
      return;
    }
    const step = player.run.step(player.index);
    OutputPane.clear(player.output);
    if (Prediction.waiting(player.prediction)) {
      Prediction.dismiss(player.prediction);
      ask(player, player.index, step);
    } else {
      show(player, player.index, false, step);
      Prediction.showResult(player.prediction, player.index, step);
    }
  }

  // A new run of steps, none of them answered yet.
  function begin(player, fields) {
    pause(player);
    Prediction.dismiss(player.prediction);
    Prediction.forget(player.prediction);
    Object.assign(player, fields);
    OutputPane.clear(player.output);
  }

  // Shows step index; onward, the step after the one shown, asks its
  // question first. A step slides from the one before it only on the same
  // list, drawn as that step left it. A step whose question waits is shown
  // again, without it.
  function goTo(player, index, onward = false) {
    const within = Math.min(Math.max(index, 0), player.run.count - 1);
    const waiting = Prediction.waiting(player.prediction);
    if (within === player.index && !waiting) {
      return;
    }
    const step = player.run.step(within);
    const slide = !waiting && within === player.index + 1 && step.list === player.shown.list;
    if (onward) {
      showAsking(player, within, slide, step);
    } else {
      show(player, within, slide, step);
    }
  }

  // Steps on or back; on asks nothing more while a question waits.
  function stepBy(player, delta) {
    if (delta > 0 && Prediction.waiting(player.prediction)) {
      return;
    }
    pause(player);
    goTo(player, player.index + delta, delta > 0);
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
    goTo(player, player.index + 1, true);
    playOn(player);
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
    if (atEnd(player) && !Prediction.waiting(player.prediction)) {
      goTo(player, 0);
    }
    playOn(player);
    showControls(player);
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
    create, load, loadReplay, showState, showAgain, stepBy, jump, togglePlay, pause, setPredicting, answerKey,
    lastIndex: (player) => player.run.count - 1,
  };
})();
