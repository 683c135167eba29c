'use strict';
// Controls in a trace, its source file or a field reach the page as the
// terminal shows them, as visible escapes ("\x1B", "\u009B"): in a step's
// site, list name, calls and line of source, in the note that names a
// file not at hand, and in the core's messages about a bad record and a
// bad field, in English and in Korean. The page builds its text with DOM
// text, so no control could make markup; the escapes make it show what
// the terminal shows.
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite, openPage } = require('./support/browser');
const { chooseFiles, readShown } = require('./support/replay_page');

// ESC ] 0 ; t BEL (a terminal's title), CSI 2 J in UTF-8 (clears it), DEL
// and a newline, as JSON writes them, and as the terminal shows them.
const CONTROLS = '\\u001B]0;t\\u0007\\u009B2J\\u007F\\u000A';
const SHOWN = '\\x1B]0;t\\x07\\u009B2J\\x7F\\x0A';
const EMPTY = '{"count": 0, "cursor": -1, "points": []}';

// A ListInit made in controls.c, which is given with the trace, its line
// of source holding controls and a tab; an LCount made in a file not
// given; and a record of an unknown call.
const TRACE = '{"format": "point_list trace", "version": 2}\n' +
  `{"seq": 1, "file": "controls.c", "line": 1, "function": "m${CONTROLS}", "call": "ListInit", ` +
  `"args": ["&l${CONTROLS}"], "list": 1, "after": ${EMPTY}}\n` +
  `{"seq": 2, "file": "d${CONTROLS}.c", "line": 2, "function": "main", "call": "LCount", ` +
  `"args": ["&l${CONTROLS}"], "list": 1, "result": 0, "before": ${EMPTY}, "after": ${EMPTY}}\n` +
  `{"seq": 3, "file": "a.c", "line": 3, "function": "main", "call": "L${CONTROLS}", "list": 1}\n`;
const SOURCE = '\tListInit(&l);\x1B]0;t\x07\u009B2J\x7F\r//\n';

function file(name, text) {
  return { name, mimeType: 'text/plain', buffer: Buffer.from(text, 'utf8') };
}

// What the page must show in each language: the first step's site, list,
// call and marked line (its tab kept, which the page lays out), the
// second's site and note, and why the replay stops.
const EXPECTED = {
  en: {
    site: `controls.c:1, in m${SHOWN}`,
    secondSite: `d${SHOWN}.c:2, in main`,
    note: `Open d${SHOWN}.c together with the trace, or drop both on the page, to see the line of this call.`,
    stop: `The replay stops here: line 4: unknown call "L${SHOWN}"`,
    field: 'insert: X "\\x1B[2J\\u009B" is not a decimal integer',
  },
  ko: {
    site: `controls.c:1, m${SHOWN} 함수 안`,
    secondSite: `d${SHOWN}.c:2, main 함수 안`,
    note: `이 호출의 줄을 보려면 d${SHOWN}.c 파일을 트레이스와 함께 열거나, 둘 다 페이지에 끌어다 놓으세요.`,
    stop: `재생은 여기서 멈춥니다: 4번째 줄: 알 수 없는 호출 "L${SHOWN}"`,
    field: 'insert: X의 값 "\\x1B[2J\\u009B"는 십진 정수가 아닙니다',
  },
};

// Whether a text holds a control: C0 (but the tab the page lays out), DEL
// or C1.
function hasControl(text) {
  return [...text].some((character) => {
    const code = character.codePointAt(0);
    return (code < 0x20 && character !== '\t') || (code >= 0x7F && code <= 0x9F);
  });
}

async function chooseLanguage(page, language) {
  await page.selectOption('#language', language);
  await page.waitForFunction((wanted) => document.documentElement.lang === wanted, language);
}

describe('controls from a trace, its source and a field', () => {
  const suite = pageSuite({ folder: true });

  for (const language of ['en', 'ko']) {
    it(`show as the terminal's escapes, in ${language === 'en' ? 'English' : 'Korean'}`, async () => {
      const expected = EXPECTED[language];
      const { page, problems } = await openPage(suite.browser);
      await chooseLanguage(page, language);
      assert.equal(await chooseFiles(page, [file('controls.trace', TRACE), file('controls.c', SOURCE)]), 'loaded');
      const first = await readShown(page);
      assert.equal(first.site, expected.site);
      assert.equal(first.name, `*(&l${SHOWN})`);
      assert.deepEqual(first.calls, [`ListInit(&l${SHOWN})`]);
      assert.deepEqual(first.marked, { number: 1, text: '\tListInit(&l);\\x1B]0;t\\x07\\u009B2J\\x7F\\x0D//', inView: true });
      await page.click('#step-next');
      const second = await readShown(page);
      assert.equal(second.site, expected.secondSite);
      assert.deepEqual(second.calls, [`LCount(&l${SHOWN}) -> 0`]);
      assert.equal(second.note, expected.note);
      assert.equal(second.stop, expected.stop);
      await page.fill('#insert-x', '\x1B[2J\u009B');
      await page.click('#insert-form button[type="submit"]');
      assert.equal(await page.textContent('#insert-x-message'), expected.field);
      for (const shown of [first, second]) {
        for (const text of [shown.site, shown.name, shown.note, shown.stop, shown.sentence, ...shown.calls, ...shown.notes]) {
          assert.equal(hasControl(text), false, text);
        }
      }
      assert.deepEqual(problems, []);
    });
  }
});
