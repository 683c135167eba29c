'use strict';
// Links to a step, held whole in the page's address after its #, which the
// browser sends nowhere:
//   #trace=DATA&step=N  step N of a trace with its source files: DATA is, in
//                       base64url, the gzip of a line of JSON, [[NAME, SIZE],
//                       [PATH, SIZE], ...], the trace's name and size first,
//                       then each source's path and size, and their bytes in
//                       that order;
//   #demo=X,Y&step=N    step N of the guided demo for the target (X,Y);
//   #step=N             step N of the trace chosen next.
// N counts from 1, as the page numbers the steps.
const StepLink = (() => {
  // A link's trace and sources, compressed, take at most this: the address
  // takes a third more, within what browsers keep of one.
  const MAX_PACKED_BYTES = 1000 * 1000;
  const MAX_HEADER_BYTES = 64 * 1024;
  const encoder = new TextEncoder();

  function toBase64url(bytes) {
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // Throws on what is not base64url.
  function fromBase64url(text) {
    if (!/^[\w-]*$/.test(text)) {
      throw new Error('not base64url');
    }
    return Uint8Array.from(atob(text.replace(/-/g, '+').replace(/_/g, '/')), (character) => character.charCodeAt(0));
  }

  // The chunks that the stream gives, each as keep(chunk) makes it, or null
  // as soon as there are more than limit bytes of them.
  async function chunksOf(stream, limit, keep = (chunk) => chunk) {
    const reader = stream.getReader();
    const chunks = [];
    let size = 0;
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      size += chunk.value.length;
      if (size > limit) {
        reader.cancel();
        return null;
      }
      chunks.push(keep(chunk.value));
    }
    return chunks;
  }

  // The fragment of a link to step number of the trace, a File, with its
  // sources, [{ path, text }]; null when they take more than
  // MAX_PACKED_BYTES compressed.
  async function traceFragment(trace, sources, number) {
    const texts = sources.map(({ text }) => encoder.encode(text));
    const header = JSON.stringify([[trace.name, trace.size], ...sources.map(({ path }, k) => [path, texts[k].length])]);
    const packed = new Blob([header, '\n', trace, ...texts]).stream().pipeThrough(new CompressionStream('gzip'));
    const chunks = await chunksOf(packed, MAX_PACKED_BYTES);
    return chunks && `#trace=${toBase64url(new Uint8Array(await new Blob(chunks).arrayBuffer()))}&step=${number}`;
  }

  // What a fragment links to: null for none; { step }, { step, demo: [x, y] }
  // or { step, trace: DATA }; throws for a damaged one.
  function parse(fragment) {
    if (fragment === '' || fragment === '#') {
      return null;
    }
    const fields = new URLSearchParams(fragment.slice(1));
    const names = [...fields.keys()].sort().join();
    const step = Number(/^[1-9]\d{0,9}$/.test(fields.get('step')) ? fields.get('step') : NaN);
    const demo = /^([1-7]),([1-7])$/.exec(fields.get('demo'));
    if (!(step < 2 ** 31) || !['step', 'demo,step', 'step,trace'].includes(names) || (fields.has('demo') && !demo)) {
      throw new Error('not a link');
    }
    return { step, demo: demo && [Number(demo[1]), Number(demo[2])], trace: fields.get('trace') };
  }

  // The trace, a File, and its sources, [{ path, text }], that DATA holds;
  // throws when it is damaged.
  async function unpack(data) {
    const unpacked = new Blob([fromBase64url(data)]).stream().pipeThrough(new DecompressionStream('gzip'));
    const whole = new Blob(await chunksOf(unpacked, Infinity, (chunk) => new Blob([chunk])));
    const head = new Uint8Array(await whole.slice(0, MAX_HEADER_BYTES).arrayBuffer());
    const files = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(head.subarray(0, head.indexOf(10))));
    let end = head.indexOf(10) + 1;
    const parts = files.map(([name, size]) => {
      if (typeof name !== 'string' || !Number.isSafeInteger(size) || size < 0 || end < 1) {
        throw new Error('not a list of files');
      }
      end += size;
      return { name, bytes: whole.slice(end - size, end) };
    });
    if (parts.length === 0 || end !== whole.size) {
      throw new Error('not the files it names');
    }
    const [trace, ...sources] = parts;
    return {
      trace: new File([trace.bytes], trace.name),
      sources: await Promise.all(sources.map(async ({ name, bytes }) => ({ path: name, text: await bytes.text() }))),
    };
  }

  return { traceFragment, parse, unpack };
})();
