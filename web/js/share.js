// Share links: the calculation's input in the URL fragment (never sent to a server).
// Reading a fragment treats it as untrusted text: only known fields, plain strings,
// bounded length; the values are put into form fields, never into markup.

const KEYS = ['stats', 'species', 'level', 'obtainedLevel', 'ratio', 'condition', 'mode', 'grades', 'specified',
  'mixedKinds', 'mixedLow', 'mixedHigh', 'remaining', 'obtainedStats', 'dropRange', 'randomRange', 'edition'];
const EDITIONS = ['原版', '永恆初心'];
const MODES = ['智', '野', '無', '體', '力', '防', '敏', '魔', '混加', '指定'];
const KINDS = ['體', '力', '防', '敏', '魔'];
const MAX_FIELD = 200;

export function shareFragment(input) {
  const params = new URLSearchParams();
  for (const key of KEYS) {
    let value = input[key];
    if (key === 'mixedKinds') value = Array.isArray(value) ? value.join('') : '';
    if (value === undefined || value === null || value === '') continue;
    if (key === 'condition' && value === '1') continue;
    if (key === 'mode' && value === '智') continue;
    if (key === 'edition' && value === '原版') continue;
    params.set(key, String(value));
  }
  return `#calc?${params.toString()}`;
}

export function shareLink(input, base = location.href) {
  const url = new URL(base);
  url.hash = shareFragment(input).slice(1);
  return url.toString();
}

/** The input held by a fragment, or null when it holds none. */
export function parseFragment(hash) {
  if (typeof hash !== 'string' || !hash.startsWith('#calc?')) return null;
  let params;
  try {
    params = new URLSearchParams(hash.slice('#calc?'.length));
  } catch {
    return null;
  }
  return inputOf((key) => params.get(key));
}

/** The most sightings one pet keeps (a link or file holding more keeps the first ones). */
export const MAX_SIGHTINGS = 30;

/**
 * One sighting (a calculation's input) as query text, as a link and the exported file carry it.
 * @param {Record<string, any>} input
 */
export function sightingText(input) {
  return shareFragment(input).slice('#calc?'.length);
}

/**
 * A sighting read back from untrusted text (a link, a file): only known fields, plain strings,
 * bounded; null when it holds no 當前能力.
 * @param {string} text
 */
export function parseSighting(text) {
  let params;
  try {
    params = new URLSearchParams(String(text));
  } catch {
    return null;
  }
  const input = inputOf((key) => params.get(key));
  return input && typeof input.stats === 'string' && input.stats.trim() ? input : null;
}

/**
 * A sighting kept in this browser's storage, checked again as it is read (storage is
 * untrusted as well): the same fields and limits as a link.
 * @param {unknown} value
 */
export function cleanSighting(value) {
  if (!value || typeof value !== 'object') return null;
  const obj = /** @type {Record<string, unknown>} */ (value);
  const input = inputOf((key) => {
    const v = obj[key];
    if (key === 'mixedKinds' && Array.isArray(v)) return v.filter((k) => typeof k === 'string').join('');
    return typeof v === 'string' || typeof v === 'number' ? String(v) : null;
  });
  return input && typeof input.stats === 'string' && input.stats.trim() ? input : null;
}

/**
 * A list of sightings from storage or a file: the good ones, at most MAX_SIGHTINGS.
 * @param {unknown} list
 */
export function cleanSightings(list) {
  if (!Array.isArray(list)) return [];
  return list.slice(0, MAX_SIGHTINGS).map(cleanSighting).filter(Boolean);
}

/**
 * A pet's sightings as a link fragment (#pet?o=…&o=…, first sighting first).
 * @param {Record<string, any>[]} sightings
 * @param {string} [name]
 */
export function petFragment(sightings, name = '') {
  const params = new URLSearchParams();
  if (name) params.set('name', String(name).slice(0, MAX_FIELD));
  for (const s of sightings.slice(0, MAX_SIGHTINGS)) params.append('o', sightingText(s));
  return `#pet?${params.toString()}`;
}

export function petLink(sightings, name = '', base = location.href) {
  const url = new URL(base);
  url.hash = petFragment(sightings, name).slice(1);
  return url.toString();
}

/**
 * The sightings of a pet link, or null when the fragment is not one: parsed and checked,
 * never executed; a bad sighting is left out.
 * @param {string} hash
 * @returns {{ name: string, sightings: Record<string, any>[] } | null}
 */
export function parsePetFragment(hash) {
  if (typeof hash !== 'string' || !hash.startsWith('#pet?') || hash.length > 64 * 1024) return null;
  let params;
  try {
    params = new URLSearchParams(hash.slice('#pet?'.length));
  } catch {
    return null;
  }
  const sightings = params.getAll('o').slice(0, MAX_SIGHTINGS).map(parseSighting).filter(Boolean);
  if (!sightings.length) return null;
  // eslint-disable-next-line no-control-regex
  const name = String(params.get('name') || '').replace(/[\u0000-\u001f\u007f]/g, ' ').slice(0, MAX_FIELD);
  return { name, sightings };
}

/**
 * The known fields read through get (null when absent), cleaned and bounded.
 * @param {(key: string) => string | null} get
 */
function inputOf(get) {
  const input = {};
  for (const key of KEYS) {
    const raw = get(key);
    if (raw === null || raw === undefined) continue;
    // Control characters from a link become blanks.
    // eslint-disable-next-line no-control-regex
    const value = String(raw).replace(/[\u0000-\u001f\u007f]/g, ' ').slice(0, MAX_FIELD);
    if (key === 'mode') { if (MODES.includes(value)) input.mode = value; continue; }
    if (key === 'condition') { if (/^[1-4]$/.test(value)) input.condition = value; continue; }
    if (key === 'edition') { if (EDITIONS.includes(value)) input.edition = value; continue; }
    if (key === 'mixedKinds') { input.mixedKinds = KINDS.filter((k) => value.includes(k)); continue; }
    input[key] = value;
  }
  return Object.keys(input).length ? input : null;
}
