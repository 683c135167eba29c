// The bytes of the two traces compared, which the page keeps in
// Module.comparedBytes, the exercise's at 0 and the learner's at 1, read
// back for the core when it makes a step again.
mergeInto(LibraryManager.library, {
  web_read_compared_trace__sig: 'iidii',
  web_read_compared_trace: function (side, offset, size, destination) {
    var traces = Module['comparedBytes'];
    var trace = traces && traces[side];
    if (!trace || offset < 0 || size < 0 || offset + size > trace.length) {
      return 0;
    }
    HEAPU8.set(trace.subarray(offset, offset + size), destination);
    return 1;
  },
});
