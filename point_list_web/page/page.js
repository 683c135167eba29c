'use strict';
// Wires the page's controls to the core: each control becomes one line of
// the explorer's commands, and the player shows the steps the core reports.
(() => {
  const byId = (id) => document.getElementById(id);

  const player = StepPlayer.create({
    picture: { picture: byId('picture'), places: byId('places'), count: byId('count'), cursor: byId('cursor') },
    title: byId('step-title'),
    calls: byId('calls'),
    sentence: byId('sentence'),
    output: byId('output'),
    timeline: byId('timeline'),
    speed: byId('speed'),
    buttons: {
      first: byId('step-first'),
      previous: byId('step-previous'),
      play: byId('step-play'),
      next: byId('step-next'),
      last: byId('step-last'),
    },
  });

  // Applies one line and shows its steps; says why when the core refuses it.
  function apply(core, line, messageId) {
    byId('back-message').textContent = '';
    byId('command-message').textContent = '';
    const result = core.runLine(line);
    if (result.outcome === 'refused') {
      byId(messageId).textContent = result.refusal;
      return false;
    }
    StepPlayer.load(player, line, result.steps);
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

  // Left and right arrows step and space plays and pauses, wherever the
  // focus is, but in a field, the speed menu or the timeline, which take
  // those keys themselves, and space on a button presses the button.
  function wireKeys() {
    document.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey || event.target.closest('input, select, textarea')) {
        return;
      }
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        StepPlayer.stepBy(player, event.key === 'ArrowRight' ? 1 : -1);
      } else if (event.key === ' ' && !event.target.closest('button')) {
        event.preventDefault();
        StepPlayer.togglePlay(player);
      }
    });
  }

  CoreBridge.load().then((core) => {
    StepPlayer.showState(player, core.listState());
    wireForms(core);
    wireCommands(core);
    wirePlayer();
    wireKeys();
    document.documentElement.dataset.core = 'ready';
  }, (error) => {
    byId('command-message').textContent = `The explorer's core did not start: ${error}`;
    throw error;
  });
})();
