// The web engine's worker: loads the core and answers the API module's messages
// { id, op, args } with { id, result }; progress as { id, progress }.
/* global importScripts, createZorvaneCore, ZorvaneCoreCalls */
'use strict';
importScripts('zorvane-core.js', 'corecalls.js');

let calls = null;
const ready = ZorvaneCoreCalls.load(createZorvaneCore).then((c) => { calls = c; });

self.onmessage = async (event) => {
  const { id, op, args } = event.data || {};
  try {
    await ready;
    const result = calls.call(op, args || [], (progress) => self.postMessage({ id, progress }));
    self.postMessage({ id, result });
  } catch (e) {
    self.postMessage({ id, result: { ok: false, error: '計算引擎發生錯誤：' + String(e && e.message || e) } });
  }
};
