'use strict';
// The page's only way to the explorer's core: the C interface of the
// WebAssembly module (glue/web_explorer.h), wrapped so that the rest of the
// page deals in strings, plain objects and bytes.
const CoreBridge = (() => {
  const OUTCOMES = ['blank', 'done', 'refused', 'help', 'quit'];
  const ENGLISH = 'en';
  const utf8 = new TextDecoder('utf-8');
  const toUtf8 = new TextEncoder();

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

  // A step's strings carry one character for each byte of their UTF-8.
  function inUtf8(text) {
    if (!/[\u0080-\uFFFF]/.test(text)) {
      return text;
    }
    return utf8.decode(Uint8Array.from(text, (character) => character.charCodeAt(0)));
  }

  // A step from its JSON, its strings decoded. The core's line for the calls
  // a long step left out goes among the calls, where they were made.
  function parseStep(json) {
    const step = JSON.parse(json);
    const { site, question, leftOut } = step;
    step.calls = step.calls.map(inUtf8);
    if (leftOut !== undefined) {
      step.calls.splice(leftOut.at, 0, inUtf8(leftOut.text));
    }
    step.listName = inUtf8(step.listName);
    step.notes = step.notes.map(inUtf8);
    const texts = [[step, ['sentence', 'pointsText']], [site, ['file', 'function', 'text']]];
    if (question !== undefined) {
      texts.push([question, ['text', 'right', 'wrong', 'reason']]);
      question.choices = question.choices.map(inUtf8);
    }
    for (const [holder, fields] of texts) {
      fields.forEach((field) => { holder[field] = inUtf8(holder[field]); });
    }
    return step;
  }

  // What the library wrote during step index of the latest line.
  function stepOutput(module, index) {
    const address = module._web_step_output(index);
    return module.HEAPU8.slice(address, address + module._web_step_output_size(index));
  }

  // The steps of the latest line as a run of steps, each told by the core in
  // the language it speaks when it is asked for, with its output; every
  // step is at hand.
  function lineRun(module) {
    const count = module._web_step_count();
    const written = [...Array(count).keys()].filter((index) => module._web_step_output_size(index) > 0);
    return {
      count,
      step(index) {
        const step = parseStep(module.UTF8ToString(module._web_step_json(index)));
        step.output = stepOutput(module, index);
        return step;
      },
      read: () => Promise.resolve(),
      outputs: { count: written.length, stepIndex: (k) => written[k], bytes: (k) => stepOutput(module, written[k]) },
    };
  }

  // The lines a step is made again from, [offset, size] each, from the
  // glue's answer at address: how many, then each one's offset and size.
  function linesAt(module, address) {
    const at = address >> 3;
    return [...Array(module.HEAPF64[at]).keys()].map((k) => [module.HEAPF64[at + 1 + 2 * k], module.HEAPF64[at + 2 + 2 * k]]);
  }

  // Steps that the core makes again from the lines of the trace's file that
  // each needs, through the glue's lines(key), hold(offset, address, size)
  // and json(key), key naming the step: step(key) is null until read(key)
  // has its lines at hand, and throws when they are no longer the trace's.
  function stepsFromFile(module, file, glue) {
    const bytes = TraceFile.create(file);
    return {
      step(key) {
        const needed = glue.lines(key);
        if (!TraceFile.atHand(bytes, needed)) {
          return null;
        }
        for (const line of needed) {
          withBytes(module, TraceFile.bytesOf(bytes, line), (address, size) => glue.hold(line[0], address, size));
        }
        const json = module.UTF8ToString(glue.json(key));
        if (json === '') {
          throw new Error(`${file.name}: a step could not be made again`);
        }
        return parseStep(json);
      },
      read: (key) => TraceFile.read(bytes, glue.lines(key)),
    };
  }

  // The trace of the slot, on show, as a run of steps that grows as the
  // trace is fed, each step(index) made again from the file as
  // stepsFromFile makes it. Its outputs are views of the core's buffer of
  // them.
  function traceRun(module, slot, file) {
    const end = (k) => (k < 0 ? 0 : module.HEAP32[(module._web_trace_output_ends() >> 2) + k]);
    const output = (k) => module._web_trace_output() + end(k);
    return {
      get count() {
        return module._web_trace_steps(slot);
      },
      ...stepsFromFile(module, file, {
        lines: (index) => linesAt(module, module._web_trace_step_lines(index)),
        hold: (offset, address, size) => module._web_trace_hold_line(offset, address, size),
        json: (index) => module._web_trace_step_json(index),
      }),
      outputs: {
        get count() {
          return module._web_trace_output_count();
        },
        stepIndex: (k) => module.HEAP32[(module._web_trace_output_steps() >> 2) + k],
        bytes: (k) => module.HEAPU8.subarray(output(k - 1), output(k)),
      },
    };
  }

  // The core speaks English or the language of the catalogue handed last.
  function wrap(module) {
    let translated = null; // the language of the catalogue handed over, if any

    return {
      // Has the core speak the language, with its catalogue ({} for
      // English); the catalogue stays while it speaks English.
      speak(language, catalogue) {
        if (language !== ENGLISH && language !== translated) {
          module._web_translations_clear();
          for (const [message, translation] of Object.entries(catalogue)) {
            withCString(module, message, (messageAddress) => withCString(module, translation, (address) =>
              module._web_translation_add(messageAddress, address)));
          }
          translated = language;
        }
        module._web_translations_use(language === ENGLISH ? 0 : 1);
      },

      // Applies one line; returns its outcome, why it was refused, and its
      // run of steps, each told in the language the core speaks when it is
      // shown.
      runLine(line) {
        const outcome = OUTCOMES[withCString(module, line, (address) => module._web_run_line(address))];
        return { outcome, refusal: module.UTF8ToString(module._web_refusal()), run: lineRun(module) };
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

      // A line of source or a file's name as the page shows it: its
      // controls as the terminal shows them, "\x1B", its tabs kept.
      printable(text) {
        return withBytes(module, toUtf8.encode(text), (address, size) =>
          module.UTF8ToString(module._web_printable(address, size)));
      },

      // The text of the demo's run, whose lines its steps name.
      demoSource() {
        const address = module._web_demo_source();
        return utf8.decode(module.HEAPU8.subarray(address, address + module._web_demo_source_size()));
      },

      // The predictions, which the core keeps: reset() forgets every
      // answer; newRun() starts a run of steps, none of them asked;
      // answer(question, step, chosen) counts chosen, a choice's index, as
      // the answer to the question asked before step number step, true, or
      // false for a kind of no question, counting nothing; chosen(step) is
      // the choice made before step in this run, or -1; score() is
      // "Predictions: R of N right."; missed() is '' or the kinds missed at
      // which steps.
      predictions: {
        reset: () => module._web_prediction_reset(),
        newRun: () => module._web_prediction_new_run(),
        answer: (question, step, chosen) => withCString(module, question.kind, (address) =>
          module._web_prediction_answer(address, question.answer, step, chosen)) === 1,
        chosen: (step) => module._web_prediction_chosen(step),
        score: () => module.UTF8ToString(module._web_prediction_score()),
        missed: () => module.UTF8ToString(module._web_prediction_missed()),
      },

      // A trace replayed from its first byte, while the one on show stays:
      // feed(bytes) takes its next piece and end() says that it has ended,
      // each true, or false once the trace is found bad, which error() then
      // says why; steps() is how many steps its records have made. show(file)
      // puts it on show, file the trace's, from which the page reads back
      // what the core makes its steps from, and returns its run of steps,
      // which grows as the trace is fed on.
      startTrace() {
        const slot = module._web_trace_begin();
        return {
          feed: (bytes) => withBytes(module, bytes, (address, size) => module._web_trace_feed(slot, address, size)) === 1,
          end: () => module._web_trace_end(slot) === 1,
          error: () => module.UTF8ToString(module._web_trace_error(slot)),
          steps: () => module._web_trace_steps(slot),
          show(file) {
            module._web_trace_show(slot);
            return traceRun(module, slot, file);
          },
        };
      },

      // One side of a comparison, 0 the exercise's and 1 the learner's, its
      // trace read from its first byte: feed, end and error as startTrace's;
      // show(file), file the trace's, returns its steps, step(seq) and
      // read(seq) for the record seq as stepsFromFile has them.
      startComparedTrace(side) {
        module._web_compare_begin(side);
        return {
          feed: (bytes) => withBytes(module, bytes, (address, size) => module._web_compare_feed(side, address, size)) === 1,
          end: () => module._web_compare_end(side) === 1,
          error: () => module.UTF8ToString(module._web_compare_error(side)),
          show: (file) => stepsFromFile(module, file, {
            lines: (seq) => linesAt(module, module._web_compare_step_lines(side, seq)),
            hold: (offset, address, size) => module._web_compare_hold_line(side, offset, address, size),
            json: (seq) => module._web_compare_step_json(side, seq),
          }),
        };
      },

      // The comparison of the two sides' traces (glue/web_compare.h), told
      // in the language the core speaks.
      comparison() {
        const comparison = JSON.parse(module.UTF8ToString(module._web_compare_json()));
        comparison.summary = inUtf8(comparison.summary);
        comparison.difference = inUtf8(comparison.difference);
        return comparison;
      },
    };
  }

  // The core's WebAssembly, from the gzip in base64 that the build embeds
  // in the page (point_list_wasm.js).
  function wasmBytes() {
    const packed = Uint8Array.from(atob(POINT_LIST_WASM), (character) => character.charCodeAt(0));
    return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
  }

  // The core's module, its WebAssembly instantiated from wasmBytes.
  function makeModule() {
    return new Promise((resolve, reject) => {
      createPointListCore({
        instantiateWasm(imports, receive) {
          wasmBytes().then((bytes) => WebAssembly.instantiate(bytes, imports))
            .then((made) => receive(made.instance), reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }

  // load() gives the page's way to the core; module() the bare module,
  // for a test of the glue's own interface.
  return {
    load: () => makeModule().then(wrap),
    module: makeModule,
  };
})();
