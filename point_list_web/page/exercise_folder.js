'use strict';
// The files of an exercise's folder, chosen or dropped together: its task, a
// file named "task"; for each of its inputs, NAME.input, the trace its
// program made of it, NAME.trace; and its program's sources, the rest.
const ExerciseFolder = (() => {
  const byNumber = new Intl.Collator(undefined, { numeric: true });

  function stem(file, ending) {
    return file.name.endsWith(ending) ? file.name.slice(0, -ending.length) : null;
  }

  // { task, inputs: [{ name, trace, input }], sources }, the inputs in the
  // order of their names, input null for a trace without its input and task
  // null without one; or { error } when the files hold no trace.
  function sort(files) {
    const traces = files.filter((file) => stem(file, '.trace') !== null);
    if (traces.length === 0) {
      return { error: PageLanguage.text('None of these files is named NAME.trace: choose the exercise\'s traces with its other files.') };
    }
    const inputs = traces.map((trace) => {
      const name = stem(trace, '.trace');
      return { name, trace, input: files.find((file) => stem(file, '.input') === name) ?? null };
    }).sort((first, second) => byNumber.compare(first.name, second.name));
    const task = files.find((file) => file.name === 'task') ?? null;
    const others = new Set([task, ...inputs.flatMap(({ trace, input }) => [trace, input])]);
    return { task, inputs, sources: files.filter((file) => !others.has(file)) };
  }

  // The task as the catalogue holds it: its white space runs as one space.
  function taskMessage(text) {
    return text.trim().replace(/\s+/g, ' ');
  }

  return { sort, taskMessage };
})();
