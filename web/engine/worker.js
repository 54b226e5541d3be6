// The web engine's worker: loads the core and answers the API module's messages
// { id, op, args } with { id, result }; progress as { id, progress }.
/* global createZorvaneCore, ZorvaneCoreCalls */
'use strict';
importScripts('zorvane-core.js', 'corecalls.js');

let calls = null;
let ready = null;
function load() {
  ready = ZorvaneCoreCalls.load(createZorvaneCore).then((c) => {
    calls = c;
    // After the calls already waiting (the data files, the page's first call), one short step
    // at a time, so that a call coming meanwhile waits for one step at most.
    const warm = (step) => { if (c.warmUp(step)) setTimeout(() => warm(step + 1), 0); };
    setTimeout(() => warm(0), 0);
  });
}
load();

self.onmessage = async (event) => {
  const { id, op, args } = event.data || {};
  if (op === 'operations') { self.postMessage({ id, result: ZorvaneCoreCalls.OPERATIONS }); return; }
  try {
    await ready;
    const onProgress = (progress) => self.postMessage({ id, progress });
    if (op === 'calculate') {
      // The answers go as the core's JSON text, which the page parses: posting the parsed
      // object would copy it field by field, twice (here and in the page).
      const text = calls.calculateText((args || [])[0], onProgress);
      if (text.fault) load();
      self.postMessage(text.fault ? { id, result: text.fault } : { id, json: text.json });
      return;
    }
    const result = calls.call(op, args || [], onProgress);
    // A core that failed inside a call is replaced by a fresh one for the next call.
    if (result && result.fault) load();
    self.postMessage({ id, result });
  } catch (e) {
    self.postMessage({ id, result: { ok: false, error: '計算引擎發生錯誤：' + String(e && e.message || e) } });
  }
};
