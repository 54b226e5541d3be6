// The slow-input search: generates calculation requests across every mode, condition,
// 能力倍率, level and species (at random, then by mutating the requests that made the core
// work hardest so far), runs each through the core and prints the slowest with their times.
// The same seed gives the same requests on both engines: mutation picks its parents by the
// work the core counted (grade combinations), which does not depend on the machine.
//
//   node bench/slowinputs/search.js [--engine native|web] [--seed N] [--random N]
//        [--mutations N] [--budget-ms N] [--top N] [--save FILE] [--replay FILE]
//
// native: build/bench/zorvane_calctime (CALCTIME=…), CPU time of the calculation.
// web:    the WebAssembly core of build-web/ (WEB_BUILD=…) under node, CPU time of the call.
// --save writes every request with its time and the hash of its answer (one JSON a line);
// --replay runs the requests of such a file instead of searching (to compare builds or
// engines on the same inputs: equal hashes mean byte-identical answers).
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');

const root = path.join(__dirname, '..', '..');
const DEFAULT_SEED = 2028;

function option(name, fallback) {
  const i = process.argv.indexOf('--' + name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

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

function fnv1a(text) {
  let h = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text, 'utf8')) {
    h ^= BigInt(byte);
    h = (h * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return h.toString(16).padStart(16, '0');
}

// The species of the original table: name and the five growth grades.
function speciesList() {
  const out = [];
  for (const line of fs.readFileSync(path.join(root, 'resources', 'data', 'species.txt'), 'utf8').split('\n')) {
    const m = /^\S+\t\d+=(\S+) \S+ (\d+) (\d+) (\d+) (\d+) (\d+) (\d+)/.exec(line);
    if (m) out.push({ name: m[1], grades: m.slice(2, 7).map(Number), ratio: Number(m[7]) });
  }
  return out;
}

// The native engine: zorvane_calctime as a child process, one line out, one line back.
async function nativeEngine(budgetMs) {
  const exe = process.env.CALCTIME || path.join(root, 'build', 'bench', 'zorvane_calctime');
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-slow-'));
  const child = spawn(exe, ['--budget-ms', String(budgetMs), '--data-dir', dataDir], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout });
  const waiting = [];
  lines.on('line', (l) => waiting.shift()(l));
  const ask = (text) => new Promise((resolve) => { waiting.push(resolve); child.stdin.write(text + '\n'); });
  return {
    name: 'native',
    statsOf: async (bp, condition) =>
      (await ask(`stats ${bp.map((v) => v.toFixed(2)).join(' ')} ${condition}`)).split(' ').map(Number),
    run: async (request) => {
      const [ms, stopped, combinations, hash] = (await ask(JSON.stringify(request))).split('\t');
      return { ms: Number(ms), stopped: stopped === '1', combinations: Number(combinations), hash };
    },
    close: () => { child.stdin.end(); fs.rmSync(dataDir, { recursive: true, force: true }); },
  };
}

// The web engine: the WebAssembly core under node, through the page's own call module.
async function webEngine(budgetMs) {
  process.env.WEB_BUILD = process.env.WEB_BUILD || path.join(root, 'build-web');
  const { loadCore } = require(path.join(root, 'tests', 'web', 'corepath'));
  const core = await loadCore();
  return {
    name: 'web',
    statsOf: async (bp, condition) =>
      core.command(['stats', '--bp', bp.map((v) => v.toFixed(2)).join(' '), '--condition', String(condition)])
        .lines[0].trim().split(/\s+/).map(Number),
    run: async (request) => {
      let combinations = 0;
      const text = JSON.stringify(Object.assign({}, request, { timeLimit: budgetMs / 1000 }));
      const t0 = process.cpuUsage();
      const json = core.calculateJson(text, () => { combinations++; });
      const used = process.cpuUsage(t0);
      const ms = (used.user + used.system) / 1000;
      return { ms, stopped: /"interrupted":"time-limit"/.test(json), combinations, hash: fnv1a(json) };
    },
    close: () => {},
  };
}

const MODES = ['智', '野', '無', '體', '力', '防', '敏', '魔', '混加', '指定'];
const KINDS = ['體', '力', '防', '敏', '魔'];
const RATIOS = [1, 1, 2, 3, 5, 8, 10, 15, 20, 20, 20, 25, 30, 50, 100];

// A request generator over every field the page sends.
function generator(seed, statsOf) {
  const r = rng(seed);
  const species = speciesList();
  const int = (lo, hi) => lo + Math.floor(r() * (hi - lo + 1));
  const pick = (list) => list[int(0, list.length - 1)];
  const text = (stats, n) => stats.slice(0, n).map((v) => Math.trunc(v)).join(' ');

  // BP of a pet of grades g caught at 1 (ratio/100 per grade) at the given level, its points to one kind.
  const bpOf = (g, ratio, level, pointsTo, points) => {
    const b = [0, 0, 0, 0, 0];
    for (let i = 0; i < 10; ++i) b[int(0, 4)]++;
    return g.map((G, j) => {
      const d = Math.max(G - int(0, 4), 0);
      const grown = (d + b[j]) * ratio / 100 + (level - 1) * (d + 0.264) * 0.04271;
      return Math.round(grown * 100) / 100 + (j === pointsTo ? points : 0);
    });
  };

  async function fresh() {
    const sp = pick(species);
    const kind = int(0, 9);
    const ratio = pick(RATIOS);
    const level = pick([1, 1, 1, int(2, 10), int(2, 60), int(60, 160), int(160, 400)]);
    const condition = pick([1, 1, 1, 2, 3, 4]);
    const g = r() < 0.6 ? sp.grades : Array.from({ length: 5 }, () => int(3, 50));
    const mode = pick(MODES);
    const to = mode.length === 1 && KINDS.includes(mode) ? KINDS.indexOf(mode) : int(-1, 4);
    const pointsAdded = mode === '無' ? 0 : Math.max(0, level - 1 - (r() < 0.2 ? int(0, 5) : 0));
    let stats = await statsOf(bpOf(g, ratio, level, to, pointsAdded), condition);
    const req = { newSession: true };
    const count = r() < 0.2 ? 7 : 5;
    if (kind === 0) {
      // Stats of no pet: a few shown values off by some points.
      stats = stats.map((v, i) => (i < 5 && r() < 0.4 ? Math.max(0, v + int(-30, 30)) : v));
    } else if (kind === 1) {
      stats = stats.map((v, i) => (i < 5 && r() < 0.3 ? Math.max(0, v + int(-2, 2)) : v));
    }
    req.stats = (r() < 0.15 ? '1' + sp.name : '') + text(stats, count);
    if (level > 1 || r() < 0.5) req.level = String(level);
    if (ratio !== 20 || r() < 0.3) req.ratio = String(ratio);
    if (r() < 0.5) req.condition = String(condition);
    if (r() < 0.7) req.mode = mode;
    if (r() < 0.4) req.grades = g.join(' ');
    else if (r() < 0.4) req.species = sp.name;
    if (r() < 0.2) req.edition = pick(['原版', '永恆初心']);
    if (req.mode === '指定') req.points = KINDS.map((_, j) => String(j === to ? pointsAdded : 0));
    if (req.mode === '混加') req.mixedKinds = [KINDS[int(0, 4)], KINDS[int(0, 4)]];
    if (r() < 0.1 && level > 5) {
      const obtained = int(1, Math.min(level - 1, 10));
      req.obtainedLevel = String(obtained);
      if (r() < 0.5) req.obtainedStats = text(await statsOf(bpOf(g, ratio, obtained, -1, 0), 1), 5);
    }
    if (r() < 0.1) req.view = 'full';
    return req;
  }

  async function mutate(parent) {
    const req = Object.assign({}, parent);
    const nudgeStats = (lo, hi) => {
      const words = req.stats.replace(/^1\D+/, '').split(' ').map(Number);
      const prefix = req.stats.match(/^1\D+/);
      const i = int(0, Math.min(4, words.length - 1));
      words[i] = Math.max(0, words[i] + int(lo, hi));
      req.stats = (prefix ? prefix[0] : '') + words.join(' ');
    };
    switch (int(0, 9)) {
      case 0: nudgeStats(-3, 3); break;
      case 1: nudgeStats(-40, 40); break;
      case 2: req.level = String(Math.max(1, Number(req.level || 1) + int(-10, 10))); break;
      case 3: req.ratio = String(pick(RATIOS)); break;
      case 4: req.condition = String(int(1, 4)); break;
      case 5:
        req.mode = pick(MODES);
        delete req.points; delete req.mixedKinds;
        if (req.mode === '指定') req.points = ['x', '0', '0', '0', '0'];
        if (req.mode === '混加') req.mixedKinds = [KINDS[int(0, 4)], KINDS[int(0, 4)]];
        break;
      case 6: delete req.grades; req.species = pick(species).name; break;
      case 7: delete req.species; req.grades = pick(species).grades.join(' '); break;
      case 8: delete req.grades; delete req.species; break;
      default: req.level = String(pick([1, 1, 2, 5, 100, 200])); break;
    }
    return req;
  }
  return { fresh, mutate };
}

function show(title, rows, top) {
  console.log(title);
  console.log('    ms  stopped  combinations  request');
  for (const row of rows.slice(0, top))
    console.log(`${row.ms.toFixed(1).padStart(8)}  ${row.stopped ? 'yes' : '   '}  ${String(row.combinations).padStart(12)}  ${JSON.stringify(row.request)}`);
}

(async () => {
  const engineName = option('engine', 'native');
  const seed = Number(option('seed', DEFAULT_SEED));
  const randomCount = Number(option('random', 400));
  const mutationCount = Number(option('mutations', 200));
  const budgetMs = Number(option('budget-ms', 20000));
  const top = Number(option('top', 20));
  const save = option('save', '');
  const replay = option('replay', '');
  const engine = engineName === 'web' ? await webEngine(budgetMs) : await nativeEngine(budgetMs);
  const rows = [];
  const started = Date.now();
  const runOne = async (request) => {
    const row = Object.assign({ request }, await engine.run(request));
    rows.push(row);
    return row;
  };
  if (replay) {
    for (const line of fs.readFileSync(replay, 'utf8').split('\n')) if (line.trim()) await runOne(JSON.parse(line).request);
  } else {
    const gen = generator(seed, engine.statsOf);
    for (let i = 0; i < randomCount; ++i) await runOne(await gen.fresh());
    // Mutation: a parent among the ten that made the core count the most combinations.
    const pickParent = rng(seed ^ 0x5eed);
    for (let i = 0; i < mutationCount; ++i) {
      const hardest = rows.slice().sort((a, b) => b.combinations - a.combinations || a.ms - b.ms).slice(0, 10);
      const parent = hardest[Math.floor(pickParent() * hardest.length)];
      await runOne(await gen.mutate(parent.request));
    }
  }
  engine.close();
  if (save) fs.writeFileSync(save, rows.map((row) => JSON.stringify(row)).join('\n') + '\n');
  const slowest = rows.slice().sort((a, b) => b.ms - a.ms);
  const total = rows.reduce((s, row) => s + row.ms, 0);
  show(`${engine.name} engine, seed ${seed}: ${rows.length} requests, ${(total / 1000).toFixed(1)} s of calculation ` +
    `(${((Date.now() - started) / 1000).toFixed(0)} s in all); the slowest ${top}:`, slowest, top);
})();
