'use strict';
// The page's only way to the explorer's core: the C interface of the
// WebAssembly module (glue/web_explorer.h), wrapped so that the rest of the
// page deals in strings, plain objects and bytes.
const CoreBridge = (() => {
  const OUTCOMES = ['blank', 'done', 'refused', 'help', 'quit'];
  const codePage949 = new TextDecoder('euc-kr');
  const utf8 = new TextDecoder('utf-8');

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

  // Calls fn with a copy of the bytes on the module's heap, and their size.
  function withBytes(module, bytes, fn) {
    const address = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, address);
    try {
      return fn(address, bytes.length);
    } finally {
      module._free(address);
    }
  }

  // A step's strings carry one character for each byte: the calls hold the
  // demo's Korean in code page 949, a site the source file's own bytes. ASCII
  // reads the same in either.
  function decoded(decoder, text) {
    if (!/[\u0080-\uFFFF]/.test(text)) {
      return text;
    }
    return decoder.decode(Uint8Array.from(text, (character) => character.charCodeAt(0)));
  }

  function readStep(module, index) {
    const step = JSON.parse(module.UTF8ToString(module._web_step_json(index)));
    step.calls = step.calls.map((call) => decoded(codePage949, call));
    step.listName = decoded(codePage949, step.listName);
    for (const field of ['file', 'function', 'text']) {
      step.site[field] = decoded(utf8, step.site[field]);
    }
    const address = module._web_step_output(index);
    step.output = module.HEAPU8.slice(address, address + module._web_step_output_size(index));
    return step;
  }

  function readSteps(module) {
    const steps = [];
    for (let index = 0; index < module._web_step_count(); index++) {
      steps.push(readStep(module, index));
    }
    return steps;
  }

  // The outcome of a piece of a trace: the steps of its records, and once
  // the trace is found bad, what is wrong, the steps of the records before
  // the bad one kept.
  function traceOutcome(module, good) {
    const steps = readSteps(module);
    return good === 1 ? { ok: true, steps } : { ok: false, steps, error: module.UTF8ToString(module._web_trace_error()) };
  }

  function wrap(module) {
    return {
      // Applies one line; returns its outcome, why it was refused and its steps.
      runLine(line) {
        const outcome = OUTCOMES[withCString(module, line, (address) => module._web_run_line(address))];
        return { outcome, refusal: module.UTF8ToString(module._web_refusal()), steps: readSteps(module) };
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

      // The text of the demo's run, whose lines its steps name.
      demoSource() {
        const address = module._web_demo_source();
        return utf8.decode(module.HEAPU8.subarray(address, address + module._web_demo_source_size()));
      },

      // A trace replayed from its first byte: feed(bytes) takes its next piece
      // and end() says it has ended; each returns the steps of the records
      // completed, and the core's reason once the trace is found bad.
      startTrace() {
        module._web_trace_begin();
        return {
          feed: (bytes) => traceOutcome(module, withBytes(module, bytes, (address, size) =>
            module._web_trace_feed(address, size))),
          end: () => traceOutcome(module, module._web_trace_end()),
        };
      },
    };
  }

  return {
    load: () => createPointListCore().then(wrap),
  };
})();
