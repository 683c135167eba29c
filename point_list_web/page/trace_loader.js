'use strict';
// Opens a traced program's run from the files chosen in the page: the trace
// and any of the program's source files. The core reads and replays the
// trace, which is read once from start to end and fed in pieces as it comes,
// with a turn of the page's event loop between them, so that the page
// answers input while a long trace loads: the trace goes on show as soon as
// it has made the step to show first, and its steps grow as the rest is
// read, up to its end or a bad record, with the core's reason why the trace
// is bad. The page keeps none of the trace's bytes: the core's steps are
// made again from the file (TraceFile).
const TraceLoader = (() => {
  const PIECE_BYTES = 64 * 1024;
  // A turn of the event loop through a message to the page itself, which,
  // unlike a timer, the browser does not hold back to 4 ms or more.
  const turns = new MessageChannel();
  const waiting = [];
  turns.port1.onmessage = () => waiting.shift()();

  // The trace among the files: the one whose name ends in .trace, or the
  // only file chosen; the others are sources. { trace, sources } or { error }.
  function sortFiles(files) {
    const traces = files.filter((file) => file.name.endsWith('.trace'));
    if (traces.length > 1) {
      const names = traces.map((file) => file.name).join(', ');
      return { error: PageLanguage.text('More than one trace (%1$s): open one at a time.', names) };
    }
    if (traces.length === 0 && files.length > 1) {
      return { error: PageLanguage.text('None of these files is named NAME.trace: choose the program\'s trace with its sources.') };
    }
    const trace = traces[0] ?? files[0];
    return { trace, sources: files.filter((file) => file !== trace) };
  }

  function nextTurn() {
    return new Promise((resolve) => {
      waiting.push(resolve);
      turns.port2.postMessage(null);
    });
  }

  // Reads the file from start to end as the browser delivers it and feeds it
  // to the trace, started from its first byte in the core (feed, end, error
  // and steps as the core's startTrace gives them), a piece at a time,
  // telling events.progress(fed, total) after each piece, and, when show is
  // given, show(trace, index) once the trace has made step index first, or
  // at its end, with index 0, when it has made fewer steps. Returns { trace,
  // shown }, with error once the trace is found bad, or null as soon as
  // events.wanted() says that the trace is no longer wanted, after any wait,
  // before it feeds the core again (which a newer trace may then hold);
  // throws what reading the file throws.
  async function replay(trace, file, events, show = null, first = 0) {
    const reader = file.stream().getReader();
    let [fed, shown] = [0, false];
    const fedAll = (good, ended = !good) => {
      const steps = show === null ? 0 : trace.steps();
      if (!shown && (steps > first || (ended && steps > 0))) {
        shown = true;
        show(trace, steps > first ? first : 0);
      }
      return good ? { trace, shown } : { trace, shown, error: trace.error() };
    };
    try {
      for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
        for (let at = 0; at < chunk.value.length; at += PIECE_BYTES) {
          if (!events.wanted()) {
            return null;
          }
          const piece = chunk.value.subarray(at, at + PIECE_BYTES);
          fed += piece.length;
          if (fed > file.size) {
            throw new Error(PageLanguage.text('the trace changed while it was read'));
          }
          const good = trace.feed(piece);
          events.progress(fed, file.size);
          const done = fedAll(good);
          if (!good) {
            return done;
          }
          await nextTurn();
        }
      }
    } finally {
      reader.cancel();
    }
    if (!events.wanted()) {
      return null;
    }
    if (fed < file.size) {
      throw new Error(PageLanguage.text('the trace changed while it was read'));
    }
    return fedAll(trace.end(), true);
  }

  // Opens the trace, a File, with its sources, [{ path, text }], and calls
  // events.show({ trace, file, sources, paths, index }) as soon as the trace
  // has made step index first, or at its end with index 0 when it has made
  // fewer steps: sources are those of SourceFiles. Returns, once the trace
  // is read, { steps, shown },
  // with error and stop when the trace is bad, or { error } when there is no
  // step to show, each error naming the file it is about, stop the core's
  // reason alone; or null when events.wanted() stops saying that the trace is
  // still wanted.
  async function openTrace(core, file, paths, events, first = 0) {
    const sources = SourceFiles.create(paths, core.printable);
    const show = (trace, index) => events.show({ trace, file, sources, paths, index });
    let replayed;
    try {
      replayed = await replay(core.startTrace(), file, events, show, first);
    } catch (error) {
      return { error: PageLanguage.text('The files could not be read: %1$s', error.message) };
    }
    if (replayed === null) {
      return null;
    }
    const { trace, shown } = replayed;
    const error = replayed.error === undefined ? undefined : `${file.name}: ${replayed.error}`;
    if (trace.steps() === 0) {
      return {
        error: error ?? PageLanguage.text('%1$s: the trace holds no call of the library, so there is nothing to show.', file.name),
      };
    }
    return { steps: trace.steps(), shown, error, stop: replayed.error };
  }

  // Opens the files chosen as openTrace does, the trace among them with the
  // others as its sources, or returns { error } when no trace is among them.
  async function open(core, files, events, first) {
    const sorted = sortFiles(files);
    if (sorted.error) {
      return { error: sorted.error };
    }
    let texts;
    try {
      texts = await Promise.all(sorted.sources.map((file) => file.text()));
    } catch (error) {
      return { error: PageLanguage.text('The files could not be read: %1$s', error.message) };
    }
    const paths = sorted.sources.map((file, index) => ({
      path: file.webkitRelativePath || file.name, text: texts[index], newer: file.lastModified > sorted.trace.lastModified,
    }));
    return events.wanted() ? openTrace(core, sorted.trace, paths, events, first) : null;
  }

  return { open, openTrace, replay, sortFiles };
})();
