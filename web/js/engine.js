// The page's only way into the calculator: every call goes to the engine running
// in a worker, so a long search never freezes the page. Stopping a search ends
// the worker at once and starts a fresh one; the answers reported so far stay.

const WORKER_URL = new URL('./engine-worker.js', import.meta.url);

let worker = null;
let nextId = 1;
const pending = new Map(); // id -> { resolve, reject, onProgress }
let readyPromise = null;

function startWorker() {
  worker = new Worker(WORKER_URL, { type: 'module' });
  readyPromise = new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject });
    worker.postMessage({ id, op: 'init', args: [] });
  });
  worker.addEventListener('message', (event) => {
    const msg = event.data || {};
    const entry = pending.get(msg.id);
    if (!entry) return;
    if (msg.progress !== undefined) {
      if (entry.onProgress) entry.onProgress(msg.progress);
      return;
    }
    pending.delete(msg.id);
    if (msg.error !== undefined) entry.reject(new EngineError(String(msg.error)));
    else entry.resolve(msg.result);
  });
  worker.addEventListener('error', (event) => {
    const err = new EngineError(event.message || '引擎無法啟動');
    for (const entry of pending.values()) entry.reject(err);
    pending.clear();
  });
}

export class EngineError extends Error {}
export class Stopped extends Error {}

export function ready() {
  if (!worker) startWorker();
  return readyPromise;
}

/** Runs one engine operation; onProgress receives the engine's progress reports. */
export function call(op, args = [], onProgress = null) {
  if (!worker) startWorker();
  const id = nextId++;
  const promise = new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject, onProgress });
  });
  readyPromise.then(
    () => worker.postMessage({ id, op, args }),
    (err) => {
      const entry = pending.get(id);
      if (entry) { pending.delete(id); entry.reject(err); }
    },
  );
  return { id, promise };
}

/** Ends every running operation: their promises reject with Stopped. */
export function stopAll() {
  if (!worker) return;
  worker.terminate();
  const err = new Stopped('stopped');
  for (const entry of pending.values()) entry.reject(err);
  pending.clear();
  worker = null;
  startWorker();
}
