// Generated pets for the parity test: requests as the web page sends them, covering
// each family of calculation. Deterministic (seeded), so a failure can be replayed.
'use strict';

function rng(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const KINDS = ['體', '力', '防', '敏', '魔'];
const SPECIES = ['鬼靈', '妖狐', '虎人', '殺人螳螂', '依格羅斯', '水龍', '黑鳥'];

// pets(statsOf, scale): statsOf(bp[5], condition) → the seven displayed stats (numbers).
function pets(statsOf, scale = 1) {
  const r = rng(20261216);
  const int = (lo, hi) => lo + Math.floor(r() * (hi - lo + 1));
  const pick = (list) => list[int(0, list.length - 1)];
  const grades = () => Array.from({ length: 5 }, () => int(5, 45));
  const bonus = () => {
    const b = [0, 0, 0, 0, 0];
    for (let i = 0; i < 10; ++i) b[int(0, 4)]++;
    return b;
  };
  const wildBp = (g) => {
    const b = bonus();
    return g.map((G, j) => (Math.max(G - int(0, 4), 0) + b[j]) * 0.2);
  };
  const levelledBp = (g, level, pointsTo, points) => {
    const b = bonus();
    return g.map((G, j) => {
      const d = Math.max(G - int(0, 4), 0);
      const grown = (d + b[j]) * 0.2 + (level - 1) * (d + 0.264) * 0.04271;
      return Math.round(grown * 100) / 100 + (j === pointsTo ? points : 0);
    });
  };
  const text = (stats, n = 5) => stats.slice(0, n).map((v) => Math.trunc(v)).join(' ');
  const out = [];
  // One pet in eight also gets the verdict's help (species that fit, slips); it costs a search
  // over the catalogue per pet, which the whole set need not repeat.
  let added = 0;
  const add = (family, request) => out.push({ family,
    request: Object.assign({ newSession: true }, added++ % 8 === 0 ? {} : { verdictHelp: false }, request) });
  const count = (n) => Math.max(1, Math.round(n * scale));

  for (let i = 0; i < count(600); ++i) {
    const g = grades();
    add('wild', { stats: text(statsOf(wildBp(g), 1)), grades: g.join(' ') });
  }
  for (let i = 0; i < count(100); ++i) {
    const sp = pick(SPECIES);
    const g = grades();
    add('wild named', { stats: '1' + sp + text(statsOf(wildBp(g), 1)) });
  }
  for (let i = 0; i < count(400); ++i) {
    const g = grades();
    const level = int(2, 120);
    const to = int(0, 4);
    add('levelled', { stats: text(statsOf(levelledBp(g, level, to, level - 1), 1)), level: String(level), grades: g.join(' '), mode: pick(['智', '無', KINDS[to]]) });
  }
  for (let i = 0; i < count(200); ++i) {
    const g = grades();
    const level = int(2, 100);
    const c = int(2, 4);
    add('condition', { stats: text(statsOf(levelledBp(g, level, int(0, 4), level - 1), c)), level: String(level), grades: g.join(' '), condition: String(c) });
  }
  for (let i = 0; i < count(200); ++i) {
    const g = grades();
    const level = int(1, 100);
    const bp = level === 1 ? wildBp(g) : levelledBp(g, level, int(0, 4), level - 1);
    add('seven stats', { stats: text(statsOf(bp, 1), 7), level: String(level), grades: g.join(' ') });
  }
  for (let i = 0; i < count(150); ++i) {
    const g = grades();
    const level = int(5, 100);
    const pts = [0, 0, 0, 0, 0];
    for (let k = 0; k < level - 1; ++k) pts[int(0, 4)]++;
    const bp = levelledBp(g, level, -1, 0).map((v, j) => v + pts[j]);
    add('specified', { stats: text(statsOf(bp, 1)), level: String(level), grades: g.join(' '), mode: '指定', points: pts.map(String) });
  }
  for (let i = 0; i < count(150); ++i) {
    const sp = pick(SPECIES);
    const level = int(1, 100);
    const g = grades();
    add('species', { stats: text(statsOf(level === 1 ? wildBp(g) : levelledBp(g, level, int(0, 4), level - 1), 1)), level: String(level), species: sp, view: pick(['simple', 'full']) });
  }
  for (let i = 0; i < count(100); ++i) {
    const g = grades();
    const level = int(10, 80);
    const obtained = int(1, 9);
    add('obtained stats', {
      stats: text(statsOf(levelledBp(g, level, int(0, 4), level - obtained), 1)), level: String(level), grades: g.join(' '),
      obtainedLevel: String(obtained), obtainedStats: text(statsOf(levelledBp(g, obtained, -1, 0), 1)),
    });
  }
  for (let i = 0; i < count(60); ++i) {
    const g = grades();
    const level = int(5, 40);
    const a = int(0, 4), b = (a + int(1, 4)) % 5;
    const bp = levelledBp(g, level, -1, 0);
    for (let k = 0; k < level - 1; ++k) bp[r() < 0.5 ? a : b] += 1;
    add('mixed', { stats: text(statsOf(bp, 1)), level: String(level), grades: g.join(' '), mode: '混加', mixedKinds: [KINDS[a], KINDS[b]] });
  }
  for (let i = 0; i < count(40); ++i) {
    const g = grades();
    const to = int(0, 4);
    let first = true;
    for (const level of [int(2, 30), int(31, 60), int(61, 90)]) {
      const req = { stats: text(statsOf(levelledBp(g, level, to, level - 1), 1)), level: String(level), grades: g.join(' '), record: true };
      if (first) add('recording', req);
      else out.push({ family: 'recording', request: req });
      first = false;
    }
    out.push({ family: 'recording', request: { stopRecording: true } });
  }
  return out;
}

module.exports = { pets, rng };
