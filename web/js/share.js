// Share links: the calculation's input in the URL fragment (never sent to a server).
// Reading a fragment treats it as untrusted text: only known fields, plain strings,
// bounded length; the values are put into form fields, never into markup.

const KEYS = ['stats', 'species', 'level', 'obtainedLevel', 'ratio', 'condition', 'mode', 'grades', 'specified',
  'mixedKinds', 'mixedLow', 'mixedHigh', 'remaining', 'obtainedStats', 'dropRange', 'randomRange'];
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
  const input = {};
  for (const key of KEYS) {
    const raw = params.get(key);
    if (raw === null) continue;
    // Control characters from a link become blanks.
    // eslint-disable-next-line no-control-regex
    const value = String(raw).replace(/[\u0000-\u001f\u007f]/g, ' ').slice(0, MAX_FIELD);
    if (key === 'mode') { if (MODES.includes(value)) input.mode = value; continue; }
    if (key === 'condition') { if (/^[1-4]$/.test(value)) input.condition = value; continue; }
    if (key === 'mixedKinds') { input.mixedKinds = KINDS.filter((k) => value.includes(k)); continue; }
    input[key] = value;
  }
  return Object.keys(input).length ? input : null;
}
