'use strict';
// Wires the page's controls to the core: each control becomes one line of
// the explorer's commands, a trace chosen or dropped on the page is replayed,
// and the player shows the steps the core reports.
(() => {
  const byId = (id) => document.getElementById(id);

  const player = StepPlayer.create({
    picture: {
      region: byId('picture-region'), picture: byId('picture'), places: byId('places'), count: byId('count'),
      cursor: byId('cursor'), status: byId('status'), legend: byId('legend'), unreadableKey: byId('unreadable-key'),
      listName: byId('list-name'), operands: byId('operands'),
    },
    code: {
      view: byId('code-view'), layout: document.querySelector('main'), site: byId('code-site'),
      note: byId('code-note'), code: byId('code'),
    },
    title: byId('step-title'),
    notes: byId('notes'),
    stop: byId('replay-stop'),
    calls: byId('calls'),
    sentence: byId('sentence'),
    output: byId('output'),
    timeline: byId('timeline'),
    speed: byId('speed'),
    prediction: {
      mode: byId('predict-mode'), region: byId('prediction'), where: byId('prediction-where'),
      line: byId('prediction-line'), question: byId('prediction-question'),
      choices: byId('prediction-choices'), keys: byId('prediction-keys'), result: byId('prediction-result'),
      score: byId('prediction-score'), home: byId('step-next'),
    },
    buttons: {
      first: byId('step-first'),
      previous: byId('step-previous'),
      play: byId('step-play'),
      next: byId('step-next'),
      last: byId('step-last'),
    },
  });

  // The demo's steps name the lines of its run, whose text the core holds.
  let demoSources = null;

  // The trace on show, whose name the file input shows; null when none is.
  let traceShown = null;

  // Has the file input hold the trace on show alone, so that it shows its
  // name, or nothing.
  function showTraceName() {
    const transfer = new DataTransfer();
    if (traceShown !== null) {
      transfer.items.add(traceShown);
    }
    byId('trace-files').files = transfer.files;
  }

  // Applies one line and shows its steps; says why when the core refuses it.
  function apply(core, line, messageId) {
    byId('back-message').textContent = '';
    byId('command-message').textContent = '';
    const result = core.runLine(line);
    if (result.outcome === 'refused') {
      byId(messageId).textContent = result.refusal;
      return false;
    }
    StepPlayer.load(player, line, result.run, demoSources);
    traceShown = null;
    showTraceName();
    return true;
  }

  // Checks each field of a form with the core, showing each one's message
  // beside it; returns the words of the line, or null when one is wrong.
  function checkedWords(core, form) {
    const command = form.dataset.command;
    const fields = [...form.querySelectorAll('input')];
    const messages = fields.map((field, index) => core.checkArgument(command, index, field.value.trim()));
    fields.forEach((field, index) => {
      byId(`${field.id}-message`).textContent = messages[index];
      field.setAttribute('aria-invalid', String(messages[index] !== ''));
    });
    const firstWrong = messages.findIndex((message) => message !== '');
    if (firstWrong >= 0) {
      fields[firstWrong].focus();
      return null;
    }
    return [command, ...fields.map((field) => field.value.trim())];
  }

  function wireForms(core) {
    for (const form of document.querySelectorAll('form.command-form')) {
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        const words = checkedWords(core, form);
        if (words !== null && apply(core, words.join(' '), 'command-message') && words[0] === 'demo') {
          player.elements.buttons.play.focus();
        }
      });
    }
    byId('demo-draw').addEventListener('click', () => {
      if (apply(core, 'demo', 'command-message')) {
        player.elements.buttons.play.focus();
      }
    });
  }

  function wireCommands(core) {
    for (const button of document.querySelectorAll('button[data-line]')) {
      const line = button.dataset.line;
      button.addEventListener('click', () => apply(core, line, line === 'back' ? 'back-message' : 'command-message'));
    }
  }

  function usable(button) {
    return button.getAttribute('aria-disabled') !== 'true';
  }

  function wirePlayer() {
    const { buttons, timeline } = player.elements;
    const actions = {
      first: () => StepPlayer.jump(player, 0),
      previous: () => StepPlayer.stepBy(player, -1),
      play: () => StepPlayer.togglePlay(player),
      next: () => StepPlayer.stepBy(player, 1),
      last: () => StepPlayer.jump(player, StepPlayer.lastIndex(player)),
    };
    for (const [name, action] of Object.entries(actions)) {
      buttons[name].addEventListener('click', () => usable(buttons[name]) && action());
    }
    timeline.addEventListener('input', () => StepPlayer.jump(player, Number(timeline.value) - 1));
  }

  // The score of the answers is the core's; the checkbox starts predicting
  // afresh, or stops.
  function wirePredictions(core) {
    Prediction.keepScoreIn(player.prediction, core.predictions);
    const mode = player.elements.prediction.mode;
    mode.addEventListener('change', () => StepPlayer.setPredicting(player));
    StepPlayer.setPredicting(player);
  }

  // Left and right arrows step, space plays and pauses, and 1 to 4 answer
  // a question, wherever the focus is, but in a field, the speed menu, the
  // timeline or the checkbox, which take those keys themselves, and space
  // on a button presses the button.
  function wireKeys() {
    document.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey || event.target.closest('input, select, textarea')) {
        return;
      }
      if (StepPlayer.answerKey(player, event.key)) {
        event.preventDefault();
      } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        StepPlayer.stepBy(player, event.key === 'ArrowRight' ? 1 : -1);
      } else if (event.key === ' ' && !event.target.closest('button')) {
        event.preventDefault();
        StepPlayer.togglePlay(player);
      }
    });
  }

  // The latest files opened; an earlier trace still loading stops.
  let opening = 0;

  // Replays the trace among the files, with the sources among them, showing
  // how much is read. A trace found bad after some records shows the steps
  // of those; one with no step to show leaves what was on show. Either way
  // the core's reason stands beside the input.
  async function openTrace(core, files) {
    if (files.length === 0) {
      return;
    }
    const opened = ++opening;
    const [message, progress, root] = [byId('trace-message'), byId('trace-progress'), document.documentElement];
    message.textContent = '';
    progress.value = 0;
    progress.hidden = false;
    root.dataset.trace = 'loading';
    const result = await TraceLoader.open(core, files, (fed, total) => {
      progress.max = total;
      progress.value = fed;
    }, () => opened === opening);
    if (result === null) {
      return;
    }
    progress.hidden = true;
    message.textContent = result.error ?? '';
    if (result.run === undefined) {
      showTraceName();
      root.dataset.trace = 'failed';
      return;
    }
    StepPlayer.loadReplay(player, result.file.name, result.run, result.sources, result.stop ?? '');
    traceShown = result.file;
    showTraceName();
    root.dataset.trace = 'loaded';
    // Ready to play, unless the focus moved on while the trace loaded.
    if ([document.body, byId('trace-files')].includes(document.activeElement)) {
      player.elements.buttons.play.focus();
    }
  }

  // The file input, and files dropped anywhere on the page. The input is
  // emptied as its dialog opens, so that choosing the same files again
  // opens them again, and shows the trace on show again if none is chosen.
  function wireTraces(core) {
    const input = byId('trace-files');
    input.addEventListener('click', () => {
      input.value = '';
    });
    input.addEventListener('cancel', showTraceName);
    input.addEventListener('change', () => {
      if (input.files.length === 0) {
        showTraceName();
        return;
      }
      openTrace(core, [...input.files]);
    });
    document.addEventListener('dragover', (event) => {
      if (event.dataTransfer.types.includes('Files')) {
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      }
    });
    document.addEventListener('drop', (event) => {
      if (event.dataTransfer.files.length > 0) {
        event.preventDefault();
        openTrace(core, [...event.dataTransfer.files]);
      }
    });
  }

  // The core holds the catalogue of the page's other language from the
  // start and speaks the page's language, and the step on show is shown
  // again in each language the page switches to.
  function wireLanguage(core) {
    const other = PageLanguage.translated();
    if (other !== null) {
      core.speak(other, PAGE_CATALOGUES[other]);
    }
    core.speak(PageLanguage.current(), PageLanguage.catalogue());
    PageLanguage.onChange((language) => {
      core.speak(language, PageLanguage.catalogue());
      StepPlayer.showAgain(player);
    });
  }

  PageLanguage.start();
  CoreBridge.load().then((core) => {
    wireLanguage(core);
    demoSources = SourceFiles.create([{ path: 'src/demo_run.cpp', text: core.demoSource() }], core.printable);
    StepPlayer.showState(player, core.listState());
    wireForms(core);
    wireCommands(core);
    wirePlayer();
    wirePredictions(core);
    wireKeys();
    wireTraces(core);
    document.documentElement.dataset.core = 'ready';
  }, (error) => {
    byId('command-message').textContent = PageLanguage.text('The explorer\'s core did not start: %1$s', error);
    throw error;
  });
})();
