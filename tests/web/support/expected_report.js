'use strict';
// What the library and the demo write, as code page 949 bytes, and the same
// decoded as the page must show it.
const decoder = new TextDecoder('euc-kr');

const COUNT_TEXT = [0xB5, 0xA5, 0xC0, 0xCC, 0xC5, 0xCD, 0x20, 0xBC, 0xF6, 0x3A];  // 데이터 수:
const REMOVED_TEXT = [0xBB, 0xE8, 0xC1, 0xA6, 0xBF, 0xCF, 0xB7, 0xE1, 0x20, 0x3A, 0x20];  // 삭제완료 :
const FULL_TEXT = [0xC0, 0xFA, 0xC0, 0xE5, 0x20, 0xB0, 0xF8, 0xB0, 0xA3, 0x20, 0xC3, 0xCA, 0xB0, 0xFA];  // 저장 공간 초과

function decoded(bytes) {
  return decoder.decode(Uint8Array.from(bytes));
}

// The line LInSert writes when the list is full.
const FULL_LIST_LINE = `${decoded(FULL_TEXT)}\n`;

// The demo's report for the target (x,y), 23 lines: the seed line, the five
// points, the removal line if (x,y) is one of them, and the points left.
function expectedReport(x, y) {
  const all = [1, 2, 3, 4, 5].map((j) => `(${j},${j + 1})`);
  const target = `(${x},${y})`;
  const left = all.filter((point) => point !== target);
  const lines = (points) => points.map((point) => `${point}\n`).join('');
  return `srand() ${x} ${y}\n` + '\n\n' +
    `${decoded(COUNT_TEXT)}5\n\n` + lines(all) + '\n\n' +
    (left.length < all.length ? `${decoded(REMOVED_TEXT)}${x} ${y}\n` : '') + '\n\n' +
    `${decoded(COUNT_TEXT)}${left.length}\n\n` + lines(left) + '\n\n';
}

module.exports = { FULL_LIST_LINE, expectedReport };
