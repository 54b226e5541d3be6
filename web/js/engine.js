// The page's only way into the calculator: the engine module (engine/engine.js), which
// runs the core in its own worker, so a long search never freezes the page. This file
// turns its results into what the panels need and keeps one engine for the page.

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
    enginePromise = import(ENGINE_MODULE).then((mod) => mod.createEngine({ dataFiles }));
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
  return { ...result, speciesGrades, speciesName };
}

/** Ends the running calculation at once. */
export async function stop() {
  const engine = await ready();
  await engine.stop();
}

export async function searchSpecies(text) {
  const r = await call('searchSpecies', text, { limit: 30 });
  return Array.isArray(r.matches) ? r.matches : [];
}

export async function species(name) {
  return call('species', name);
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

export async function record(input, onProgress) {
  const result = await call('record', input, { onProgress });
  return withSpecies(result, input);
}

export async function stopRecording() {
  return call('stopRecording');
}

export const simulate = (input) => call('simulate', input);
export const tool = (name, input) => call(name, input);
export const parseLibrary = (text) => call('parseLibrary', text);
export const parseCustomSpecies = (text) => call('parseCustomSpecies', text);
