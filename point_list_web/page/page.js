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
    view: document.querySelector('.step-view'),
    title: byId('step-title'),
    notes: byId('notes'),
    stop: byId('replay-stop'),
    message: byId('trace-message'),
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

  // The learner's run beside an exercise's, which commands and replays put
  // off show.
  const comparison = CompareView.create();

  // The demo's steps name the lines of its run, whose text the core holds.
  let demoSources = null;

  // The trace on show, whose name the file input shows; null when none is.
  let traceShown = null;

  // What the steps on show can be linked as: { demo: [x, y] }, { file, paths }
  // for a trace and its sources' paths and texts, or null.
  let linkable = null;

  // The step that the link opened last asks for of the trace chosen next,
  // from 0; 0 when it asks for none.
  let linkedStep = 0;

  // What is on show changed: it can be linked as value; what was said of a
  // link goes.
  function showLinkable(value) {
    linkable = value;
    byId('step-link').setAttribute('aria-disabled', String(value === null));
    byId('link-message').textContent = '';
  }

  // Has the file input hold the trace on show alone, so that it shows its
  // name, or nothing.
  function showTraceName() {
    const transfer = new DataTransfer();
    if (traceShown !== null) {
      transfer.items.add(traceShown);
    }
    byId('trace-files').files = transfer.files;
  }

  // The demo's target, [x, y], that the line gives or that its run drew,
  // as the call of its first step says (SetP(&target, ...) -> (x,y)); null
  // for a line that is no demo.
  function demoTarget(line, run) {
    const words = line.split(' ');
    if (words[0] !== 'demo') {
      return null;
    }
    return (words.length === 3 ? words.slice(1) : /\((\d),(\d)\)$/.exec(run.step(0).calls.at(-1)).slice(1)).map(Number);
  }

  // Applies one line and shows its steps from step index; says why when the
  // core refuses it.
  function apply(core, line, messageId, index = 0) {
    byId('back-message').textContent = '';
    byId('command-message').textContent = '';
    const result = core.runLine(line);
    if (result.outcome === 'refused') {
      byId(messageId).textContent = result.refusal;
      return false;
    }
    CompareView.close(comparison);
    StepPlayer.load(player, line, result.run, demoSources, index);
    const demo = demoTarget(line, result.run);
    showLinkable(demo && { demo });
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

  // The latest files opened, and those whose trace is on show, which is read
  // on until a later one goes on show; any other trace still loading stops.
  let opening = 0;
  let showing = 0;

  // Puts the trace on show from step index as soon as it is at hand.
  function showTrace({ trace, file, sources, paths, index }) {
    CompareView.close(comparison);
    StepPlayer.loadReplay(player, file.name, trace.show(file), sources, index);
    showLinkable({ file, paths });
    traceShown = file;
    showTraceName();
    document.documentElement.dataset.trace = 'showing';
    // Ready to play, unless the focus moved on while the trace loaded.
    if ([document.body, byId('trace-files')].includes(document.activeElement)) {
      player.elements.buttons.play.focus();
    }
  }

  // Replays the trace among the files, with the sources among them, or the
  // trace of a link ({ trace, sources }), showing how much is read, and puts
  // it on show from step index first as soon as the trace has made it, or
  // from its first step, saying so, when it makes fewer; its steps grow as
  // the rest is read. A trace found bad after some records shows the steps
  // of those; one with no step to show leaves what was on show, with the
  // core's reason beside the input, or, for a link's trace, is refused as a
  // damaged link, nothing else changed.
  async function openTrace(core, chosen, first = 0, linked = false) {
    const opened = ++opening;
    const [message, progress, root] = [byId('trace-message'), byId('trace-progress'), document.documentElement];
    const [messageBefore, stateBefore] = [message.textContent, root.dataset.trace];
    message.textContent = '';
    progress.value = 0;
    progress.hidden = false;
    root.dataset.trace = 'loading';
    const events = {
      wanted: () => opened === opening || opened === showing,
      progress(fed, total) {
        if (opened === opening) {
          progress.max = total;
          progress.value = fed;
        }
        if (opened === showing) {
          StepPlayer.grow(player);
        }
      },
      show(shown) {
        showing = opened;
        showTrace(shown);
      },
    };
    const result = linked ? await TraceLoader.openTrace(core, chosen.trace, chosen.sources, events, first)
      : await TraceLoader.open(core, chosen, events, first);
    if (result === null) {
      return;
    }
    if (opened === showing) {
      StepPlayer.stopAt(player, result.stop ?? '');
    }
    if (opened !== opening) {
      return;
    }
    progress.hidden = true;
    if (linked && opened !== showing) {
      byId('link-message').textContent = PageLanguage.text('This link is damaged, so nothing was opened from it.');
      message.textContent = messageBefore;
      if (stateBefore === undefined) {
        delete root.dataset.trace;
      } else {
        root.dataset.trace = stateBefore;
      }
      return;
    }
    message.textContent = result.error ?? '';
    if (first > 0 && result.steps <= first) {
      sayBeyond(first, result.steps, traceShown.name);
    }
    showTraceName();
    root.dataset.trace = opened === showing ? 'loaded' : 'failed';
  }

  // Says that the link's step index is beyond the steps of what it opened.
  function sayBeyond(index, steps, name) {
    byId('link-message').textContent = PageLanguage.text('The link\'s step %1$s is not among the %2$s steps of %3$s.',
      index + 1, steps, name);
  }

  // Opens the files chosen, at the step that the link opened last asks for.
  function openChosen(core, files) {
    if (files.length > 0) {
      openTrace(core, files, linkedStep);
      linkedStep = 0;
    }
  }

  // Puts a link to the step on show in the address bar and copies it.
  async function copyLink() {
    const message = byId('link-message');
    const number = player.index + 1;
    const fragment = linkable.demo ? `#demo=${linkable.demo.join()}&step=${number}`
      : await StepLink.traceFragment(linkable.file, linkable.paths, number);
    if (fragment === null) {
      message.textContent = PageLanguage.text('Too long for a link: this trace and its sources take more than 1 MB compressed.');
      return;
    }
    history.replaceState(null, '', fragment);
    try {
      await navigator.clipboard.writeText(location.href);
      message.textContent = PageLanguage.text('The link to step %1$s is in the address bar, and copied.', number);
    } catch (error) {
      message.textContent = PageLanguage.text('The link to step %1$s is in the address bar, but it could not be copied: %2$s',
        number, error.message);
    }
  }

  // Opens what the address links to, if anything: a damaged link is refused
  // with a message, and nothing else changes. A link to a step alone goes to
  // that step of the trace on show, or of the trace chosen next.
  async function openLink(core) {
    const message = byId('link-message');
    let link;
    try {
      link = StepLink.parse(location.hash);
      if (link?.trace) {
        link.files = await StepLink.unpack(link.trace);
      }
    } catch {
      message.textContent = PageLanguage.text('This link is damaged, so nothing was opened from it.');
      return;
    }
    message.textContent = '';
    if (link === null) {
      return;
    }
    const index = link.step - 1;
    if (link.demo) {
      const line = `demo ${link.demo.join(' ')}`;
      apply(core, line, 'command-message', index);
      if (index > StepPlayer.lastIndex(player)) {
        sayBeyond(index, StepPlayer.lastIndex(player) + 1, line);
      }
    } else if (link.files) {
      openTrace(core, link.files, index, true);
    } else if (traceShown !== null && index <= StepPlayer.lastIndex(player)) {
      StepPlayer.jump(player, index);
    } else {
      linkedStep = index;
    }
  }

  function wireLinks(core) {
    const button = byId('step-link');
    button.addEventListener('click', () => linkable !== null && copyLink());
    window.addEventListener('hashchange', () => openLink(core));
    openLink(core);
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
      openChosen(core, [...input.files]);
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
        openChosen(core, [...event.dataTransfer.files]);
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
    wireLinks(core);
    CompareView.wire(comparison, core);
    document.documentElement.dataset.core = 'ready';
  }, (error) => {
    byId('command-message').textContent = PageLanguage.text('The explorer\'s core did not start: %1$s', error);
    throw error;
  });
})();
