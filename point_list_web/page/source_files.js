'use strict';
// The source files that go with a run, found by the names its steps give
// them. A trace names a file as the compiler saw it, "examples/list.c" or
// "C:\work\list.c"; a file chosen in the page has a name of its own,
// "list.c", or a path within a dropped folder. The file whose path ends in
// the most of the name's components is the one, if at least its name agrees.
const SourceFiles = (() => {
  function components(path) {
    return path.split(/[\\/]+/).filter((part) => part !== '' && part !== '.');
  }

  // How many trailing components the two paths share.
  function agreement(first, second) {
    let shared = 0;
    while (shared < first.length && shared < second.length &&
      first[first.length - 1 - shared] === second[second.length - 1 - shared]) {
      shared++;
    }
    return shared;
  }

  // The lines of a text, without their line ends.
  function linesOf(text) {
    const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
    if (lines.length > 0 && lines.at(-1) === '') {
      lines.pop();
    }
    return lines;
  }

  // files: [{ path, text, newer }], in the order chosen, newer when the
  // file was written after the trace; shown(text) is a line of source, or a
  // file's name, as the page shows it.
  function create(files, shown) {
    return {
      files: files.map(({ path, text, newer = false }) => ({
        path, parts: components(path), lines: linesOf(text).map(shown), newer,
      })),
      found: new Map(),
      shown,
    };
  }

  // A file's name, as a step names it, the way the page shows it.
  function shownName(sources, name) {
    return sources.shown(name);
  }

  // The file a step names, { path, lines, newer }, or null when none was chosen;
  // of files that agree as far, the first chosen.
  function lookup(sources, name) {
    if (!sources.found.has(name)) {
      const parts = components(name);
      let best = null;
      let bestAgreement = 0;
      for (const file of sources.files) {
        const shared = agreement(file.parts, parts);
        if (shared > bestAgreement) {
          best = file;
          bestAgreement = shared;
        }
      }
      sources.found.set(name, best);
    }
    return sources.found.get(name);
  }

  return { create, lookup, shownName, none: () => create([], (text) => text) };
})();
