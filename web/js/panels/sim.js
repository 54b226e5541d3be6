// 模擬 panel: one answer grown level by level and with added points; saved to the library.

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as engine from '../engine.js';
import { ATTRS } from '../answers.js';
import * as library from './library.js';
import { readLibrary } from '../inifile.js';

const ATTR_OF = { 體: '體', 力: '力', 防: '防', 敏: '敏', 魔: '魔' };

/**
 * The engine's simulation input for an answer and the player's steps so far: the pet
 * as it was obtained, grown to the level of the calculation with the answer's points,
 * then each step (levels up or down, points added) in order.
 */
export function simulationInput(sim, steps = sim.steps, save = false) {
  const { answer, input } = sim;
  const top = input.speciesGrades;
  const wild = Array.isArray(answer.x);
  const grades = wild ? answer.x : answer.grades;
  const base = {};
  if (input.speciesName) base.species = input.speciesName;
  if (top) {
    base.grades = top.join(' ');
    base.drops = top.map((g, j) => Math.round(Number(g) - Number(grades[j]))).join(' ');
  } else {
    base.grades = grades.map((g) => Math.round(Number(g))).join(' ');
    base.drops = '0 0 0 0 0';
  }
  base.bonus = wild ? '0 0 0 0 0' : answer.bonus.map((r) => Math.round(Number(r))).join(' ');
  const obtained = Number(answer.obtained_level || input.calcObtainedLevel || 1);
  const level = Number(input.calcLevel || 1);
  base.level = String(obtained);
  base.obtained = String(obtained);
  base.series = String(answer.series || 0);
  if (input.ratio) base.ratio = String(input.ratio);
  const ops = [];
  if (level > obtained) ops.push({ levels: level - obtained });
  (answer.points || []).forEach((p, j) => { if (Number(p)) ops.push({ add: `${'體力防敏魔'[j]}=${Math.round(Number(p))}` }); });
  for (const st of steps) {
    if (st.levels) ops.push({ levels: st.levels });
    if (st.add && ATTR_OF[st.add]) ops.push({ add: `${st.add}=${st.points}` });
  }
  return { ...base, ops, ...(save ? { save: true } : {}) };
}

function rowOf(r) {
  const stats = r.stats || [r.生命, r.魔力, r.攻擊, r.防禦, r.敏捷, r.精神, r.回復];
  return { level: r.level ?? r.等級, stats: stats.map((x) => String(Math.trunc(Number(x) + (Number(x) > -1 ? 1e-8 : -1e-8)))) };
}

async function refresh() {
  const sim = state.sim;
  if (!sim) return;
  try {
    // One row per step: the pet after no step, after the first, and so on.
    const rows = [];
    let last = null;
    for (let n = 0; n <= sim.steps.length; n++) {
      last = await engine.simulate(simulationInput(sim, sim.steps.slice(0, n)));
      rows.push(rowOf(last));
    }
    if (state.sim !== sim) return;
    const view = { title: last.name || sim.input.species || '', rows, bp: last.bp, points: last.points, remaining: last.remaining };
    update({ sim: { ...sim, view } });
    $('#sim-message').textContent = '';
  } catch (err) {
    $('#sim-message').textContent = `無法模擬：${err.message}`;
  }
}

/** The library entry text of the simulated pet, as the engine writes it. */
export async function entryOf(sim) {
  const r = await engine.simulate(simulationInput(sim, sim.steps, true));
  if (typeof r.entry === 'string') return r.entry;
  const file = r.files && r.files['mypet.ini'];
  if (typeof file === 'string') {
    const values = readLibrary(file);
    if (values.length) return values[values.length - 1];
  }
  throw new Error('引擎沒有給出寵物庫資料');
}

/** What the simulation starts from: the typed input and the level the engine read. */
export function simInput(result) {
  return { ...result.input, calcLevel: result.level, calcObtainedLevel: result.obtained_level, speciesGrades: result.speciesGrades,
    speciesName: result.speciesGrades ? result.speciesName : '' };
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
      await library.add(await entryOf(state.sim));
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
