// 我的寵物庫: the pets kept in this browser, with rename, delete (undo), filters, and
// import/export of the desktop program's mypet.ini and spetdata.ini.

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as store from '../store.js';
import * as engine from '../engine.js';
import { decodeIni, encodeIni, readLibrary, writeLibrary } from '../inifile.js';

const MAX_ENTRIES = 100;
const MAX_DISPLAY = 58;
let lastDeleted = null;
let renaming = null;

/** The parts of one library entry value that the list shows and filters on. */
export function entryParts(value) {
  const text = String(value);
  const bar = text.indexOf('||');
  const display = bar < 0 ? text : text.slice(0, bar);
  const rest = bar < 0 ? '' : text.slice(bar + 2);
  const comma = rest.indexOf(',');
  const numbers = (comma < 0 ? rest : rest.slice(0, comma)).match(/-?\d+/g) || [];
  const dot = display.indexOf('.');
  return {
    display,
    name: dot < 0 ? '' : display.slice(dot + 1),
    race: numbers.length > 29 ? Number(numbers[29]) : -1,
    elements: numbers.slice(30, 34).map(Number),
  };
}

const STAT_LABELS = ['生命', '魔力', '攻擊', '防禦', '敏捷', '精神', '回復'];

/** The library line laid out for reading: name, then level, race and elements, then stats. */
function displayNodes(display) {
  const fields = display.split('|');
  const tail = fields.length > 8 ? fields.slice(8).join('|') : '';
  const dot = tail.indexOf('.');
  if (fields.length < 9 || dot < 0) return [display];
  const level = fields[0].replace(/^Lv\s*/, '').trim();
  const stats = fields.slice(1, 8).map((f, i) => el('span', { class: 'stat', text: `${STAT_LABELS[i]} ${f.trim()}` }));
  return [el('strong', { class: 'pet-name', text: tail.slice(dot + 1) }), el('br'),
    el('span', { text: `Lv ${level}　${tail.slice(0, dot).replace(/\s+/g, ' ').trim()}` }), el('br'),
    el('span', { class: 'pet-stats' }, stats.flatMap((n, i) => (i ? [' ', n] : [n])))];
}

function renamed(value, name) {
  const text = String(value);
  const dot = text.indexOf('.');
  const bar = text.indexOf('||');
  if (dot < 0 || bar < 0 || dot > bar) return null;
  const prefix = text.slice(0, dot + 1);
  const room = Math.max(0, MAX_DISPLAY - [...prefix].length);
  return prefix + [...name].slice(0, room).join('') + text.slice(bar);
}

export async function reload() {
  update({ library: await store.listPets() });
}

export async function add(value) {
  if (state.library.length >= MAX_ENTRIES) throw new Error(`寵物庫最多 ${MAX_ENTRIES} 隻`);
  await store.addPet(value);
  await reload();
}

function say(text) {
  $('#library-message').textContent = text;
}

function passes(parts) {
  const race = $('#filter-race').value;
  const element = $('#filter-element').value;
  if (race !== '' && parts.race !== Number(race)) return false;
  if (element !== '' && !(parts.elements[Number(element)] > 0)) return false;
  return true;
}

export function render() {
  const body = clear($('#library-table tbody'));
  let shown = 0;
  state.library.forEach((pet, i) => {
    const parts = entryParts(pet.value);
    if (!passes(parts)) return;
    shown++;
    const cell = el('td', {});
    if (renaming === pet.id) {
      const input = el('input', { type: 'text', class: 'rename-field', 'aria-label': '新名字', value: parts.name });
      const finish = async (save) => {
        renaming = null;
        const name = input.value.trim();
        const value = save && name ? renamed(pet.value, name) : null;
        if (value) { await store.putPet({ ...pet, value }); await reload(); say('已改名。'); } else render();
      };
      input.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') { e.preventDefault(); finish(true); }
        if (e.key === 'Escape') { e.preventDefault(); e.stopPropagation(); finish(false); }
      });
      cell.append(input, ' ', el('button', { type: 'button', text: '確定', onclick: () => finish(true) }));
      queueMicrotask(() => { input.focus(); input.select(); });
    } else cell.append(...displayNodes(parts.display));
    body.append(el('tr', { 'data-id': pet.id }, el('td', { text: i + 1 }), cell,
      el('td', {},
        el('button', { type: 'button', class: 'pet-rename', text: '改名', onclick: () => { renaming = pet.id; render(); } }),
        el('button', { type: 'button', class: 'pet-delete', text: '刪除', onclick: () => remove(pet) }))));
  });
  $('#library-table').hidden = state.library.length === 0;
  $('#library-empty').hidden = state.library.length > 0;
  $('#library-empty').textContent = '寵物庫是空的。';
  if (state.library.length && !shown) { $('#library-empty').hidden = false; $('#library-empty').textContent = '沒有符合篩選的寵物。'; }
  $('#library-undo').hidden = !lastDeleted;
}

async function remove(pet) {
  await store.deletePet(pet.id);
  lastDeleted = pet;
  await reload();
  say(`已刪除：${entryParts(pet.value).name || '寵物'}。按「復原刪除」可以找回。`);
}

async function undo() {
  if (!lastDeleted) return;
  const pet = lastDeleted;
  lastDeleted = null;
  await store.putPet(pet);
  await reload();
  say('已復原。');
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = el('a', { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export async function exportLibrary() {
  const file = (await store.getFile('mypet.ini')) || { text: '', bom: false };
  const text = writeLibrary(file.text, state.library.map((p) => p.value));
  return encodeIni({ text, bom: file.bom });
}

async function importLibrary(fileInput) {
  const file = fileInput.files && fileInput.files[0];
  fileInput.value = '';
  if (!file) return;
  if (file.size > 4 * 1024 * 1024) { say('檔案太大，不像是 mypet.ini。'); return; }
  const decoded = decodeIni(new Uint8Array(await file.arrayBuffer()));
  const values = readLibrary(decoded.text);
  if (!values.length && !/\[我的寵物庫\]/.test(decoded.text)) { say('這個檔案裡沒有「我的寵物庫」。'); return; }
  await store.replacePets(values, { text: decoded.text, bom: decoded.bom });
  lastDeleted = null;
  await reload();
  say(`已匯入 ${values.length} 隻寵物${decoded.converted ? '（檔案已轉為 UTF-8）' : ''}。`);
}

async function importSpecies(fileInput) {
  const file = fileInput.files && fileInput.files[0];
  fileInput.value = '';
  if (!file) return;
  if (file.size > 4 * 1024 * 1024) { say('檔案太大，不像是 spetdata.ini。'); return; }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const decoded = decodeIni(bytes);
  try {
    const r = await engine.parseCustomSpecies(decoded.text);
    await store.putFile('spetdata.ini', { text: decoded.text, bom: decoded.bom });
    await engine.restart({ 'spetdata.ini': decoded.text });
    const count = Array.isArray(r.entries) ? r.entries.length : null;
    say(`已匯入自定義寵物${count !== null ? ` ${count} 種` : ''}。`);
  } catch (err) {
    say(`無法匯入自定義寵物：${err.message}`);
  }
}

/** The data files kept in this browser that the engine reads (custom species). */
export async function engineFiles() {
  const file = await store.getFile('spetdata.ini').catch(() => null);
  return file && file.text ? { 'spetdata.ini': file.text } : {};
}

export function init() {
  $('#filter-race').addEventListener('change', render);
  $('#filter-element').addEventListener('change', render);
  $('#library-filter').addEventListener('submit', (e) => e.preventDefault());
  $('#library-undo').addEventListener('click', undo);
  $('#library-import').addEventListener('change', (e) => importLibrary(e.target));
  $('#species-import').addEventListener('change', (e) => importSpecies(e.target));
  $('#library-export').addEventListener('click', async () => download('mypet.ini', await exportLibrary()));
  $('#species-export').addEventListener('click', async () => {
    const file = await store.getFile('spetdata.ini');
    if (!file) { say('還沒有自定義寵物。'); return; }
    download('spetdata.ini', encodeIni(file));
  });
}
