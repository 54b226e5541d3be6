// 模擬 panel: one answer grown level by level and with added points; saved to the library.

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as engine from '../engine.js';
import { ATTRS } from '../answers.js';
import * as library from './library.js';

async function refresh() {
  const sim = state.sim;
  if (!sim) return;
  try {
    const view = await engine.call('simulate', [{ answer: sim.answer, input: sim.input, steps: sim.steps }]).promise;
    if (state.sim !== sim) return;
    update({ sim: { ...sim, view } });
    $('#sim-message').textContent = '';
  } catch (err) {
    if (!(err instanceof engine.Stopped)) $('#sim-message').textContent = `無法模擬：${err.message}`;
  }
}

/** What the simulation starts from: the typed input and the level the engine read. */
export function simInput(result) {
  return { ...result.input, calcLevel: result.level, calcObtainedLevel: result.obtained_level };
}

export function open(index) {
  const result = state.result;
  const answer = result && result.answers && result.answers[index];
  if (!answer) return;
  update({ sim: { answer, input: simInput(result), steps: [], view: null } });
  $('#sim-panel').hidden = false;
  refresh().then(() => $('#sim-panel').scrollIntoView({ block: 'start' }));
}

function step(s) {
  if (!state.sim) return;
  update({ sim: { ...state.sim, steps: [...state.sim.steps, s] } });
  refresh();
}

export function render() {
  const sim = state.sim;
  $('#sim-panel').hidden = !sim;
  if (!sim || !sim.view) return;
  const v = sim.view;
  $('#sim-name').textContent = v.title || v.name || '';
  const body = clear($('#sim-table tbody'));
  for (const row of v.rows || []) {
    body.append(el('tr', {}, el('td', { text: row.level }), (row.stats || []).slice(0, 7).map((x) => el('td', { text: x }))));
  }
  const details = [];
  if (Array.isArray(v.bp)) details.push(`BP ${v.bp.map((b, j) => `${ATTRS[j]}${b}`).join(' ')}`);
  if (Array.isArray(v.points)) details.push(`已加點 ${v.points.map((p, j) => `${ATTRS[j]}${p}`).join(' ')}`);
  if (v.remaining !== undefined) details.push(`餘點 ${v.remaining}`);
  $('#sim-detail').textContent = details.join('　');
}

export function init() {
  for (const b of document.querySelectorAll('#sim-panel [data-levels]')) {
    b.addEventListener('click', () => step({ levels: Number(b.dataset.levels) }));
  }
  $('#sim-add').addEventListener('click', () => {
    const n = Number.parseInt($('#sim-points').value, 10);
    if (!Number.isFinite(n) || n === 0 || Math.abs(n) > 1000) { $('#sim-message').textContent = '點數請輸入 1 到 1000 的數字'; return; }
    step({ add: $('#sim-attr').value, points: n });
  });
  $('#sim-close').addEventListener('click', () => { update({ sim: null }); $('#results-panel').scrollIntoView(); });
  $('#sim-save').addEventListener('click', async () => {
    if (!state.sim) return;
    try {
      const entry = await engine.call('libraryEntry', [{ answer: state.sim.answer, input: state.sim.input, steps: state.sim.steps }]).promise;
      await library.add(entry);
      $('#sim-message').textContent = '已存入寵物庫。';
    } catch (err) {
      $('#sim-message').textContent = `無法存入：${err.message}`;
    }
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && state.sim && !state.busy && $('#sim-panel').contains(document.activeElement)) {
      update({ sim: null });
    }
  });
}
