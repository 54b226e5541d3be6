// Development stand-in for the engine module (engine/engine.js), used by
// `node build.mjs --mock` only: the same calls as the real engine, answered by the
// native zorvane-cli through web/dev/cli-server.mjs, so the page can be laid out and its
// tests written on real answers before the WebAssembly engine is built. Never shipped.

async function cli(args, signal) {
  const r = await fetch(`/dev/cli?args=${encodeURIComponent(JSON.stringify(args))}`, { signal });
  return r.json();
}

function parseSpecies(stdout) {
  const out = [];
  for (const line of stdout.split('\n')) {
    const m = /^(\S+)\s+檔次 ([-\d ]+?)\s+倍率 (\d+)\s+(\S+)\s+(.*?)\s+技能 (\d+)/.exec(line);
    if (m) out.push({ name: m[1], key: m[1], grades: m[2].trim().split(/\s+/).map(Number), rate: Number(m[3]), race: m[4], elements: m[5].split(/\s+/).filter(Boolean) });
  }
  return out;
}

const FLAGS = { species: '--species', level: '--level', obtainedLevel: '--obtained-level', ratio: '--ratio', mode: '--mode',
  condition: '--condition', grades: '--grades', points: '--specified', mixedKinds: '--mixed-kinds', mixedLow: '--mixed-low',
  mixedHigh: '--mixed-high', remaining: '--remaining', obtainedStats: '--obtained-stats', dropRange: '--drop-range', randomRange: '--random-range' };

function gridOf(lines) {
  const at = lines.findIndex((l) => l.startsWith('單項掉檔概率'));
  if (at < 0) return null;
  return lines.slice(at + 1, at + 6).map((l) => {
    const row = [0, 0, 0, 0, 0];
    const body = l.slice(2);
    for (let k = 0; k < 5; k++) { const cell = body.slice(k * 6, k * 6 + 6).trim(); if (cell) row[k] = Number.parseFloat(cell); }
    return row;
  });
}

export async function createEngine() {
  let controller = null;
  let recording = [];
  const files = {};

  async function calc(input, onProgress) {
    const args = ['calc', '--stats', String(input.stats ?? ''), '--json', '--time-limit', '60'];
    for (const [k, f] of Object.entries(FLAGS)) {
      const v = input[k];
      if (v !== undefined && v !== '') args.push(f, Array.isArray(v) ? v.join(' ') : String(v));
    }
    controller = new AbortController();
    const started = Date.now();
    const timer = setInterval(() => onProgress && onProgress({ count: 0, elapsedMs: Date.now() - started }), 100);
    try {
      const r = await cli(args, controller.signal);
      const brace = r.stdout.indexOf('{');
      if (brace < 0) return { ok: false, error: (r.stderr || r.stdout).trim() || '無法計算' };
      const json = JSON.parse(r.stdout.slice(brace));
      const grid = gridOf(json.lines || []);
      return { ok: true, ...json, dropGrid: grid || undefined };
    } catch (e) {
      if (e.name === 'AbortError') return { ok: false, stopped: true, error: '計算已中斷', progress: { count: 0 } };
      return { ok: false, error: String(e) };
    } finally {
      clearInterval(timer);
      controller = null;
    }
  }

  const speciesCache = new Map();
  async function findSpecies(text) {
    if (!speciesCache.has(text)) speciesCache.set(text, parseSpecies((await cli(['species', text])).stdout));
    return speciesCache.get(text);
  }

  return {
    version: 'stand-in',
    dispose() {},
    calculate(input, { onProgress } = {}) { return calc(input, onProgress); },
    async stop() { if (controller) controller.abort(); return { ok: true }; },
    async record(input, { onProgress } = {}) {
      recording.push(input);
      const results = [];
      for (const o of recording) results.push(await calc(o, onProgress));
      if (results.some((r) => !r.ok)) return results.find((r) => !r.ok);
      const key = (a) => JSON.stringify([a.grades || a.x, a.bonus, a.series]);
      let answers = results[0].answers || [];
      for (const r of results.slice(1)) { const keys = new Set((r.answers || []).map(key)); answers = answers.filter((a) => keys.has(key(a))); }
      return { ...results[results.length - 1], answers, count: answers.length, lines: [], recorded: recording.length };
    },
    async stopRecording() { recording = []; return { ok: true }; },
    // Species and tools answer as the real engine does: the command's printed lines.
    async searchSpecies(text) { const r = await cli(['species', String(text)]); return { ok: true, status: r.status, lines: r.stdout.split('\n').filter(Boolean) }; },
    async species(name) { const r = await cli(['species', `${name} `]); return { ok: true, status: r.status, lines: r.stdout.split('\n').filter(Boolean) }; },
    async simulate(input) {
      const args = ['simulate', ...(input.args || []).map((a) => (a === '/data' ? '@tmp' : a))];
      const r = await cli(args);
      if (r.files && r.files['mypet.ini'] !== undefined && args.includes('--save')) files['mypet.ini'] = r.files['mypet.ini'];
      return { ok: r.status === 0, status: r.status, lines: r.stdout.split('\n').filter(Boolean), error: r.status ? r.stderr.trim() : undefined };
    },
    async setDataFile(name, text) { files[name] = String(text); return { ok: true }; },
    async dataFile(name) { return { ok: true, text: files[name] || '' }; },
    async price(a) { const r = await cli(['price', '--level', a.level || '', '--price', a.price || '', '--card', a.card || '普']); return { ok: true, lines: (r.stdout + r.stderr).trim().split('\n') }; },
    async catchRange(a) { const r = await cli(['catch-range', '--species', a.species || '', '--level', a.level || '1']); return { ok: true, lines: (r.stdout + r.stderr).trim().split('\n') }; },
    async estimate(a) { const r = await cli(['estimate', '--species', a.species || '', '--level', a.level || '', '--hpmp', a.hpmp || '', ...(a.attr ? ['--attr', a.attr] : [])]); return { ok: true, lines: (r.stdout + r.stderr).trim().split('\n') }; },
    async abilitySearch(a) { const args = ['ability-search', '--level', a.level || '1']; for (const k of ['hp', 'atk', 'agi']) if (a[k]) args.push(`--${k}`, a[k]); const r = await cli(args); return { ok: true, lines: (r.stdout + r.stderr).trim().split('\n') }; },
    async parseCustomSpecies(text) { return { ok: true, entries: String(text).split('\n').filter((l) => l.includes('=')) }; },
  };
}
