// 記錄多次觀察: the same pet seen at several levels; only answers that fit every
// observation are kept (the engine combines them).

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as engine from '../engine.js';
import { readForm, engineInput, message } from './calc.js';

function describe(input) {
  const parts = [];
  if (input.level) parts.push(`${input.level}級`);
  parts.push(input.stats);
  if (input.mode && input.mode !== '智') parts.push(`模式${input.mode}`);
  return parts.join(' ');
}

let recorded = []; // the observations the engine's recording run holds now, in order
let queue = Promise.resolve();

/** Brings the engine's recording run in line with the observations listed, then shows its answers. */
function run() {
  queue = queue.then(sync, sync);
  return queue;
}

async function sync() {
  const wanted = state.observations;
  try {
    // The engine's run only grows: when an observation was removed it starts again.
    const keeps = recorded.length <= wanted.length && recorded.every((o, i) => o === wanted[i]);
    if (!keeps || !wanted.length) {
      await engine.stopRecording();
      recorded = [];
    }
    if (!wanted.length) { update({ recordResult: null }); return; }
    let result = null;
    for (const obs of wanted.slice(recorded.length)) {
      result = await engine.record(engineInput(obs));
      recorded.push(obs);
    }
    if (result && state.observations === wanted) {
      update({ recordResult: result, result: { ...result, input: wanted[wanted.length - 1], record: true } });
    }
  } catch (err) {
    recorded = [];
    await engine.stopRecording().catch(() => {});
    if (state.observations === wanted) $('#record-summary').textContent = err instanceof engine.Stopped ? '已停止。' : `無法合併：${err.message}`;
  }
}

export function render() {
  const list = clear($('#record-list'));
  state.observations.forEach((obs, i) => {
    list.append(el('li', {}, el('span', { text: describe(obs) }),
      el('button', { type: 'button', class: 'record-remove', text: '移除', 'aria-label': `移除第 ${i + 1} 次觀察`,
        onclick: () => {
          update({ observations: state.observations.filter((_, j) => j !== i), recordResult: null });
          run();
        } })));
  });
  const r = state.recordResult;
  const n = state.observations.length;
  let text = n && !r ? '合併中…' : '';
  if (n && r) {
    const count = Number(r.count) || (r.answers || []).length;
    text = count ? `${n} 次觀察都合得上的解：${count} 個。` : `${n} 次觀察沒有共同的解，請檢查是否為同一隻寵物。`;
  }
  $('#record-summary').textContent = text;
}

export function init() {
  $('#record-add').addEventListener('click', () => {
    const input = readForm();
    if (!String(input.stats).trim()) { message('請先輸入這次看到的能力。', true); return; }
    update({ observations: [...state.observations, { ...input }], recordResult: null });
    run();
  });
  $('#record-clear').addEventListener('click', () => { update({ observations: [], recordResult: null }); run(); });
}
