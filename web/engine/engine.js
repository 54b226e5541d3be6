// The web engine's API (see API.md): one worker runs the core; calls are queued and
// answered in order. stop() ends the worker and starts a fresh one (a worker busy in
// WebAssembly reads no messages). Every calculation is complete in itself (a recording run
// is one request with its observations), so a fresh worker has nothing to catch up on.
const here = new URL('.', import.meta.url);

// A calculation's result from the JSON text the worker posts, as corecalls.js makes it for
// a direct call: the core's fields with ok, and the text itself as json.
/** @param {string} json */
function calculationResult(json) {
  const r = JSON.parse(json);
  if (r.error !== undefined) return { ok: false, error: r.error };
  if (r.stopped) return { ok: true, stopped: true };
  return Object.assign({ ok: true }, r, { json });
}

export async function createEngine(options = {}) {
  const workerUrl = options.workerUrl || new URL('worker.js', here);
  const dataFiles = Object.assign({}, options.dataFiles || {});
  let worker = null;
  let nextId = 1;
  const pending = new Map();  // id -> { resolve, onProgress, progress }
  let queue = Promise.resolve();

  function start() {
    worker = new Worker(workerUrl);
    worker.onmessage = (event) => {
      const { id, result, progress, json } = event.data || {};
      const p = pending.get(id);
      if (!p) return;
      if (progress) {
        p.progress = progress;
        if (p.onProgress) p.onProgress(progress);
        return;
      }
      pending.delete(id);
      p.resolve(typeof json === 'string' ? calculationResult(json) : result);
    };
    for (const [name, text] of Object.entries(dataFiles)) post('setDataFile', [name, text]);
  }

  function post(op, args, onProgress) {
    return new Promise((resolve) => {
      const id = nextId++;
      pending.set(id, { resolve, onProgress, progress: null });
      worker.postMessage({ id, op, args });
    });
  }

  function enqueue(op, args, onProgress) {
    const run = queue.then(() => post(op, args, onProgress));
    queue = run.catch(() => {});
    return run;
  }

  start();

  /** @typedef {{ onProgress?: (progress: { count: number, elapsedMs: number }) => void }} ProgressOptions */
  /** @type {Record<string, any>} */
  const engine = {
    stop: async () => {
      const running = [...pending.entries()];
      worker.terminate();
      pending.clear();
      for (const [, p] of running)
        p.resolve({ ok: false, stopped: true, error: '計算已中斷', progress: p.progress });
      start();
      queue = Promise.resolve();
      return { ok: true };
    },
    dispose: () => worker.terminate(),
  };
  // Every call the worker answers (listed once, in corecalls.js), queued in order.
  for (const op of await post('operations', [])) {
    engine[op] = (...args) => {
      if (op === 'calculate') {
        const options = args[1] || {};
        return enqueue(op, [args[0]], options.onProgress);
      }
      if (op === 'setDataFile') dataFiles[args[0]] = args[1];
      return enqueue(op, args);
    };
  }
  return engine;
}
