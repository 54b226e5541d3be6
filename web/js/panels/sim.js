// 模擬 panel: one answer grown level by level and with added points; saved to the library.

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as engine from '../engine.js';
import { ATTRS } from '../answers.js';
import * as library from './library.js';


/**
 * The simulation command's options for an answer and the player's steps so far: the
 * pet as it was obtained, grown to the level of the calculation with the answer's
 * points, then each step (levels up or down, points added) in order.
 */
export function simulationArgs(sim, steps = sim.steps) {
  const { answer, input } = sim;
  const top = input.speciesGrades;
  const wild = Array.isArray(answer.x);
  const grades = (wild ? answer.x : answer.grades).map((g) => Number(g));
  const args = [];
  if (input.speciesName) args.push('--species', input.speciesName);
  if (input.speciesName && input.edition) args.push('--edition', input.edition);
  if (top) {
    if (!input.speciesName) args.push('--grades', top.join(' '));
    args.push('--drops', top.map((g, j) => Math.round(Number(g) - grades[j])).join(' '));
  } else {
    args.push('--grades', grades.map(Math.round).join(' '), '--drops', '0 0 0 0 0');
  }
  args.push('--bonus', wild ? '0 0 0 0 0' : answer.bonus.map((r) => Math.round(Number(r))).join(' '));
  const obtained = Math.max(1, Math.round(Number(answer.obtained_level || input.calcObtainedLevel || 1)));
  const level = Math.round(Number(input.calcLevel || 1));
  args.push('--level', String(obtained), '--obtained', String(obtained), '--series', String(answer.series || 0));
  if (input.ratio && String(input.ratio).trim()) args.push('--ratio', String(input.ratio).trim());
  if (level > obtained) args.push('--levels', String(level - obtained));
  (answer.points || []).forEach((p, j) => { if (Math.round(Number(p))) args.push('--add', `${ATTRS[j]}=${Math.round(Number(p))}`); });
  for (const st of steps) {
    if (st.levels) args.push('--levels', String(st.levels));
    if (st.add && ATTRS.includes(st.add)) args.push('--add', `${st.add}=${st.points}`);
  }
  return args;
}

/** One row of the table: the level and the stats as the game shows them (the engine's). */
function rowOf(r) {
  return { level: r.level ?? '', stats: Array.isArray(r.shown_stats) ? r.shown_stats : [] };
}

async function refresh() {
  const sim = state.sim;
  if (!sim) return;
  try {
    // One row per step: the pet after no step, after the first, and so on.
    const rows = [];
    let last = null;
    let previous = null;
    for (let n = 0; n <= sim.steps.length; n++) {
      previous = last;
      last = await engine.simulate(simulationArgs(sim, sim.steps.slice(0, n)));
      rows.push(rowOf(last));
    }
    if (state.sim !== sim) return;
    const view = { title: last.name || sim.input.speciesName || '', rows, bp: last.bp, points: last.points, remaining: last.remaining };
    update({ sim: { ...sim, view } });
    $('#sim-message').textContent = sim.steps.length ? shortfall(previous, last) : '';
  } catch (err) {
    $('#sim-message').textContent = `無法模擬：${err.message}`;
  }
}

/**
 * When the last step asked for more points than the pet could take, what the engine did add
 * (its short_points after the step, beyond those before it).
 * @param {any} before
 * @param {any} after
 */
function shortfall(before, after) {
  const was = before && Array.isArray(before.short_points) ? before.short_points.length : 0;
  const now = after && Array.isArray(after.short_points) ? after.short_points : [];
  return now.slice(was).map((p) => (p.wanted < 0
    ? `想減 ${-p.wanted} 點${p.attribute}，但只能減 ${-p.done} 點，已減 ${-p.done} 點。`
    : `想加 ${p.wanted} 點${p.attribute}，但只有 ${p.done} 點可加（餘點不夠），已加 ${p.done} 點。`)).join('');
}

/** The library entry text of the simulated pet, as the engine writes it. */
export async function entryOf(sim) {
  return (await engine.simulate(simulationArgs(sim), { save: true })).entry;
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
  update({ sim: { answer, input: simInput(result), steps: [], view: null, index, history: sightingsOf(result) } });
  $('#sim-panel').hidden = false;
  $('#sim-title').focus({ preventScroll: true });
  refresh().then(() => $('#sim-panel').scrollIntoView({ block: 'start' }));
}

/** Closes the panel; focus goes back to the 模擬 button it was opened from. */
function close() {
  const index = state.sim ? state.sim.index : -1;
  update({ sim: null });
  const back = /** @type {HTMLElement | null} */ (document.querySelector(`[data-focus="sim-${index}"]`));
  if (back) back.focus(); else $('#stats').focus();
}

/** @type {(result: any) => Record<string, any>[]} */
let sightingsOf = (result) => [result.input];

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

/** @param {{ sightingsOf: (result: any) => Record<string, any>[] }} [handlers] */
export function init(handlers) {
  if (handlers) sightingsOf = handlers.sightingsOf;
  for (const b of /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('#sim-panel [data-levels]'))) {
    b.addEventListener('click', () => step({ levels: Number(b.dataset.levels) }));
  }
  $('#sim-add').addEventListener('click', () => {
    const n = Number.parseInt($('#sim-points').value, 10);
    if (!Number.isFinite(n) || n === 0 || Math.abs(n) > 1000) { $('#sim-message').textContent = '點數請輸入 1 到 1000 的數字'; return; }
    step({ add: $('#sim-attr').value, points: n });
  });
  $('#sim-close').addEventListener('click', () => { close(); $('#results-panel').scrollIntoView(); });
  $('#sim-save').addEventListener('click', async () => {
    if (!state.sim) return;
    try {
      await library.add(await entryOf(state.sim), state.sim.history || []);
      $('#sim-message').textContent = '已存入寵物庫。';
    } catch (err) {
      $('#sim-message').textContent = `無法存入：${err.message}`;
    }
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && state.sim && !state.busy && $('#sim-panel').contains(document.activeElement)) {
      close();
    }
  });
}
