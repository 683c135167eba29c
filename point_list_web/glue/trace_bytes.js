// The bytes of the trace on show, which the page keeps in Module.traceBytes
// rather than in the module's memory, read back for the core when it makes
// a step again.
mergeInto(LibraryManager.library, {
  web_read_trace__sig: 'idii',
  web_read_trace: function (offset, size, destination) {
    var trace = Module['traceBytes'];
    if (!trace || offset < 0 || size < 0 || offset + size > trace.length) {
      return 0;
    }
    HEAPU8.set(trace.subarray(offset, offset + size), destination);
    return 1;
  },
});
