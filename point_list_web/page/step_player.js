'use strict';
// Shows the steps of the latest command, or of a replayed trace, one at a
// time, as a timeline to step through, play and scrub: the list as the step
// left it, the line of source that made its call, what a learner must hear
// first, the calls it made, its sentence, and the library's output from the
// first step to this one, decoded from code page 949.
const StepPlayer = (() => {
  const decoder = new TextDecoder('euc-kr');

  // elements.code holds the code pane's elements.
  function create(elements) {
    return {
      elements, code: CodePane.create(elements.code), line: '', steps: [], sources: SourceFiles.none(),
      replay: false, index: 0, timer: null,
    };
  }

  function atEnd(player) {
    return player.index === player.steps.length - 1;
  }

  function outputUpTo(player, index) {
    const chunks = player.steps.slice(0, index + 1).map((step) => step.output);
    const bytes = new Uint8Array(chunks.reduce((total, chunk) => total + chunk.length, 0));
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return decoder.decode(bytes);
  }

  function setUsable(button, usable) {
    button.setAttribute('aria-disabled', String(!usable));
  }

  function showControls(player) {
    const { buttons, timeline } = player.elements;
    const count = player.steps.length;
    setUsable(buttons.first, player.index > 0);
    setUsable(buttons.previous, player.index > 0);
    setUsable(buttons.next, !atEnd(player));
    setUsable(buttons.last, !atEnd(player));
    setUsable(buttons.play, count > 1);
    buttons.play.textContent = player.timer !== null ? 'Pause' : 'Play';
    timeline.max = String(Math.max(count, 1));
    timeline.value = String(player.index + 1);
    timeline.disabled = count <= 1;
    timeline.setAttribute('aria-valuetext', `step ${player.index + 1} of ${count}`);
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
      note.textContent = `Note: ${text}`;
      return note;
    }));
  }

  // Shows step index; slide says whether the step follows the one shown.
  function show(player, index, slide) {
    const { elements } = player;
    const step = player.steps[index];
    player.index = index;
    ListPicture.draw(elements.picture, step, slide);
    CodePane.show(player.code, step, player.sources);
    elements.title.textContent = `Step ${index + 1} of ${player.steps.length}: ${player.line}`;
    showNotes(elements.notes, step.notes);
    showCalls(elements.calls, step.calls);
    elements.sentence.textContent = step.sentence;
    elements.output.textContent = outputUpTo(player, index);
    elements.output.scrollTop = elements.output.scrollHeight;
    showControls(player);
  }

  // Shows the list as it stands, before any command.
  function showState(player, state) {
    player.line = '';
    player.steps = [state];
    ListPicture.draw(player.elements.picture, state, false);
    CodePane.show(player.code, state, player.sources);
    showControls(player);
  }

  function pause(player) {
    clearTimeout(player.timer);
    player.timer = null;
    showControls(player);
  }

  // The steps of a command just applied, or of a traced program's run
  // (replay), shown from the first under the line or the trace's name;
  // sources finds the files their lines are in. The picture slides only if
  // it showed the explorer's list as a command found it.
  function load(player, line, steps, sources, replay = false) {
    const slide = !replay && !player.replay && atEnd(player);
    pause(player);
    Object.assign(player, { line, steps, sources, replay });
    show(player, 0, slide);
  }

  // A step slides from the one before it only on the same list.
  function goTo(player, index) {
    const within = Math.min(Math.max(index, 0), player.steps.length - 1);
    if (within !== player.index) {
      const follows = within === player.index + 1 && player.steps[within].list === player.steps[player.index].list;
      show(player, within, follows);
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
    if (player.steps.length <= 1) {
      return;
    }
    if (atEnd(player)) {
      goTo(player, 0);
    }
    player.timer = setTimeout(() => tick(player), Number(player.elements.speed.value));
    showControls(player);
  }

  return { create, load, showState, stepBy, jump, togglePlay, pause, lastIndex: (player) => player.steps.length - 1 };
})();
