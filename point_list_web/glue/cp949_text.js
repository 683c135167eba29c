// The demo's code page 949 texts read as UTF-8 for the core, with the
// browser's decoder, whose "euc-kr" is code page 949.
mergeInto(LibraryManager.library, {
  web_read_cp949__sig: 'iiiii',
  web_read_cp949: function (bytes, size, destination, capacity) {
    var text = new TextDecoder('euc-kr').decode(HEAPU8.subarray(bytes, bytes + size));
    return stringToUTF8(text, destination, capacity);
  },
});
