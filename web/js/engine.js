// The page's only way into the calculator: the engine module (engine/engine.js), which
// runs the core in its own worker, so a long search never freezes the page. This file
// turns its results into what the panels need and keeps one engine for the page.

// Loaded on first use, so the rest of the page (library, tools' forms) works even
// when the engine cannot start in this browser.
const ENGINE_MODULE = '../engine/engine.js';

export class EngineError extends Error {}
/** The engine cannot start in this browser (no WebAssembly, files missing). */
export class Unavailable extends Error {}
export class Stopped extends Error {
  constructor(progress) {
    super('計算已中斷');
    this.progress = progress;
  }
}

let enginePromise = null;
let dataFiles = {};

/**
 * Starts the engine (once); the data files given (custom species, or a promise of them while
 * they are read from storage) take part from the first calculation. The engine's download
 * and start do not wait for the files.
 * @param {Record<string, string> | Promise<Record<string, string>> | null} [files]
 */
export function ready(files = null) {
  if (!enginePromise) {
    // Marks for the start-up figures (the browser tests read them).
    performance.mark('zorvane-engine-start');
    const wanted = Promise.resolve(files).catch(() => null);
    enginePromise = import(ENGINE_MODULE)
      .then((mod) => mod.createEngine({ dataFiles }))
      .then(async (engine) => {
        performance.mark('zorvane-engine-worker');
        const given = await wanted;
        for (const [name, text] of Object.entries(given || {})) {
          dataFiles = { ...dataFiles, [name]: text };
          await engine.setDataFile(name, text); // before the first call; kept for a restart
        }
        // One small call first: the engine counts as ready once its core is loaded and answers
        // (its version: the smallest call there is; the species tables warm up right after).
        await engine.version();
        performance.mark('zorvane-engine-answers');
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
  let engine;
  try {
    engine = await ready();
  } catch (err) {
    throw new Unavailable(`引擎無法載入：${err && err.message ? err.message : err}`);
  }
  return unwrap(await engine[name](...args));
}

/** One calculation; onProgress gets { count, elapsedMs } while it runs. */
export async function calculate(input, onProgress) {
  const result = await call('calculate', input, { onProgress });
  return withSpecies(result);
}

/**
 * The species the engine used (named in the line, picked, or the recording run's) and the
 * grades the answers are measured against, as the panels read them.
 * @param {any} result
 */
function withSpecies(result) {
  const speciesGrades = Array.isArray(result.speciesGrades) ? result.speciesGrades : null;
  const speciesName = result.species && typeof result.species.name === 'string' ? result.species.name : '';
  return { ...result, speciesGrades, speciesName };
}

/** Ends the running calculation at once. */
export async function stop() {
  const engine = await ready();
  await engine.stop();
}

/**
 * The species a search text finds; edition: the table whose grades are wanted (原版 or 永恆初心).
 * @param {string} text
 * @param {string} [edition]
 */
export async function searchSpecies(text, edition) {
  const r = await call('searchSpecies', text, { limit: 30, edition });
  return Array.isArray(r.matches) ? r.matches : [];
}

/**
 * One species by its name (also in simplified characters), or an error.
 * @param {string} name
 * @param {string} [edition] the table whose grades are wanted
 */
export async function species(name, edition) {
  const r = await call('species', name, edition ? { edition } : undefined);
  if (r && typeof r.name === 'string' && r.name) return r;
  throw new EngineError(`找不到寵物 ${name}`);
}

const DATA_DIR = '/data';

/**
 * One simulation: args are the simulation command's options in order (load options, then
 * each step). The result is the pet's fields (name, level, remaining, bp, points, stats,
 * shown_stats, short_points); with save, the pet is written to the engine's library file and
 * that entry's text is returned as entry.
 * @param {string[]} args
 */
export async function simulate(args, { save = false } = {}) {
  const engine = await ready();
  if (save) unwrap(await engine.setDataFile('mypet.ini', ''));
  const r = unwrap(await engine.simulate({ args: save ? ['--data-dir', DATA_DIR, ...args, '--save'] : args }));
  if (!save) return r;
  if (!r.saved || typeof r.saved.entry !== 'string') throw new EngineError('引擎沒有給出寵物庫資料');
  return { ...r, entry: r.saved.entry };
}
export const tool = (name, input) => call(name, input);
export const parseLibrary = (text) => call('parseLibrary', text);
export const formatLibrary = (entries, options) => call('formatLibrary', entries, options);
export const parseCustomSpecies = (text) => call('parseCustomSpecies', text);
