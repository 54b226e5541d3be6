// Development stand-in for the engine module, used by `node build.mjs --mock` only:
// it asks the native zorvane-cli through web/dev/cli-server.mjs, so the page can be laid
// out and its tests written on real answers before the WebAssembly engine exists.

async function cli(args) {
  const r = await fetch(`/dev/cli?args=${encodeURIComponent(JSON.stringify(args))}`);
  return r.json();
}

function parseSpecies(stdout) {
  const out = [];
  for (const line of stdout.split('\n')) {
    const m = /^(\S+)\s+檔次 ([-\d ]+?)\s+倍率 (\d+)\s+(\S+)\s+(.*?)\s+技能 (\d+)/.exec(line);
    if (m) out.push({ name: m[1], grades: m[2].trim().split(/\s+/).map(Number), rate: Number(m[3]), race: m[4], elements: m[5].split(/\s+/).filter(Boolean), skills: Number(m[6]) });
  }
  return out;
}

const FLAGS = { species: '--species', level: '--level', obtainedLevel: '--obtained-level', ratio: '--ratio', mode: '--mode',
  condition: '--condition', grades: '--grades', specified: '--specified', mixedKinds: '--mixed-kinds', mixedLow: '--mixed-low',
  mixedHigh: '--mixed-high', remaining: '--remaining', obtainedStats: '--obtained-stats', dropRange: '--drop-range', randomRange: '--random-range' };

async function speciesOf(input) {
  let name = input.species;
  if (!name) { const m = /[^\d\s０-９血魔攻防敏精回.]+/.exec(input.stats || ''); name = m && m[0]; }
  if (!name) return null;
  const found = parseSpecies((await cli(['species', name])).stdout);
  return found[0] || null;
}

async function calc(input) {
  const args = ['calc', '--stats', input.stats, '--json', '--time-limit', '30'];
  for (const [k, f] of Object.entries(FLAGS)) if (input[k]) args.push(f, k === 'mixedKinds' ? input[k].split('').join(' ') : input[k]);
  const r = await cli(args);
  const json = JSON.parse(r.stdout.slice(r.stdout.indexOf('{')) || '{}');
  const s = await speciesOf(input);
  if (s) json.species_grades = s.grades;
  const lines = json.lines || [];
  const at = lines.findIndex((l) => l.startsWith('單項掉檔概率'));
  if (at >= 0) {
    json.drop_grid = lines.slice(at + 1, at + 6).map((l) => {
      const row = [0, 0, 0, 0, 0];
      const body = l.slice(2);
      for (let k = 0; k < 5; k++) { const cell = body.slice(k * 6, k * 6 + 6).trim(); if (cell) row[k] = Number.parseFloat(cell); }
      return row;
    });
  }
  return json;
}

export async function createEngine() {
  return {
    async searchSpecies(text) { return parseSpecies((await cli(['species', text])).stdout); },
    async calculate(input, progress) { progress({ found: 0 }); return calc(input); },
    async record(observations) {
      const results = [];
      for (const o of observations) results.push(await calc(o));
      const key = (a) => JSON.stringify([a.grades || a.x, a.bonus, a.series]);
      let answers = results[0].answers || [];
      for (const r of results.slice(1)) { const keys = new Set((r.answers || []).map(key)); answers = answers.filter((a) => keys.has(key(a))); }
      return { ...results[results.length - 1], answers, count: answers.length, lines: [] };
    },
    async simulate({ answer, input, steps }) {
      const s = await speciesOf(input);
      const args = ['simulate'];
      if (s) args.push('--species', s.name);
      const drops = s && answer.grades ? answer.grades.map((g, j) => s.grades[j] - g) : [0, 0, 0, 0, 0];
      args.push('--drops', drops.join(' '), '--bonus', (answer.bonus || [2, 2, 2, 2, 2]).join(' '), '--level', String(answer.obtained_level || 1),
        '--obtained', String(answer.obtained_level || 1), '--series', String(answer.series || 0));
      const target = Number(input.calcLevel || input.level || 1) - Number(answer.obtained_level || 1);
      if (target > 0) args.push('--levels', String(target));
      (answer.points || []).forEach((p, j) => { if (p) args.push('--add', `${'體力防敏魔'[j]}=${p}`); });
      const rows = [];
      const read = (stdout) => {
        const get = (k) => { const m = new RegExp(`${k}: (-?[\\d.]+)`).exec(stdout); return m ? m[1] : ''; };
        return { level: get('等級'), stats: ['生命', '魔力', '攻擊', '防禦', '敏捷', '精神', '回復'].map((k) => String(Math.trunc(Number(get(k))))), bp: ['體力', '力量', '強度', '速度', '魔法'].map(get) };
      };
      let first = read((await cli(args)).stdout);
      rows.push(first);
      for (const st of steps) {
        if (st.levels) args.push('--levels', String(st.levels));
        if (st.add) args.push('--add', `${st.add}=${st.points}`);
        first = read((await cli(args)).stdout);
        rows.push(first);
      }
      return { title: s ? s.name : '', rows, bp: first.bp };
    },
    libraryEntry() {
      return 'Lv 90|1327|2694| 363| 453| 286|255| 69|不死系 火80風20.鬼靈||9 21 27 25 33 2 2 2 2 2 19 0 20 90 0 0 0 0 71 0 0 0 0 0 9 21 27 25 33 1 0 0 80 20 7 ,鬼靈';
    },
    loadCustomSpecies() { return { count: 1 }; },
    async price(a) { return { lines: (await cli(['price', '--level', a.level || '', '--price', a.price || '', '--card', a.card || '普'])).stdout.split('\n') }; },
    async catchRange(a) { return { lines: (await cli(['catch-range', '--species', a.species || '', '--level', a.level || '1'])).stdout.split('\n') }; },
    async estimate(a) { const r = await cli(['estimate', '--species', a.species || '', '--level', a.level || '', '--hpmp', a.hpmp || '', ...(a.attr ? ['--attr', a.attr] : [])]); return { lines: (r.stdout + r.stderr).split('\n') }; },
    async abilitySearch(a) { const args = ['ability-search', '--level', a.level || '1']; for (const k of ['hp', 'atk', 'agi']) if (a[k]) args.push(`--${k}`, a[k]); return { lines: (await cli(args)).stdout.split('\n') }; },
  };
}
