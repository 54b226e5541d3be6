// The page's only way into the calculator: the engine module (engine/engine.js), which
// runs the core in its own worker, so a long search never freezes the page. This file
// turns its results into what the panels need and keeps one engine for the page.

import { readLibrary } from './inifile.js';

// Loaded on first use, so the rest of the page (library, tools' forms) works even
// when the engine cannot start in this browser.
const ENGINE_MODULE = '../engine/engine.js';

export class EngineError extends Error {}
export class Stopped extends Error {
  constructor(progress) {
    super('計算已中斷');
    this.progress = progress;
  }
}

let enginePromise = null;
let dataFiles = {};

/** Starts the engine (once); the data files given (custom species) take part from the start. */
export function ready(files = null) {
  if (files && !enginePromise) dataFiles = { ...dataFiles, ...files };
  if (!enginePromise) {
    // One small call first: the engine counts as ready once its core is loaded and answers.
    enginePromise = import(ENGINE_MODULE)
      .then((mod) => mod.createEngine({ dataFiles }))
      .then(async (engine) => {
        if (typeof engine.searchSpecies === 'function') await engine.searchSpecies(' ');
        return engine;
      });
  }
  return enginePromise;
}

/** Starts a fresh engine with these data files (after a custom species import). */
export async function restart(files) {
  dataFiles = { ...dataFiles, ...files };
  if (enginePromise) {
    const old = await enginePromise.catch(() => null);
    if (old && typeof old.dispose === 'function') old.dispose();
  }
  enginePromise = null;
  return ready();
}

function unwrap(r) {
  if (r && r.ok === false) {
    if (r.stopped) throw new Stopped(r.progress);
    throw new EngineError(r.error || '引擎回報錯誤');
  }
  return r;
}

async function call(name, ...args) {
  const engine = await ready();
  if (typeof engine[name] !== 'function') throw new EngineError(`引擎沒有這項功能：${name}`);
  return unwrap(await engine[name](...args));
}

/** One calculation; onProgress gets { count, elapsedMs } while it runs. */
export async function calculate(input, onProgress) {
  const result = await call('calculate', input, { onProgress });
  return withSpecies(result, input);
}

async function withSpecies(result, input) {
  const speciesGrades = await speciesGradesOf(result, input);
  const speciesName = result.speciesName || (result.species && result.species.name) || (speciesGrades ? speciesNameOf(input) : '');
  const dropGrid = Array.isArray(result.dropGrid) ? result.dropGrid : gridFromLines(result.lines);
  return { ...result, speciesGrades, speciesName, ...(dropGrid ? { dropGrid } : {}) };
}

/**
 * The drop grid as the engine prints it in its report ("單項掉檔概率(二次分析改) 0檔->4檔",
 * then five rows of percentages in six-character columns), for an engine result
 * without the grid as numbers.
 */
export function gridFromLines(lines) {
  if (!Array.isArray(lines)) return null;
  const at = lines.findIndex((l) => String(l).startsWith('單項掉檔概率'));
  if (at < 0 || lines.length < at + 6) return null;
  return lines.slice(at + 1, at + 6).map((line) => {
    const body = String(line).slice(2);
    const row = [0, 0, 0, 0, 0];
    for (let k = 0; k < 5; k++) {
      const cell = body.slice(k * 6, k * 6 + 6).trim();
      if (cell) row[k] = Number.parseFloat(cell) || 0;
    }
    return row;
  });
}

/** Ends the running calculation at once. */
export async function stop() {
  const engine = await ready();
  await engine.stop();
}

/** Species lines as the engine's species search prints them: name, grades, rate, race, elements. */
export function speciesFromLines(lines) {
  const out = [];
  for (const line of Array.isArray(lines) ? lines : []) {
    const m = /^(\S+)\s+檔次\s+([-\d ]+?)\s+倍率\s+(\S+)\s+(\S+)\s+(.*?)\s+技能\s+(\d+)/.exec(String(line));
    if (m) {
      out.push({ name: m[1], grades: m[2].trim().split(/\s+/).map(Number), rate: m[3], race: m[4],
        elements: m[5].split(/\s+/).filter(Boolean), skills: Number(m[6]) });
    }
  }
  return out;
}

export async function searchSpecies(text) {
  const r = await call('searchSpecies', text, { limit: 30 });
  if (Array.isArray(r.matches)) return r.matches;
  return speciesFromLines(r.lines);
}

/** One species by its name (also in simplified characters), or an error. */
export async function species(name) {
  const r = await call('species', name);
  if (Array.isArray(r.grades)) return r;
  const found = Array.isArray(r.matches) ? r.matches : speciesFromLines(r.lines);
  if (!found.length) throw new EngineError(`找不到寵物 ${name}`);
  return found.find((s) => s.name === name) || found[0];
}

/**
 * The species grades (最高檔次) the answers are measured against, null when the
 * calculation had none: the engine's own field, the named species, or, when the name was
 * part of the stats line, the drops all answers share added to their largest grades.
 */
async function speciesGradesOf(result, input) {
  const given = result.speciesGrades || result.species_grades || (result.species && result.species.grades);
  if (Array.isArray(given)) return Number(given[0]) < 0 ? null : given;
  const answers = Array.isArray(result.answers) ? result.answers : [];
  const printed = gradesFromLines(result);
  if (printed) return printed;
  if (input.grades && String(input.grades).trim()) return null;
  const name = speciesNameOf(input);
  if (name) {
    try { const s = await species(name); if (Array.isArray(s.grades)) return s.grades; } catch { /* below */ }
  }
  if (Array.isArray(result.sureDrops) && answers.length && Array.isArray(answers[0].grades)) {
    return result.sureDrops.map((d, j) => Number(d) + Math.max(...answers.map((a) => Number(a.grades[j]))));
  }
  return null;
}

/**
 * The species the calculation is about: the picked one, or a name typed in the stats
 * line ("90鬼靈 1327 …"), which the engine then looks up itself.
 */
export function speciesNameOf(input) {
  const picked = String(input.species || '').trim();
  if (picked) return picked;
  const words = String(input.stats || '').match(/[^\s\d０-９.,，、:：;；|()（）\[\]【】+\-*/]{2,}/g) || [];
  return words.sort((a, b) => b.length - a.length)[0] || '';
}

/**
 * The species grades read back from the answer list the engine printed: each levelled
 * line is "%2d檔" and five "%2d" drops, each wild line the total and the five signed
 * differences of grade-with-bonus to the species grade; grade + drop (or x - difference)
 * is the species grade, and it must be the same for every answer listed, else null.
 */
export function gradesFromLines(result) {
  const answers = Array.isArray(result.answers) ? result.answers : [];
  const lines = Array.isArray(result.lines) ? result.lines.map(String) : [];
  if (!answers.length || lines.length < answers.length + 1) return null;
  let grades = null;
  for (let i = 0; i < answers.length; i++) {
    const line = lines[i + 1];
    const a = answers[i];
    const at = line.indexOf('檔');
    if (at < 0) return null;
    const total = Number(line.slice(0, at));
    let values;
    if (Array.isArray(a.grades)) {
      const tail = line.slice(at + 1, at + 11);
      if (tail.length < 10) return null;
      const drops = [0, 2, 4, 6, 8].map((k) => Number(tail.slice(k, k + 2)));
      if (drops.some((d) => !Number.isInteger(d))) return null;
      if (drops.reduce((x, y) => x + y, 0) !== total) return null; // a list without species grades
      values = drops.map((d, j) => Number(a.grades[j]) + d);
    } else if (Array.isArray(a.x)) {
      const diffs = (line.slice(at + 1).replace(/\s+\d+(?:\.\d+)?%.*$/, '').match(/-?\d+|\ba\b/g) || []).map((t) => (t === 'a' ? 10 : Number(t)));
      if (diffs.length < 5 || total !== Math.round(Number(a.deficit))) return null;
      values = diffs.slice(0, 5).map((d, j) => Number(a.x[j]) - d);
    } else return null;
    if (values.some((v) => !Number.isFinite(v))) return null;
    if (grades && grades.some((g, j) => Math.abs(g - values[j]) > 1e-9)) return null;
    grades = values;
  }
  return grades;
}

export async function record(input, onProgress) {
  const result = await call('record', input, { onProgress });
  return withSpecies(result, input);
}

export async function stopRecording() {
  return call('stopRecording');
}

const DATA_DIR = '/data';
const SIM_FIELDS = { 名稱: 'name', 種族: 'race', 屬性: 'elements', 等級: 'level', 剩餘點數: 'remaining' };
const SIM_STATS = ['生命', '魔力', '攻擊', '防禦', '敏捷', '精神', '回復'];
const SIM_BP = ['體力', '力量', '強度', '速度', '魔法'];

/** The simulation's printed lines ("等級: 91", "魔法: 204.33 +71") as fields. */
export function simulationFromLines(lines) {
  const out = { stats: [], bp: [], points: [] };
  for (const line of Array.isArray(lines) ? lines : []) {
    const m = /^(\S+?):\s*(.*)$/.exec(String(line));
    if (!m) continue;
    const [, key, value] = m;
    if (SIM_FIELDS[key]) out[SIM_FIELDS[key]] = value.trim();
    const si = SIM_STATS.indexOf(key);
    if (si >= 0) out.stats[si] = Number.parseFloat(value);
    const bi = SIM_BP.indexOf(key);
    if (bi >= 0) {
      const nums = value.match(/[-+]?\d+(?:\.\d+)?/g) || [];
      out.bp[bi] = Number.parseFloat(nums[0]);
      out.points[bi] = nums[1] ? Number.parseFloat(nums[1]) : 0;
    }
  }
  return out;
}

/**
 * One simulation: args are the simulation command's options in order (load options,
 * then each step). With save, the pet is written to the engine's library file and that
 * entry's text is returned as entry.
 */
export async function simulate(args, { save = false } = {}) {
  const engine = await ready();
  if (save && engine.setDataFile) unwrap(await engine.setDataFile('mypet.ini', ''));
  const r = unwrap(await engine.simulate({ args: save ? ['--data-dir', DATA_DIR, ...args, '--save'] : args }));
  const view = Array.isArray(r.stats) ? r : { ...simulationFromLines(r.lines), ...r };
  if (save) {
    let entry = typeof r.entry === 'string' ? r.entry : null;
    if (!entry && engine.dataFile) {
      const file = unwrap(await engine.dataFile('mypet.ini'));
      const values = readLibrary(String(file.text || ''));
      entry = values.length ? values[values.length - 1] : null;
    }
    if (!entry) throw new EngineError('引擎沒有給出寵物庫資料');
    view.entry = entry;
  }
  return view;
}
export const tool = (name, input) => call(name, input);
export const parseLibrary = (text) => call('parseLibrary', text);
export const parseCustomSpecies = (text) => call('parseCustomSpecies', text);
