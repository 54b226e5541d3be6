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

let queue = Promise.resolve();

/** Calculates the observations listed as one recording run, then shows its answers. */
function run() {
  queue = queue.then(sync, sync);
  return queue;
}

async function sync() {
  const wanted = state.observations;
  if (!wanted.length) { update({ recordResult: null }); return; }
  try {
    // The whole run in one request: the engine keeps nothing between calls.
    const result = await engine.calculate({ observations: wanted.map(engineInput) });
    if (state.observations === wanted) {
      update({ recordResult: result, result: { ...result, input: wanted[wanted.length - 1], record: true } });
    }
  } catch (err) {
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
