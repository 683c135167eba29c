'use strict';
// The page's only way to the explorer's core: the C interface of the
// WebAssembly module (glue/web_explorer.h), wrapped so that the rest of the
// page deals in strings, plain objects and bytes.
const CoreBridge = (() => {
  const OUTCOMES = ['blank', 'done', 'refused', 'help', 'quit'];
  const decoder = new TextDecoder('euc-kr');

  // Calls fn with the text as a C string on the module's heap.
  function withCString(module, text, fn) {
    const size = module.lengthBytesUTF8(text) + 1;
    const address = module._malloc(size);
    module.stringToUTF8(text, address, size);
    try {
      return fn(address);
    } finally {
      module._free(address);
    }
  }

  // A step's strings carry one character for each byte, and the calls hold
  // the demo's Korean in code page 949: back to bytes, then decoded.
  function decodedCall(call) {
    return decoder.decode(Uint8Array.from(call, (character) => character.charCodeAt(0)));
  }

  function readStep(module, index) {
    const step = JSON.parse(module.UTF8ToString(module._web_step_json(index)));
    step.calls = step.calls.map(decodedCall);
    const address = module._web_step_output(index);
    step.output = module.HEAPU8.slice(address, address + module._web_step_output_size(index));
    return step;
  }

  function wrap(module) {
    return {
      // Applies one line; returns its outcome, why it was refused and its steps.
      runLine(line) {
        const outcome = OUTCOMES[withCString(module, line, (address) => module._web_run_line(address))];
        const steps = [];
        for (let index = 0; index < module._web_step_count(); index++) {
          steps.push(readStep(module, index));
        }
        return { outcome, refusal: module.UTF8ToString(module._web_refusal()), steps };
      },

      // The list as it stands, in the form of a step with nothing to show but it.
      listState() {
        const state = JSON.parse(module.UTF8ToString(module._web_list_json()));
        state.output = new Uint8Array(0);
        return state;
      },

      // What is wrong with a command's argument typed alone; '' when nothing.
      checkArgument(command, index, word) {
        return withCString(module, command, (commandAddress) =>
          withCString(module, word, (wordAddress) =>
            module.UTF8ToString(module._web_check_argument(commandAddress, index, wordAddress))));
      },
    };
  }

  return {
    load: () => createPointListCore().then(wrap),
  };
})();
