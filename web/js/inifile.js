// The desktop program's mypet.ini as a file: decoding, and rewriting only its library
// section so that everything else in the file (other sections, comments, line ends)
// comes back out exactly as it went in. The entry text itself belongs to the engine.

export const LIBRARY_SECTION = '我的寵物庫';
const MAX_ENTRIES = 100;

/** Bytes to text the way the desktop program reads its settings files. */
export function decodeIni(bytes) {
  const u8 = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (u8[0] === 0xff && u8[1] === 0xfe) return { text: new TextDecoder('utf-16le').decode(u8.subarray(2)), bom: false, converted: true };
  if (u8[0] === 0xfe && u8[1] === 0xff) return { text: new TextDecoder('utf-16be').decode(u8.subarray(2)), bom: false, converted: true };
  const bom = u8[0] === 0xef && u8[1] === 0xbb && u8[2] === 0xbf;
  const body = bom ? u8.subarray(3) : u8;
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(body), bom, converted: false };
  } catch {
    return { text: new TextDecoder('gb18030').decode(body), bom: false, converted: true };
  }
}

export function encodeIni({ text, bom }) {
  const body = new TextEncoder().encode(text);
  if (!bom) return body;
  const out = new Uint8Array(body.length + 3);
  out.set([0xef, 0xbb, 0xbf]);
  out.set(body, 3);
  return out;
}

function splitLines(text) {
  // Each line keeps its own end ("\r\n", "\n" or none for the last one).
  return text.match(/[^\n]*\n|[^\n]+$/g) || [];
}

function lineBody(line) {
  return line.replace(/\r?\n$/, '');
}

function sectionName(body) {
  const t = body.trim();
  if (!t.startsWith('[')) return null;
  const close = t.indexOf(']');
  return close < 0 ? null : t.slice(1, close).trim();
}

function keyOf(body) {
  const t = body.trim();
  if (!t || t.startsWith(';')) return null;
  const eq = t.indexOf('=');
  if (eq <= 0) return null;
  return { name: t.slice(0, eq).trim(), value: t.slice(eq + 1).trim() };
}

function entryNumber(name) {
  const m = /^編號(\d+)$/.exec(name);
  return m ? Number(m[1]) : 0;
}

/** The library entries of the file, in number order, stopping at the first gap or "0". */
export function readLibrary(text) {
  const values = new Map();
  let inSection = false;
  for (const line of splitLines(text)) {
    const body = lineBody(line);
    const section = sectionName(body);
    if (section !== null) { inSection = section === LIBRARY_SECTION; continue; }
    if (!inSection) continue;
    const key = keyOf(body);
    if (!key) continue;
    const n = entryNumber(key.name);
    if (n && !values.has(n)) values.set(n, key.value);
  }
  const out = [];
  for (let i = 1; i <= MAX_ENTRIES; i++) {
    const v = values.get(i);
    if (v === undefined || v === '0') break;
    out.push(v);
  }
  return out;
}

/**
 * The file text with its library section holding values (in order). Lines of entries
 * whose value did not change keep their exact text; other lines of the file stay as they were.
 */
export function writeLibrary(text, values) {
  const source = text || '';
  const lines = splitLines(source);
  const eol = /\r\n/.test(source) ? '\r\n' : '\n';
  const out = [];
  let inSection = false;
  let found = false;
  let written = false;
  const entryLines = (original) => values.map((v, i) => {
    const old = original.get(i + 1);
    return old && old.value === v ? old.line : `編號${i + 1}=${v}${eol}`;
  });
  // First pass: remember the original entry lines of the library section.
  const original = new Map();
  {
    let inLib = false;
    for (const line of lines) {
      const body = lineBody(line);
      const section = sectionName(body);
      if (section !== null) { inLib = section === LIBRARY_SECTION; continue; }
      const key = inLib && keyOf(body);
      if (key && entryNumber(key.name) && !original.has(entryNumber(key.name))) {
        original.set(entryNumber(key.name), { value: key.value, line: line.endsWith('\n') ? line : line + eol });
      }
    }
  }
  lines.forEach((line, index) => {
    const body = lineBody(line);
    const section = sectionName(body);
    if (section !== null) {
      if (inSection && !written) { out.push(...entryLines(original)); written = true; }
      inSection = section === LIBRARY_SECTION && !found;
      if (inSection) found = true;
      out.push(line);
      return;
    }
    if (inSection) {
      const key = keyOf(body);
      if (key && entryNumber(key.name)) {
        if (!written) { out.push(...entryLines(original)); written = true; }
        return;
      }
    }
    // The last line of the file had no line end and entries follow it: give it one.
    if (inSection && index === lines.length - 1 && !line.endsWith('\n') && !written && values.length) {
      out.push(line + eol);
      return;
    }
    out.push(line);
  });
  if (inSection && !written) { out.push(...entryLines(original)); written = true; }
  if (!found && values.length) {
    if (out.length && !out[out.length - 1].endsWith('\n')) out[out.length - 1] += eol;
    out.push(`[${LIBRARY_SECTION}]${eol}`, ...values.map((v, i) => `編號${i + 1}=${v}${eol}`));
  }
  return out.join('');
}
