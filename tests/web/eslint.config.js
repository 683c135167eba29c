'use strict';
// ESLint's checks of the project's JavaScript, run by tests/run's lint stage
// from the project's folder: its recommended rules, which find mistakes
// (names used but never defined or defined but never used, unreachable
// code, duplicate keys, ...), and a few more that do too.
const js = require('@eslint/js');
const globals = require('globals');

// The page's scripts are classic scripts that share one global scope: each
// defines one module that the scripts after it in index.html use.
const pageModules = {
  POINT_LIST_WASM: 'readonly', // point_list_wasm.js, which the build writes
  createPointListCore: 'readonly', // point_list_core.js, which the build writes
  PAGE_CATALOGUES: 'readonly', // page_catalogues.js, which the build writes
  PageLanguage: 'readonly',
  TraceFile: 'readonly',
  CoreBridge: 'readonly',
  ListPicture: 'readonly',
  SourceFiles: 'readonly',
  CodePane: 'readonly',
  OutputPane: 'readonly',
  Prediction: 'readonly',
  StepPlayer: 'readonly',
  TraceLoader: 'readonly',
  StepLink: 'readonly',
  ExerciseFolder: 'readonly',
  CompareView: 'readonly',
};

module.exports = [
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error', // == converts its operands; === says what it means
      'no-implicit-globals': 'error', // a page script shares only its const module
      'no-use-before-define': ['error', { functions: false }],
    },
  },
  {
    files: ['point_list_web/page/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, ...pageModules },
    },
    rules: {
      // Each module is defined in its own script and used by the others.
      'no-redeclare': ['error', { builtinGlobals: false }],
      'no-unused-vars': ['error', { varsIgnorePattern: `^(${Object.keys(pageModules).join('|')})$` }],
    },
  },
  {
    // An emscripten JavaScript library: the runtime's names are its globals.
    files: ['point_list_web/glue/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { mergeInto: 'readonly', LibraryManager: 'readonly', HEAPU8: 'readonly', HEAPU32: 'readonly',
                 _web_capture_stdout: 'readonly', stringToUTF8: 'readonly', TextDecoder: 'readonly' },
    },
  },
  {
    // The build's own scripts, run by Node.
    files: ['point_list_web/tools/*.js'],
    languageOptions: {
      sourceType: 'commonjs',
      globals: globals.node,
    },
  },
  {
    // Node's test runner drives the browser; what it hands to page.evaluate
    // runs in the page, with the page's globals.
    files: ['tests/**/*.js'],
    languageOptions: {
      sourceType: 'commonjs',
      globals: { ...globals.node, ...globals.browser },
    },
  },
];
