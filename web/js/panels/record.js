// 記錄多次觀察: the same pet seen at several levels; only answers that fit every
// observation are kept (the engine combines them). A library pet opened here keeps its
// sightings: a new one is saved with it and its answers recalculated from all of them.

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as engine from '../engine.js';
import { readForm, engineInput, message } from './calc.js';
import * as library from './library.js';
import { describeSighting, entryParts } from './library.js';

let queue = Promise.resolve();

/** Calculates the observations listed as one recording run, then shows its answers. */
export function run() {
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
      update({ recordResult: result, result: { ...result, input: wanted[wanted.length - 1], record: true }, resultError: '' });
      document.dispatchEvent(new CustomEvent('zorvane:answers', { detail: { ms: 0 } }));
    }
  } catch (err) {
    if (state.observations === wanted) {
      update({ recordResult: null, result: null, resultError: err.message });
      $('#record-summary').textContent = err instanceof engine.Stopped ? '已停止。' : `無法合併：${err.message}`;
    }
  }
}

/** The open library pet, or null. */
function openPet() {
  return state.openPet === null ? null : state.library.find((p) => p.id === state.openPet) || null;
}

/**
 * Sets the run's observations; with a library pet open they are its sightings and are saved.
 * @param {Record<string, any>[]} observations
 */
async function setObservations(observations) {
  update({ observations, recordResult: null });
  const pet = openPet();
  if (pet) {
    try { await library.setHistory(pet.id, observations); } catch (err) { message(`無法存入寵物庫：${err.message}`, true); }
  }
  return run();
}

/**
 * Opens a library pet: its sightings become the run, recalculated together.
 * @param {import('../store.js').Pet} pet
 */
export function openLibraryPet(pet) {
  update({ openPet: pet.id, observations: [...pet.history], recordResult: null });
  $('#record-panel').scrollIntoView({ block: 'start' });
  $('#record-title').focus({ preventScroll: true });
  return run();
}

/** The run of a pet link: shown, not saved (the player saves it with 存入). */
export function openSightings(sightings) {
  update({ openPet: null, observations: [...sightings], recordResult: null });
  return run();
}

export function render() {
  const list = clear($('#record-list'));
  const pet = openPet();
  state.observations.forEach((obs, i) => {
    list.append(el('li', {}, el('span', { text: describeSighting(obs) }),
      el('button', { type: 'button', class: 'record-remove', text: '移除', 'aria-label': `移除第 ${i + 1} 次觀察`,
        onclick: () => {
          const rest = state.observations.filter((_, j) => j !== i);
          setObservations(rest).then(() => {
            const next = /** @type {HTMLElement | null} */ (document.querySelectorAll('#record-list .record-remove')[Math.min(i, rest.length - 1)]);
            (next || $('#record-add')).focus();
          });
        } })));
  });
  $('#record-pet').hidden = !pet;
  $('#record-pet-actions').hidden = !pet;
  $('#record-pet').textContent = pet ? `寵物庫：${entryParts(pet.value).name || '寵物'}（新的觀察會存進這隻寵物）` : '';
  $('#record-add').textContent = pet ? '加入這隻寵物的新觀察' : '加入目前的輸入';
  const r = state.recordResult;
  const n = state.observations.length;
  let text = n && !r ? '合併中…' : '';
  if (n && r) {
    const count = Number(r.count) || (r.answers || []).length;
    text = count ? `${n} 次觀察都合得上的解：${count} 個。` : `${n} 次觀察沒有共同的解，請檢查是否為同一隻寵物。`;
  }
  if (pet && !n) text = '這隻寵物還沒有觀察記錄：在上面輸入能力後按「加入這隻寵物的新觀察」。';
  $('#record-summary').textContent = text;
}

export function init() {
  $('#record-add').addEventListener('click', () => {
    const input = readForm();
    if (!String(input.stats).trim()) { message('請先輸入這次看到的能力。', true); $('#stats').focus(); return; }
    setObservations([...state.observations, { ...input }]);
  });
  $('#record-clear').addEventListener('click', () => {
    const pet = openPet();
    if (pet && !window.confirm('要清除這隻寵物的所有觀察記錄嗎？')) return;
    setObservations([]);
  });
  $('#record-pet-close').addEventListener('click', () => {
    update({ openPet: null, observations: [], recordResult: null });
    $('#record-add').focus();
  });
}
