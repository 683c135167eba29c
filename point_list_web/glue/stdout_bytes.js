// The runtime's write to a file descriptor, replaced so that stdout reaches
// the glue as bytes: the library writes code page 949, which the runtime's
// own output would decode as UTF-8 and garble. The module has no files, so
// stdout is the only descriptor it writes.
mergeInto(LibraryManager.library, {
  fd_write__sig: 'iiiii',
  fd_write: function (fd, iov, iovcnt, pnum) {
    if (fd !== 1) {
      return 8; // EBADF
    }
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov >> 2) + 2 * i];
      var length = HEAPU32[(iov >> 2) + 2 * i + 1];
      _web_capture_stdout(base, length);
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
