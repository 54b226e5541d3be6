// 我的寵物庫: the pets kept in this browser, with their sightings, rename, delete (undo),
// filters, and import/export of the desktop program's mypet.ini and spetdata.ini. Both files
// are read (decoded, whatever their encoding) and written by the engine, the core's own
// library code, sightings included: the page never parses them itself, so without the engine
// there is no import or export. An import says what it will add, replace or skip, asks
// first, and can be taken back.

import { $, el, clear } from '../dom.js';
import { state, update } from '../state.js';
import * as store from '../store.js';
import * as engine from '../engine.js';
import { cleanSightings, parseSighting, sightingText, petLink } from '../share.js';

const MAX_ENTRIES = 100;
const MAX_DISPLAY = 58;
/** @type {store.Pet | null} */
let lastDeleted = null;
/** The library as it was before the last import (復原匯入前的寵物庫), or null. */
let beforeImport = null;
let renaming = null;

/**
 * The parts of one library entry value that the list shows and filters on.
 * @param {string} value
 */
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

/**
 * One sighting in a few words: level, stats, mode.
 * @param {Record<string, any>} input
 */
export function describeSighting(input) {
  const parts = [];
  if (input.level) parts.push(`${input.level}級`);
  parts.push(input.stats);
  if (input.obtainedStats) parts.push(`入手 ${input.obtainedStats}`);
  if (input.mode && input.mode !== '智') parts.push(`模式${input.mode}`);
  return parts.join(' ');
}

/** How many characters a new name may have in this entry (the list text is limited). */
function nameRoom(value) {
  const text = String(value);
  const dot = text.indexOf('.');
  return Math.max(0, MAX_DISPLAY - [...text.slice(0, dot + 1)].length);
}

/**
 * The entry with a new name, or null when the entry has no name part.
 * @param {string} value
 * @param {string} name
 */
function renamed(value, name) {
  const text = String(value);
  const dot = text.indexOf('.');
  const bar = text.indexOf('||');
  if (dot < 0 || bar < 0 || dot > bar) return null;
  return text.slice(0, dot + 1) + name + text.slice(bar);
}

export async function reload() {
  update({ library: await store.listPets() });
}

/**
 * Keeps a pet (its entry text) with the sightings it was calculated from.
 * @param {string} value
 * @param {Record<string, any>[]} [history]
 */
export async function add(value, history = []) {
  if (state.library.length >= MAX_ENTRIES) throw new Error(`寵物庫最多 ${MAX_ENTRIES} 隻`);
  await store.addPet(value, history);
  await reload();
}

/**
 * Replaces a library pet's sightings (a new one added, one removed).
 * @param {number} id
 * @param {Record<string, any>[]} history
 */
export async function setHistory(id, history) {
  const pet = state.library.find((p) => p.id === id);
  if (!pet) throw new Error('這隻寵物已不在寵物庫');
  await store.putPet({ ...pet, history });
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

/** @param {string} key */
function focusKey(key) {
  const node = /** @type {HTMLElement | null} */ (document.querySelector(`[data-focus="${CSS.escape(key)}"]`));
  if (node) node.focus();
  return Boolean(node);
}

/** @type {(pet: store.Pet) => void} */
let onOpen = () => {};

export function render() {
  const body = clear($('#library-table tbody'));
  let shown = 0;
  state.library.forEach((pet, i) => {
    const parts = entryParts(pet.value);
    if (!passes(parts)) return;
    shown++;
    const cell = el('td', {});
    if (renaming === pet.id) {
      const room = nameRoom(pet.value);
      const input = el('input', { type: 'text', class: 'rename-field', 'aria-label': `新名字（最多 ${room} 個字）`, value: parts.name });
      const finish = async (save) => {
        const name = input.value.trim();
        if (save && [...name].length > room) {
          say(`名字太長：最多 ${room} 個字，這裡有 ${[...name].length} 個字。`);
          input.focus();
          return;
        }
        renaming = null;
        const value = save && name ? renamed(pet.value, name) : null;
        if (value) { await store.putPet({ ...pet, value }); await reload(); say('已改名。'); } else render();
        focusKey(`rename-${pet.id}`);
      };
      input.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') { e.preventDefault(); finish(true); }
        if (e.key === 'Escape') { e.preventDefault(); e.stopPropagation(); finish(false); }
      });
      cell.append(input, ' ', el('button', { type: 'button', text: '確定', onclick: () => finish(true) }));
      queueMicrotask(() => { input.focus(); input.select(); });
    } else cell.append(...displayNodes(parts.display));
    if (pet.history.length) {
      cell.append(el('p', { class: 'pet-history', text: `觀察 ${pet.history.length} 次：${pet.history.map(describeSighting).join('；')}` }));
    }
    const open = state.openPet === pet.id;
    body.append(el('tr', { 'data-id': pet.id, class: open ? 'open-pet' : null }, el('td', { text: i + 1 }), cell,
      el('td', {},
        el('button', { type: 'button', class: 'pet-open', text: open ? '編輯中' : '開啟', 'aria-pressed': open ? 'true' : 'false',
          'data-focus': `open-${pet.id}`, onclick: () => onOpen(pet) }),
        el('button', { type: 'button', class: 'pet-share', text: '分享', 'data-focus': `share-${pet.id}`, disabled: !pet.history.length, onclick: () => share(pet) }),
        el('button', { type: 'button', class: 'pet-rename', text: '改名', 'data-focus': `rename-${pet.id}`, onclick: () => { renaming = pet.id; render(); } }),
        el('button', { type: 'button', class: 'pet-delete', text: '刪除', 'data-focus': `delete-${pet.id}`, onclick: () => remove(pet) }))));
  });
  $('#library-table').hidden = state.library.length === 0;
  $('#library-empty').hidden = state.library.length > 0;
  $('#library-empty').textContent = '寵物庫是空的。';
  if (state.library.length && !shown) { $('#library-empty').hidden = false; $('#library-empty').textContent = '沒有符合篩選的寵物。'; }
  $('#library-undo').hidden = !lastDeleted;
  $('#library-restore').hidden = !beforeImport;
}

/** @param {store.Pet} pet */
async function share(pet) {
  const link = petLink(pet.history, entryParts(pet.value).name);
  const box = $('#library-share-box');
  box.hidden = false;
  $('#library-share').value = link;
  try { await navigator.clipboard.writeText(link); say(`「${entryParts(pet.value).name || '寵物'}」的分享連結（${pet.history.length} 次觀察）已複製。`); } catch { say('請複製下面的分享連結。'); }
}

/** @param {store.Pet} pet */
async function remove(pet) {
  const at = state.library.findIndex((p) => p.id === pet.id);
  await store.deletePet(pet.id);
  lastDeleted = pet;
  if (state.openPet === pet.id) update({ openPet: null });
  await reload();
  say(`已刪除：${entryParts(pet.value).name || '寵物'}。按「復原刪除」可以找回。`);
  // Focus stays in the list: the next pet's 刪除, else the previous one's, else 復原刪除.
  const next = state.library[at] || state.library[at - 1];
  if (!(next && focusKey(`delete-${next.id}`))) $('#library-undo').focus();
}

async function undo() {
  if (!lastDeleted) return;
  const pet = lastDeleted;
  lastDeleted = null;
  await store.putPet(pet);
  await reload();
  say('已復原。');
  focusKey(`delete-${pet.id}`);
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = el('a', { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** An import or export that cannot run: the engine, which reads and writes the files, did not load. */
class NeedsEngine extends Error {}

/**
 * @param {unknown} err
 * @param {string} what
 */
function needsEngine(err, what) {
  if (err instanceof engine.Unavailable) return new NeedsEngine(`${what}需要計算引擎，但這個瀏覽器載入不了引擎（${err.message}）`);
  return err;
}

/**
 * The library file as the desktop program reads it, written by the engine into the imported
 * file (its other sections stay byte for byte), the pets' sightings in a section of their own.
 */
export async function exportLibrary() {
  const file = (await store.getFile('mypet.ini')) || { text: '' };
  const entries = state.library.map((p) => ({ text: p.value, sightings: p.history.map(sightingText) }));
  try {
    return new TextEncoder().encode((await engine.formatLibrary(entries, { base: file.text })).text);
  } catch (err) {
    throw needsEngine(err, '匯出寵物庫');
  }
}

/**
 * The entries of a mypet.ini as the core reads them, each with the sightings kept for it.
 * @param {Uint8Array} bytes
 * @returns {Promise<{ pets: { value: string, history: Record<string, any>[] }[], notTaken: number, warnings: string[], hasSection: boolean, text: string, converted: boolean }>}
 */
async function readFileLibrary(bytes) {
  let r;
  try {
    r = await engine.parseLibrary(bytes);
  } catch (err) {
    throw needsEngine(err, '匯入寵物庫');
  }
  const entries = Array.isArray(r.entries) ? r.entries.slice(0, MAX_ENTRIES) : [];
  const pets = entries.map((e) => ({
    value: String(e.text),
    history: cleanSightings((Array.isArray(e.sightings) ? e.sightings : []).map((t) => parseSighting(String(t)))),
  }));
  return {
    pets,
    // The file's library lines that did not become a pet (past the hundredth, damaged).
    notTaken: Number.isInteger(r.unlisted) && r.unlisted > 0 ? r.unlisted : 0,
    warnings: Array.isArray(r.warnings) ? r.warnings.map(String) : [],
    hasSection: r.hasSection === true,
    text: typeof r.text === 'string' ? r.text : '',
    converted: r.converted === true,
  };
}

/**
 * The import dialog: what a merge adds and skips, what a replacement takes away; resolves with
 * 'merge', 'replace' or 'cancel'.
 */
function askImport({ add, skip, replace, over, notTaken, total, warnings }) {
  const dialog = /** @type {HTMLDialogElement} */ ($('#import-dialog'));
  const nameOf = (value) => entryParts(value).name || entryParts(value).display || '（沒有名字）';
  const fill = (id, list) => { const ul = clear($(id)); for (const t of list) ul.append(el('li', { text: t })); };
  fill('#import-add', add.map((p) => nameOf(p.value)));
  fill('#import-skip', [...skip.map((p) => `${nameOf(p.value)}（已在寵物庫）`), ...over.map((p) => `${nameOf(p.value)}（寵物庫已滿 ${MAX_ENTRIES} 隻）`)]);
  fill('#import-replace', replace.map((p) => nameOf(p.value)));
  $('#import-summary').textContent = `檔案裡有 ${total} 隻寵物：加入寵物庫會新增 ${add.length} 隻、略過 ${skip.length + over.length} 隻；`
    + `取代整個寵物庫會換成檔案裡的 ${add.length + skip.length + over.length} 隻，現有的 ${replace.length} 隻不在檔案裡的寵物會被取代。`;
  const notes = [];
  if (notTaken) notes.push(`另有 ${notTaken} 隻超過 ${MAX_ENTRIES} 隻的上限（或資料損壞），不會匯入。`);
  if (warnings.length) notes.push(`${warnings.slice(0, 3).join(' ')}${warnings.length > 3 ? `……共 ${warnings.length} 則提示。` : ''}`);
  notes.push('匯入後可按「復原匯入前的寵物庫」回到現在的樣子。');
  $('#import-note').textContent = notes.join(' ');
  $('#import-merge').disabled = !add.length;
  return new Promise((resolve) => {
    dialog.returnValue = '';
    dialog.addEventListener('close', () => resolve(dialog.returnValue || 'cancel'), { once: true });
    dialog.showModal();
    $(add.length ? '#import-merge' : '#import-cancel').focus();
  });
}

async function importLibrary(fileInput) {
  const file = fileInput.files && fileInput.files[0];
  fileInput.value = '';
  if (!file) return;
  if (file.size > 4 * 1024 * 1024) { say('檔案太大，不像是 mypet.ini，寵物庫沒有改動。'); return; }
  const bytes = new Uint8Array(await file.arrayBuffer());
  let read;
  try {
    read = await readFileLibrary(bytes);
  } catch (err) {
    say(err instanceof NeedsEngine ? `${err.message}，寵物庫沒有改動。` : `無法讀取這個檔案，寵物庫沒有改動：${err.message}`);
    return;
  }
  const { pets, notTaken } = read;
  const total = pets.length + notTaken;
  if (!pets.length) {
    say(read.hasSection ? '這個檔案的「我的寵物庫」是空的，寵物庫沒有改動。' : '這個檔案裡沒有「我的寵物庫」，寵物庫沒有改動。');
    $('#library-import').focus();
    return;
  }
  const have = new Set(state.library.map((p) => p.value));
  const fresh = pets.filter((p) => !have.has(p.value));
  const room = Math.max(0, MAX_ENTRIES - state.library.length);
  const add = fresh.slice(0, room);
  const over = fresh.slice(room);
  const skip = pets.filter((p) => have.has(p.value));
  const inFile = new Set(pets.map((p) => p.value));
  const replace = state.library.filter((p) => !inFile.has(p.value));
  const choice = await askImport({ add, skip, replace, over, notTaken, total, warnings: read.warnings });
  if (choice !== 'merge' && choice !== 'replace') { say('已取消匯入，寵物庫沒有改動。'); $('#library-import').focus(); return; }

  const before = { pets: state.library.map((p) => ({ value: p.value, history: p.history })), file: await store.getFile('mypet.ini') };
  const converted = read.converted ? '（檔案已轉為 UTF-8）' : '';
  if (choice === 'merge') {
    // A pet already here that the file holds with sightings of its own keeps the longer history.
    const merged = state.library.map((p) => {
      const same = pets.find((q) => q.value === p.value);
      return { value: p.value, history: same && same.history.length > p.history.length ? same.history : p.history };
    });
    await store.replacePets([...merged, ...add], before.file || { text: read.text });
    say(`已匯入：新增 ${add.length} 隻，略過 ${skip.length + over.length + notTaken} 隻（已在寵物庫 ${skip.length} 隻`
      + `${over.length + notTaken ? `、超過上限 ${over.length + notTaken} 隻` : ''}）${converted}。`);
  } else {
    await store.replacePets(pets, { text: read.text });
    say(`已用檔案裡的 ${pets.length} 隻寵物取代寵物庫${notTaken ? `；另有 ${notTaken} 隻超過上限或編號不正確，沒有匯入` : ''}${converted}。`);
  }
  beforeImport = before;
  lastDeleted = null;
  update({ openPet: null });
  await reload();
  $('#library-restore').focus();
}

/** 復原匯入前的寵物庫: the library (and its file) exactly as before the last import. */
async function restoreImport() {
  if (!beforeImport) return;
  const { pets, file } = beforeImport;
  beforeImport = null;
  await store.replacePets(pets, file || null);
  await reload();
  say(`已復原匯入前的寵物庫（${pets.length} 隻）。`);
  $('#library-import').focus();
}

async function importSpecies(fileInput) {
  const file = fileInput.files && fileInput.files[0];
  fileInput.value = '';
  if (!file) return;
  if (file.size > 4 * 1024 * 1024) { say('檔案太大，不像是 spetdata.ini，自定義寵物沒有改動。'); return; }
  const bytes = new Uint8Array(await file.arrayBuffer());
  try {
    let r;
    try {
      r = await engine.parseCustomSpecies(bytes);
    } catch (err) {
      throw needsEngine(err, '匯入自定義寵物');
    }
    const text = typeof r.text === 'string' ? r.text : '';
    const count = Array.isArray(r.entries) ? r.entries.length : 0;
    if (!count) { say('這個檔案裡沒有自定義寵物，自定義寵物沒有改動。'); return; }
    const old = await store.getFile('spetdata.ini');
    const oldCount = old && old.text ? ((await engine.parseCustomSpecies(old.text)).entries || []).length : 0;
    if (oldCount && !window.confirm(`要用檔案裡的 ${count} 種取代現有的 ${oldCount} 種自定義寵物嗎？`)) {
      say('已取消匯入，自定義寵物沒有改動。');
      return;
    }
    await store.putFile('spetdata.ini', { text });
    await engine.restart({ 'spetdata.ini': text });
    say(`已匯入自定義寵物 ${count} 種${oldCount ? `（取代了原有的 ${oldCount} 種）` : ''}。`);
  } catch (err) {
    say(err instanceof NeedsEngine ? `${err.message}，自定義寵物沒有改動。` : `無法匯入自定義寵物，沒有改動：${err.message}`);
  }
}

/** The data files kept in this browser that the engine reads (custom species). */
export async function engineFiles() {
  const file = await store.getFile('spetdata.ini').catch(() => null);
  return file && file.text ? { 'spetdata.ini': file.text } : {};
}

/** @param {{ open: (pet: store.Pet) => void }} handlers */
export function init(handlers) {
  onOpen = handlers.open;
  $('#filter-race').addEventListener('change', render);
  $('#filter-element').addEventListener('change', render);
  $('#library-filter').addEventListener('submit', (e) => e.preventDefault());
  $('#library-undo').addEventListener('click', undo);
  $('#library-restore').addEventListener('click', restoreImport);
  $('#library-import').addEventListener('change', (e) => importLibrary(e.target));
  $('#species-import').addEventListener('change', (e) => importSpecies(e.target));
  $('#library-export').addEventListener('click', async () => {
    try { download('mypet.ini', await exportLibrary()); } catch (err) { say(`無法匯出：${err.message}`); }
  });
  $('#species-export').addEventListener('click', async () => {
    const file = await store.getFile('spetdata.ini');
    if (!file) { say('還沒有自定義寵物。'); return; }
    download('spetdata.ini', new TextEncoder().encode(file.text));
  });
}
