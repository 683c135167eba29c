'use strict';
// Writes the page's script that holds the explorer's core as WebAssembly:
// the module compressed with gzip, in base64, as the string
// POINT_LIST_WASM, which the page decompresses with the browser's own
// DecompressionStream. The page thus holds the module optimised for speed
// in fewer bytes than the module optimised for size would take in base64.
// usage: node embed_wasm.js MODULE.wasm OUTPUT.js
const fs = require('node:fs');
const zlib = require('node:zlib');

const [wasm, output] = process.argv.slice(2);
const packed = zlib.gzipSync(fs.readFileSync(wasm), { level: zlib.constants.Z_BEST_COMPRESSION }).toString('base64');
fs.writeFileSync(`${output}.new`,
  `'use strict';\n// The explorer's core as WebAssembly, compressed with gzip, in base64.\nconst POINT_LIST_WASM = '${packed}';\n`);
fs.renameSync(`${output}.new`, output);
