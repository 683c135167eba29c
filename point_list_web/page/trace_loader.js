'use strict';
// Opens a traced program's run from the files chosen in the page: the trace
// and any of the program's source files. The core reads and replays the
// trace, fed in pieces with a turn of the page's event loop between them, so
// that the page answers input while a long trace loads; the steps come out
// only once the whole trace has been read, or up to a bad record, with the
// core's reason why the trace is bad. The page keeps the trace's bytes, from
// which the core makes each step again when it is shown.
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

  // Reads the trace into one buffer of its size as the browser delivers it,
  // and feeds it to the core a piece at a time as it comes, telling
  // progress(fed, total) after each piece. Returns { trace, bytes }, with
  // error once the trace is found bad, or null as soon as wanted() says that
  // the trace is no longer wanted, after any wait, before it feeds the core
  // again (which a newer trace then holds); throws what reading the file
  // throws.
  async function replay(core, file, progress, wanted) {
    const bytes = new Uint8Array(file.size);
    const reader = file.stream().getReader();
    const trace = core.startTrace();
    let [read, fed] = [0, 0];
    try {
      for (let done = false; !done;) {
        const chunk = await reader.read();
        if (!wanted()) {
          return null;
        }
        done = chunk.done;
        if (!done) {
          if (read + chunk.value.length > bytes.length) {
            throw new Error(PageLanguage.text('the trace changed while it was read'));
          }
          bytes.set(chunk.value, read);
          read += chunk.value.length;
        }
        while (read - fed >= PIECE_BYTES || (done && fed < read)) {
          const end = Math.min(fed + PIECE_BYTES, read);
          if (!trace.feed(bytes.subarray(fed, end))) {
            return { trace, bytes, error: trace.error() };
          }
          fed = end;
          progress(fed, bytes.length);
          await nextTurn();
          if (!wanted()) {
            return null;
          }
        }
      }
    } finally {
      reader.cancel();
    }
    if (read < bytes.length) {
      throw new Error(PageLanguage.text('the trace changed while it was read'));
    }
    return trace.end() ? { trace, bytes } : { trace, bytes, error: trace.error() };
  }

  // Opens the files: returns { file, run, sources }, the trace put on show
  // in the core as run, with error and stop when the trace is bad after its
  // steps, or { error } when there is no step to show, each error naming the
  // file it is about, stop the core's reason alone; or null when wanted()
  // stops saying that the files are still wanted.
  async function open(core, files, progress, wanted) {
    const sorted = sortFiles(files);
    if (sorted.error) {
      return { error: sorted.error };
    }
    const { trace, sources } = sorted;
    let replayed;
    let texts;
    try {
      [replayed, texts] = await Promise.all([replay(core, trace, progress, wanted),
        Promise.all(sources.map((file) => file.text()))]);
    } catch (error) {
      return { error: PageLanguage.text('The files could not be read: %1$s', error.message) };
    }
    if (replayed === null) {
      return null;
    }
    const error = replayed.error === undefined ? undefined : `${trace.name}: ${replayed.error}`;
    if (replayed.trace.steps() === 0) {
      return {
        error: error ?? PageLanguage.text('%1$s: the trace holds no call of the library, so there is nothing to show.', trace.name),
      };
    }
    const paths = sources.map((file, index) => ({
      path: file.webkitRelativePath || file.name, text: texts[index], newer: file.lastModified > trace.lastModified,
    }));
    return {
      file: trace, run: replayed.trace.show(replayed.bytes), sources: SourceFiles.create(paths, core.printable), error,
      stop: replayed.error,
    };
  }

  return { open };
})();
