// 算檔 panel: the input form, species suggestions, Enter to calculate, progress and 停止.

import { $, $$, el, clear } from '../dom.js';
import { state, update, updateInput, DEFAULT_INPUT } from '../state.js';
import * as engine from '../engine.js';
import { shareLink } from '../share.js';

const FIELDS = {
  stats: 'stats', species: 'species', level: 'level', obtainedLevel: 'obtained-level', ratio: 'ratio',
  condition: 'condition', mode: 'mode', grades: 'grades', specified: 'specified', mixedLow: 'mixed-low',
  mixedHigh: 'mixed-high', remaining: 'remaining', obtainedStats: 'obtained-stats', dropRange: 'drop-range',
  randomRange: 'random-range', edition: 'edition',
};

const EDITION_KEY = 'zorvane-edition';
const EDITIONS = ['原版', '永恆初心'];

/** The species table the player chose last time (原版 until one is chosen). */
function rememberedEdition() {
  try {
    const value = localStorage.getItem(EDITION_KEY);
    return value && EDITIONS.includes(value) ? value : '原版';
  } catch {
    return '原版'; // private mode
  }
}

/** The example line of the input box: it calculates as it stands. */
export const EXAMPLE = '90鬼靈 1327 2694 363 453 286';

let suggestionItems = [];
let suggestionIndex = -1;
let searchSerial = 0;
let calcSerial = 0;

export function readForm() {
  const patch = {};
  for (const [key, id] of Object.entries(FIELDS)) patch[key] = $(`#${id}`).value;
  patch.mixedKinds = $$('input[name="mixedKind"]').filter((c) => c.checked).map((c) => c.value);
  updateInput(patch);
  return state.input;
}

export function writeForm(input) {
  for (const [key, id] of Object.entries(FIELDS)) {
    const node = $(`#${id}`);
    const value = input[key] === undefined ? '' : String(input[key]);
    if (node.tagName === 'SELECT') {
      if (Array.from(node.options).some((o) => o.value === value)) node.value = value;
    } else node.value = value;
  }
  const kinds = Array.isArray(input.mixedKinds) ? input.mixedKinds : [];
  for (const c of $$('input[name="mixedKind"]')) c.checked = kinds.includes(c.value);
  updateInput(input);
  showModeFields();
}

function showModeFields() {
  const mode = $('#mode').value;
  $('#specified-box').hidden = mode !== '指定';
  $('#mixed-box').hidden = mode !== '混加';
}

function elementsText(e) {
  if (Array.isArray(e)) return e.join(' ');
  if (e && typeof e === 'object') return Object.entries(e).filter(([, v]) => Number(v) > 0).map(([k, v]) => `${k}${v}`).join(' ');
  return e ? String(e) : '';
}

function speciesLine(s) {
  const grades = Array.isArray(s.grades) ? s.grades.join(' ') : '';
  const elements = elementsText(s.elements);
  const table = s.edition === '永恆初心' ? '　永恆初心資料' : '';
  return `檔次 ${grades}　倍率 ${s.rate ?? s.ratio ?? ''}　${s.race || ''}　${elements}${table}`;
}

function closeSuggestions() {
  const list = $('#species-list');
  list.hidden = true;
  clear(list);
  suggestionItems = [];
  suggestionIndex = -1;
  $('#species').setAttribute('aria-expanded', 'false');
  $('#species').removeAttribute('aria-activedescendant');
}

function highlight(index) {
  suggestionIndex = index;
  $$('#species-list li').forEach((li, i) => li.setAttribute('aria-selected', i === index ? 'true' : 'false'));
  const li = $$('#species-list li')[index];
  if (li) {
    $('#species').setAttribute('aria-activedescendant', li.id);
    li.scrollIntoView({ block: 'nearest' });
  }
}

function pickSpecies(s) {
  $('#species').value = s.name;
  closeSuggestions();
  update({ speciesInfo: s });
  renderSpeciesInfo();
}

function renderSpeciesInfo() {
  const info = state.speciesInfo;
  $('#species-info').textContent = info ? `${info.name}：${speciesLine(info)}` : '';
}

async function suggest() {
  const text = $('#species').value;
  const serial = ++searchSerial;
  if (!text.trim()) { closeSuggestions(); update({ speciesInfo: null }); renderSpeciesInfo(); return; }
  let found = [];
  try {
    found = await engine.searchSpecies(text, $('#edition').value);
  } catch { return; }
  if (serial !== searchSerial) return;
  const list = $('#species-list');
  clear(list);
  suggestionItems = Array.isArray(found) ? found.slice(0, 30) : [];
  if (!suggestionItems.length) { closeSuggestions(); return; }
  suggestionItems.forEach((s, i) => {
    list.append(el('li', { id: `species-option-${i}`, role: 'option', 'aria-selected': 'false',
      onmousedown: (e) => { e.preventDefault(); pickSpecies(s); } },
    el('span', { class: 's-name', text: s.name }), el('span', { class: 's-meta', text: speciesLine(s) })));
  });
  list.hidden = false;
  $('#species').setAttribute('aria-expanded', 'true');
  const exact = suggestionItems.find((s) => s.name === text.trim());
  if (exact) { update({ speciesInfo: exact }); renderSpeciesInfo(); }
}

function setBusy(busy) {
  $('#calc-button').disabled = busy;
  $('#stop-button').hidden = !busy;
  $('#progress-box').hidden = !busy;
  if (!busy) $('#progress-text').textContent = '';
}

function renderProgress(p) {
  const found = p && p.count;
  const seconds = p && p.elapsedMs !== undefined ? `，${(p.elapsedMs / 1000).toFixed(1)} 秒` : '';
  $('#progress-text').textContent = found === undefined ? '搜索中…' : `搜索中，已找到 ${found} 個解${seconds}`;
}

export function message(text, isError = false) {
  const node = $('#form-message');
  node.textContent = text;
  node.classList.toggle('error', isError);
}

/** Calculates the form's input; resolves with the engine's result (or null when stopped). */
export async function calculate() {
  const input = readForm();
  if (!String(input.stats).trim()) {
    message(`請先輸入能力，例如 ${EXAMPLE}`, true);
    $('#stats').focus();
    return null;
  }
  message('');
  const serial = ++calcSerial;
  const started = performance.now();
  setBusy(true);
  renderProgress(null);
  update({ busy: true });
  try {
    const result = await engine.calculate(engineInput(input), (p) => {
      if (serial === calcSerial) renderProgress({ ...p, elapsedMs: performance.now() - started });
    });
    if (serial !== calcSerial) return null;
    update({ busy: false, result: { ...result, input: { ...input } }, resultError: '' });
    const elapsed = performance.now() - started; // Enter to answers drawn
    // One column (a phone): the answers are below the form, so bring them into view.
    if (window.matchMedia('(max-width: 899px)').matches) $('#results-panel').scrollIntoView({ block: 'start' });
    document.dispatchEvent(new CustomEvent('zorvane:answers', { detail: { ms: elapsed } }));
    return result;
  } catch (err) {
    if (serial !== calcSerial) return null;
    if (err instanceof engine.Stopped) { update({ busy: false }); message('已停止。'); }
    else {
      // The answers of the last input no longer stand beside an input error.
      update({ busy: false, result: null, resultError: err.message });
      message(`無法計算：${err.message}`, true);
    }
    return null;
  } finally {
    if (serial === calcSerial) setBusy(false);
  }
}

/**
 * Carries out an action a result offers (a species that fits, a slip set right, a note's
 * advice): its fields go into the form, the others stay, and the form is calculated.
 * @param {import('../types.js').Take} change
 */
export async function take(change) {
  const input = { ...readForm() };
  for (const [key, value] of Object.entries(change || {})) {
    if (key === 'mixedKinds') input.mixedKinds = Array.isArray(value) ? value.map(String) : [];
    else if (key in FIELDS) input[key] = String(value);
  }
  writeForm(input);
  if (change && change.species !== undefined) {
    update({ speciesInfo: null });
    renderSpeciesInfo();
  }
  return calculate();
}

/** The input as the engine takes it: every field is text the engine reads itself. */
export function engineInput(input) {
  const out = {};
  for (const [key, value] of Object.entries(input)) {
    if (key === 'mixedKinds') { if (Array.isArray(value) && value.length) out.mixedKinds = [...value]; continue; }
    if (value === '' || value === undefined || value === null) continue;
    if (key === 'specified') { if (input.mode === '指定') out.points = String(value); continue; }
    if ((key === 'mixedLow' || key === 'mixedHigh' || key === 'remaining') && input.mode !== '混加') continue;
    out[key] = String(value);
  }
  if (input.mode !== '混加') delete out.mixedKinds;
  return out;
}

/**
 * One line is enough: of a copied paragraph, its first line that has digits ('' when none).
 * @param {string} text
 */
function lineWithNumbers(text) {
  return (String(text).split(/\r?\n/).map((l) => l.trim()).find((l) => /\d/.test(l)) || '').slice(0, 500);
}

let lastOffered = '';

/**
 * Paste on focus, where the browser already lets the page read the clipboard (the player
 * allowed it once, or an installed app): an empty 當前能力 takes the copied line, selected,
 * so Enter calculates it and typing replaces it. Never asks for the permission itself, and
 * offers the same copied line only once.
 */
async function offerClipboard() {
  const field = /** @type {HTMLInputElement} */ ($('#stats'));
  if (field.value || !navigator.clipboard || !navigator.permissions) return;
  // Only when the player brought the keyboard here: not the page's own focus when it opens.
  const activation = /** @type {any} */ (navigator).userActivation;
  if (activation && !activation.hasBeenActive) return;
  try {
    const permission = await navigator.permissions.query(/** @type {any} */ ({ name: 'clipboard-read' }));
    if (permission.state !== 'granted') return;
    const line = lineWithNumbers(await navigator.clipboard.readText());
    if (!line || line === lastOffered || field.value || document.activeElement !== field) return;
    lastOffered = line;
    field.value = line;
    field.select();
    // The tap or click that brought the focus here puts the caret in the line when it ends:
    // that once, the whole line is selected again.
    const keepSelection = () => { if (field.value === line) field.select(); };
    field.addEventListener('click', keepSelection, { once: true });
    setTimeout(() => field.removeEventListener('click', keepSelection), 1000);
    message('已貼上剪貼簿裡的能力：按 Enter 計算，或直接輸入取代。');
  } catch {
    // No permission API for the clipboard in this browser: the 貼上 button still works.
  }
}

/** 貼上: the clipboard's text into 當前能力, then calculated (one tap from a copied forum line). */
export async function pasteAndCalculate() {
  let text = '';
  try {
    if (!navigator.clipboard || typeof navigator.clipboard.readText !== 'function') throw new Error('no clipboard');
    text = await navigator.clipboard.readText();
  } catch {
    message('這個瀏覽器不讓網頁讀取剪貼簿：請長按（或按 Ctrl+V）把能力貼進輸入框。', true);
    $('#stats').focus();
    return;
  }
  const line = lineWithNumbers(text);
  if (!line) {
    message('剪貼簿裡沒有能力數字。', true);
    $('#stats').focus();
    return;
  }
  lastOffered = line;
  $('#stats').value = line;
  $('#stats').focus();
  await calculate();
}

export function stop() {
  if (!state.busy) return;
  engine.stop().catch(() => {});
}

export function init() {
  const form = $('#calc-form');
  form.addEventListener('submit', (e) => { e.preventDefault(); searchSerial++; closeSuggestions(); calculate(); });
  $('#stop-button').addEventListener('click', stop);
  $('#mode').addEventListener('change', showModeFields);
  $('#stats').addEventListener('focus', offerClipboard);
  // The chosen species table is remembered; the species shown beside the name follows it.
  writeForm({ ...state.input, edition: rememberedEdition() });
  $('#edition').addEventListener('change', () => {
    try { localStorage.setItem(EDITION_KEY, $('#edition').value); } catch { /* private mode */ }
    readForm();
    if ($('#species').value.trim()) suggest();
  });
  $('#clear-button').addEventListener('click', () => {
    form.reset();
    writeForm({ ...DEFAULT_INPUT, edition: $('#edition').value });
    update({ speciesInfo: null });
    renderSpeciesInfo();
    message('');
    $('#stats').focus();
  });
  $('#share-button').addEventListener('click', async () => {
    const link = shareLink(readForm());
    const box = $('#share-output');
    box.hidden = false;
    $('#share-link').value = link;
    $('#share-link').select();
    try { await navigator.clipboard.writeText(link); message('分享連結已複製。'); } catch { message('請複製下面的分享連結。'); }
  });
  $('#paste-button').addEventListener('click', pasteAndCalculate);
  const species = $('#species');
  let timer = 0;
  species.addEventListener('input', () => { clearTimeout(timer); timer = setTimeout(suggest, 120); });
  species.addEventListener('blur', () => setTimeout(() => { if (document.activeElement !== species) { searchSerial++; closeSuggestions(); } }, 100));
  species.addEventListener('keydown', (e) => {
    const open = !$('#species-list').hidden && suggestionItems.length;
    if (e.key === 'ArrowDown' && open) { e.preventDefault(); highlight(Math.min(suggestionIndex + 1, suggestionItems.length - 1)); }
    else if (e.key === 'ArrowUp' && open) { e.preventDefault(); highlight(Math.max(suggestionIndex - 1, 0)); }
    else if (e.key === 'Enter' && open && suggestionIndex >= 0) { e.preventDefault(); pickSpecies(suggestionItems[suggestionIndex]); }
    else if (e.key === 'Escape' && open) { e.preventDefault(); e.stopPropagation(); closeSuggestions(); }
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && state.busy) { e.preventDefault(); stop(); }
  });
  showModeFields();
}
