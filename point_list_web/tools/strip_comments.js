'use strict';
// Copies one of the page's scripts into its site without its comment lines,
// those whose first characters but blanks are //, which the page's scripts
// hold no other way (no string or template of theirs spans lines): the code
// reaches the browser as written, and the comments, nearly a third of the
// page's own scripts, stay in the sources for their readers.
// usage: node strip_comments.js SCRIPT.js OUTPUT.js
const fs = require('node:fs');

const [script, output] = process.argv.slice(2);
const lines = fs.readFileSync(script, 'utf8').split('\n').filter((line) => !/^\s*\/\//.test(line));
fs.writeFileSync(`${output}.new`, lines.join('\n'));
fs.renameSync(`${output}.new`, output);
