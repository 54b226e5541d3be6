// The worker the engine runs in. It loads the engine module once and answers the
// page's requests one at a time; progress goes back while a search runs.

import { createEngine } from '../engine/zorvane.js';

let engine = null;

self.addEventListener('message', async (event) => {
  const { id, op, args } = event.data || {};
  try {
    if (op === 'init') {
      if (!engine) engine = await createEngine();
      self.postMessage({ id, result: true });
      return;
    }
    if (!engine) throw new Error('引擎尚未載入');
    const fn = engine[op];
    if (typeof fn !== 'function') throw new Error(`引擎沒有這項功能：${String(op)}`);
    const progress = (p) => self.postMessage({ id, progress: p });
    const result = await fn.call(engine, ...(Array.isArray(args) ? args : []), progress);
    self.postMessage({ id, result });
  } catch (err) {
    self.postMessage({ id, error: err && err.message ? err.message : String(err) });
  }
});
