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
 * The file text with its library section holding values (in order). Only the keys of
 * the entries that were read and of the entries written change; a line whose value did
 * not change keeps its exact text, and every other line of the file stays as it was
 * (keys after a gap, which the desktop program does not read either, included).
 */
export function writeLibrary(text, values) {
  const source = text || '';
  const lines = splitLines(source);
  const eol = /\r\n/.test(source) ? '\r\n' : '\n';
  const readCount = readLibrary(source).length;
  const owned = (n) => n >= 1 && (n <= readCount || n <= values.length);
  const entryLine = (n, old) => (old && old.value === values[n - 1] ? old.line : `編號${n}=${values[n - 1]}${eol}`);

  const out = [];
  const seen = new Set();
  let inSection = false;
  let found = false;
  let lastEntryAt = -1; // index in out after the last library entry line (where new ones go)
  let sectionAt = -1;
  for (const line of lines) {
    const body = lineBody(line);
    const section = sectionName(body);
    if (section !== null) {
      inSection = section === LIBRARY_SECTION && !found;
      if (inSection) { found = true; out.push(line); sectionAt = out.length; continue; }
      out.push(line);
      continue;
    }
    const key = inSection ? keyOf(body) : null;
    const n = key ? entryNumber(key.name) : 0;
    if (n && owned(n) && !seen.has(n)) {
      seen.add(n);
      if (n <= values.length) out.push(entryLine(n, { value: key.value, line }));
      lastEntryAt = out.length;
      continue;
    }
    if (n && seen.has(n)) { out.push(line); continue; }
    out.push(line);
    if (n) lastEntryAt = out.length;
  }
  const missing = [];
  for (let n = 1; n <= values.length; n++) if (!seen.has(n)) missing.push(entryLine(n, null));
  if (!missing.length) return out.join('');
  if (!found) {
    if (out.length && !out[out.length - 1].endsWith('\n')) out[out.length - 1] += eol;
    return [...out, `[${LIBRARY_SECTION}]${eol}`, ...missing].join('');
  }
  const at = lastEntryAt >= 0 ? lastEntryAt : sectionAt;
  if (at > 0 && !out[at - 1].endsWith('\n')) out[at - 1] += eol;
  out.splice(at, 0, ...missing);
  return out.join('');
}

/**
 * The section that keeps, per library entry, the sightings the web page saved it with.
 * The desktop program reads only the sections it knows and leaves this one alone.
 */
export const SIGHTINGS_SECTION = '網頁寵物觀察';

/**
 * The sightings section's values by entry number (編號N=sighting|sighting…, each a
 * link-style query text); the caller checks every value as untrusted text.
 * @param {string} text
 * @returns {Map<number, string[]>}
 */
export function readSightingTexts(text) {
  const out = new Map();
  let inSection = false;
  for (const line of splitLines(text || '')) {
    const body = lineBody(line);
    const section = sectionName(body);
    if (section !== null) { inSection = section === SIGHTINGS_SECTION; continue; }
    if (!inSection) continue;
    const key = keyOf(body);
    const n = key ? entryNumber(key.name) : 0;
    if (n && n <= MAX_ENTRIES && !out.has(n)) out.set(n, key.value.split('|').filter(Boolean));
  }
  return out;
}

/**
 * The file text with the sightings section holding these texts (entry n's list at index
 * n − 1; an empty list writes no key): the old section is taken out, the new one goes at the
 * end, and no section at all is written when no entry has a sighting, so a library without
 * sightings leaves the file exactly as it was.
 * @param {string} text
 * @param {string[][]} perEntry
 */
export function writeSightingTexts(text, perEntry) {
  const source = text || '';
  const eol = /\r\n/.test(source) ? '\r\n' : '\n';
  const kept = [];
  let inSection = false;
  for (const line of splitLines(source)) {
    const section = sectionName(lineBody(line));
    if (section !== null) inSection = section === SIGHTINGS_SECTION;
    if (!inSection) kept.push(line);
  }
  const keys = [];
  perEntry.forEach((list, i) => {
    // A sighting's text is query text: it holds no '|' or line break of its own.
    if (list.length) keys.push(`編號${i + 1}=${list.join('|')}${eol}`);
  });
  if (!keys.length) return kept.join('');
  if (kept.length && !kept[kept.length - 1].endsWith('\n')) kept[kept.length - 1] += eol;
  return [...kept, `[${SIGHTINGS_SECTION}]${eol}`, ...keys].join('');
}

/**
 * How many 編號N= lines the library section holds (any number, repeated ones too): what the
 * file offers, against which an import counts what it took.
 * @param {string} text
 */
export function countLibraryLines(text) {
  let count = 0;
  let inSection = false;
  for (const line of splitLines(text || '')) {
    const body = lineBody(line);
    const section = sectionName(body);
    if (section !== null) { inSection = section === LIBRARY_SECTION; continue; }
    const key = inSection ? keyOf(body) : null;
    if (key && /^編號\d+$/.test(key.name)) count++;
  }
  return count;
}
