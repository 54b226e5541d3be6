// Development stand-in for the engine module, used by `node build.mjs --mock` only:
// canned answers to lay out the page before the real engine is built. Never shipped.

const SPECIES = [
  { name: '鬼靈', grades: [9, 21, 27, 25, 33], rate: 20, race: '不死系', elements: ['火80', '風20'], skills: 7 },
  { name: '食屍鬼', grades: [32, 32, 17, 7, 17], rate: 20, race: '不死系', elements: ['火60', '風40'], skills: 9 },
  { name: '綠色口臭鬼', grades: [38, 23, 16, 15, 23], rate: 20, race: '植物系', elements: ['地90', '風10'], skills: 7 },
];

const GHOST = {
  path: 'levelled', count: 1, stored: 1, completed: true, level: 90, obtained_level: 19, mode: '智',
  species_grades: [9, 21, 27, 25, 33],
  answers: [{ grades: [9, 21, 27, 25, 33], bonus: [2, 2, 2, 2, 2], points: [0, 0, 0, 0, 71], series: 0, obtained_level: 19,
    percent: 100, tolerant: false, stats: [1327.73, 2694.06, 363.053, 453.053, 286.137, 255.437, 69.374],
    bp: [37.38, 85.71, 109.52, 101.46, 204.33] }],
  lines: ['計算結果：', ' 0檔 0 0 0 0 0 22222 0系100% 19練'],
};

function many(n) {
  const answers = [];
  for (let i = 0; i < n; i++) {
    answers.push({ grades: [9 - (i % 3), 21 - (i % 2), 27, 25 - (i % 4 === 0 ? 1 : 0), 33], bonus: [2, 3, 1, 2, 2],
      points: [0, 0, 0, 0, 0], series: 0, obtained_level: 1, percent: 100 / n });
  }
  return { path: 'levelled', count: n, stored: n, completed: true, level: 30, obtained_level: 1, mode: '智',
    species_grades: [9, 21, 27, 25, 33], answers, sure_drops: ' 穩掉: 0體 0力 0防 0敏 0魔',
    drop_grid: [[34, 33, 33, 0, 0], [50, 50, 0, 0, 0], [100, 0, 0, 0, 0], [75, 25, 0, 0, 0], [100, 0, 0, 0, 0]],
    lines: ['計算結果 穩掉: 0體 0力 0防 0敏 0魔'] };
}

const NONE = {
  path: 'levelled', count: 0, stored: 0, completed: true, answers: [],
  lines: ['無解，請參考BP檢查設定和輸入', '36.97 85.63 109.44 101.33 204.16', '37.45 86.09 109.86 101.91 204.45', ' ',
    '9.49/21.78/27.87/25.77/51.86--114'],
};

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

export async function createEngine() {
  return {
    searchSpecies(text) {
      const t = String(text).trim();
      return SPECIES.filter((s) => s.name.includes(t) || (t === 'gl' && s.name === '鬼靈') || (t.includes('灵') && s.name === '鬼靈'));
    },
    species(name) { return SPECIES.find((s) => s.name === name) || null; },
    async calculate(input, progress) {
      const stats = String(input.stats || '');
      if (/1327/.test(stats) && /2694/.test(stats)) return GHOST;
      if (/^30/.test(stats)) return many(12);
      if (/^9999/.test(stats)) {
        for (let i = 0; i < 600; i++) { await sleep(50); progress({ found: i }); }
        return many(3);
      }
      return NONE;
    },
    record(observations) { return observations.length > 1 ? GHOST : many(12); },
    simulate({ steps }) {
      let level = 90;
      const rows = [{ level, stats: [1327, 2694, 363, 453, 286, 255, 69] }];
      for (const s of steps) if (s.levels) { level += s.levels; rows.push({ level, stats: [1327 + level, 2694, 363, 453, 286, 255, 69] }); }
      return { title: '鬼靈 0檔 22222', rows, bp: [37.38, 85.71, 109.52, 101.46, 204.33], points: [0, 0, 0, 0, 71], remaining: 0 };
    },
    libraryEntry() {
      return 'Lv 90|1327|2694| 363| 453| 286|255| 69|不死系 火80風20.鬼靈||9 21 27 25 33 2 2 2 2 2 19 0 20 90 0 0 0 0 71 0 0 0 0 0 9 21 27 25 33 1 0 0 80 20 7 ,鬼靈';
    },
    loadCustomSpecies() { return { count: 1 }; },
    price() { return { lines: ['入手等級 1'] }; },
    catchRange() { return { lines: ['生命 100~120'] }; },
    estimate() { return { lines: ['攻 300'] }; },
    abilitySearch() { return { lines: ['鬼靈'] }; },
  };
}
