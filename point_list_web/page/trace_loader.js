'use strict';
// Opens a traced program's run from the files chosen in the page: the trace
// and any of the program's source files. The core reads and replays the
// trace, fed in pieces with a turn of the page's event loop between them, so
// that the page answers input while a long trace loads; the steps come out
// only once the whole trace has been read, or up to a bad record, with the
// core's reason why the trace is bad.
const TraceLoader = (() => {
  const PIECE_BYTES = 64 * 1024;

  // The trace among the files: the one whose name ends in .trace, or the
  // only file chosen; the others are sources. { trace, sources } or { error }.
  function sortFiles(files) {
    const traces = files.filter((file) => file.name.endsWith('.trace'));
    if (traces.length > 1) {
      return { error: `More than one trace (${traces.map((file) => file.name).join(', ')}): open one at a time.` };
    }
    if (traces.length === 0 && files.length > 1) {
      return { error: 'None of these files is named NAME.trace: choose the program\'s trace with its sources.' };
    }
    const trace = traces[0] ?? files[0];
    return { trace, sources: files.filter((file) => file !== trace) };
  }

  function nextTurn() {
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  // Feeds the trace to the core a piece at a time, telling progress(fed,
  // total) after each. Returns { steps }, with error once the trace is found
  // bad, or null as soon as wanted() says that the trace is no longer wanted.
  async function replay(core, bytes, progress, wanted) {
    const trace = core.startTrace();
    const steps = [];
    for (let at = 0; at < bytes.length; at += PIECE_BYTES) {
      const piece = trace.feed(bytes.subarray(at, at + PIECE_BYTES));
      steps.push(...piece.steps);
      if (!piece.ok) {
        return { steps, error: piece.error };
      }
      progress(Math.min(at + PIECE_BYTES, bytes.length), bytes.length);
      await nextTurn();
      if (!wanted()) {
        return null;
      }
    }
    const last = trace.end();
    steps.push(...last.steps);
    return last.ok ? { steps } : { steps, error: last.error };
  }

  // Opens the files: returns { file, steps, sources }, with error and stop
  // when the trace is bad after those steps, or { error } when there is no
  // step to show, each error naming the file it is about, stop the core's
  // reason alone; or null when wanted() stops saying that the files are
  // still wanted.
  async function open(core, files, progress, wanted) {
    const sorted = sortFiles(files);
    if (sorted.error) {
      return { error: sorted.error };
    }
    const { trace, sources } = sorted;
    let bytes;
    let texts;
    try {
      [bytes, texts] = await Promise.all([trace.arrayBuffer(), Promise.all(sources.map((file) => file.text()))]);
    } catch (error) {
      return { error: `The files could not be read: ${error.message}` };
    }
    if (!wanted()) {
      return null;
    }
    const replayed = await replay(core, new Uint8Array(bytes), progress, wanted);
    if (replayed === null) {
      return null;
    }
    const error = replayed.error === undefined ? undefined : `${trace.name}: ${replayed.error}`;
    if (replayed.steps.length === 0) {
      return { error: error ?? `${trace.name}: the trace holds no call of the library, so there is nothing to show.` };
    }
    const paths = sources.map((file, index) => ({ path: file.webkitRelativePath || file.name, text: texts[index] }));
    return { file: trace, steps: replayed.steps, sources: SourceFiles.create(paths), error, stop: replayed.error };
  }

  return { open };
})();
