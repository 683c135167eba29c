'use strict';
// A trace's bytes, read back from the file it was chosen from, which the
// browser reads at any offset: in blocks of BLOCK bytes, of which the KEPT
// used latest stay, so that the page holds at most 16 MiB of a trace of any
// size. A range of bytes, [offset, size], is at hand once its blocks are in.
const TraceFile = (() => {
  const BLOCK = 1 << 20;
  const KEPT = 16;

  // blocks: by number, { bytes, read }, bytes null until read resolves; the
  // one used latest last.
  function create(file) {
    return { file, blocks: new Map() };
  }

  function numbersOf([offset, size]) {
    const numbers = [];
    for (let number = Math.floor(offset / BLOCK); number * BLOCK < offset + size; number++) {
      numbers.push(number);
    }
    return numbers;
  }

  // Block number, read or being read, as the one used latest; a block that
  // could not be read is dropped, to be read again when next used.
  function use(trace, number) {
    const { blocks } = trace;
    let block = blocks.get(number);
    if (block === undefined) {
      block = { bytes: null };
      block.read = trace.file.slice(number * BLOCK, (number + 1) * BLOCK).arrayBuffer().then((bytes) => {
        block.bytes = new Uint8Array(bytes);
      }, (error) => {
        if (blocks.get(number) === block) {
          blocks.delete(number);
        }
        throw error;
      });
    }
    blocks.delete(number);
    blocks.set(number, block);
    while (blocks.size > KEPT) {
      blocks.delete(blocks.keys().next().value);
    }
    return block;
  }

  function atHand(trace, ranges) {
    return ranges.every((range) => numbersOf(range).every((number) => trace.blocks.get(number)?.bytes));
  }

  // Resolves once the ranges are at hand, or rejects with what reading the
  // file threw.
  function read(trace, ranges) {
    return Promise.all(ranges.flatMap(numbersOf).map((number) => use(trace, number).read));
  }

  // The bytes of a range at hand.
  function bytesOf(trace, [offset, size]) {
    const bytes = new Uint8Array(size);
    for (const number of numbersOf([offset, size])) {
      const start = number * BLOCK;
      bytes.set(use(trace, number).bytes.subarray(Math.max(offset - start, 0), offset + size - start),
        Math.max(start - offset, 0));
    }
    return bytes;
  }

  return { create, atHand, read, bytesOf };
})();
