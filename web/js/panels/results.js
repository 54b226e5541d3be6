// 計算結果 panel: verdict line, answer table, 穩掉, drop heat map, ranges, no-answer report.

import { $, el, clear } from '../dom.js';
import { state } from '../state.js';
import { ATTRS, BP_NAMES, answerRow, verdictText } from '../answers.js';

/** @type {(index: number) => void} */
let onSimulate = () => {};
/** @type {(index: number) => void} */
let onSave = () => {};
/** @type {(change: import('../types.js').Take) => void} */
let onTake = () => {};

/**
 * @param {{ simulate: (index: number) => void, save: (index: number) => void,
 *   take: (change: import('../types.js').Take) => void }} handlers
 */
export function init(handlers) {
  onSimulate = handlers.simulate;
  onSave = handlers.save;
  onTake = handlers.take;
}

/**
 * What the result offers to do next, each as one button that takes it and calculates: the
 * species that fit a line without one, the slips set right, the split-points note's advice.
 * @param {import('../types.js').CalcResult} result
 */
function renderSuggestions(result) {
  const box = $('#suggestions');
  const list = clear($('#suggestions-list'));
  /** @type {string[]} */
  const titles = [];
  /** @type {[string, import('../types.js').Take, string][]} */
  const items = [];
  const fits = Array.isArray(result.species_fits) ? result.species_fits : [];
  if (fits.length) {
    titles.push(num(result.count) > 0
      ? '沒有填寵物名字，上面的解不知道掉檔。可能是下列寵物，點一下用牠計算：'
      : '沒有填寵物名字。可能是下列寵物，點一下用牠計算：');
    for (const f of fits) items.push([f.text, f.take, 'fit']);
  }
  if (result.species_fits_cut_short) {
    titles.push(`（搜索量已到上限，只試了 ${result.species_fits_total} 種中的 ${result.species_fits_tried} 種）`);
  }
  const corrections = Array.isArray(result.corrections) ? result.corrections : [];
  if (corrections.length) {
    titles.push('可能打錯了，點一下改正並計算：');
    for (const c of corrections) items.push([c.text, c.take, 'fix']);
  }
  const split = result.split_point_take;
  if (split && typeof split === 'object') {
    items.push([`照做：填入手等級 ${split.obtainedLevel} 並用混加計算`, split, 'advice']);
  }
  box.hidden = !items.length && !titles.length;
  $('#suggestions-title').textContent = titles.join('');
  $('#suggestions-title').hidden = !titles.length;
  items.forEach(([text, change, kind], k) => {
    list.append(el('li', {}, el('button', {
      type: 'button', class: `take ${kind}`, text, 'data-focus': `take-${kind}-${k}`, onclick: () => onTake(change),
    })));
  });
}

/** @param {unknown} v */
function num(v) {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
}

/**
 * The no-answer report: the engine's numbers.
 * @param {import('../types.js').CalcResult} result
 */
function diagnosticsOf(result) {
  const d = result.diagnosis;
  if (!d || !Array.isArray(d.bp_min)) return null;
  return { title: '無解，請參考BP檢查設定和輸入', min: d.bp_min, max: d.bp_max, apparent: d.apparent || [], total: d.total ?? '' };
}

function renderDiagnostics(result) {
  const box = $('#diagnostics');
  const d = diagnosticsOf(result);
  box.hidden = !d;
  if (!d) return;
  $('#diagnostics-title').textContent = d.title || '無解，請參考BP檢查設定和輸入';
  const body = clear($('#diagnostics-table tbody'));
  const row = (label, values, digits) => el('tr', {}, el('th', { scope: 'row', text: label }),
    BP_NAMES.map((_, j) => el('td', { text: values[j] === undefined ? '' : Number(values[j]).toFixed(digits) })));
  body.append(row('BP 最小', d.min, 2), row('BP 最大', d.max, 2));
  if (d.apparent.length) body.append(row('表觀檔次', d.apparent, 2));
  $('#diagnostics-total').textContent = d.total === '' ? '' : `表觀總檔次 ${d.total}`;
}

function gridOf(result) {
  const g = result.drop_grid || result.dropGrid || result.drop_distribution;
  return Array.isArray(g) && g.length === 5 ? g : null;
}

/**
 * A heat-map cell's background: below 50 % a light wash under dark text, from 50 % a solid
 * dark red under white text (both at least 4.5:1).
 * @param {number} p
 */
export function heatColour(p) {
  if (p < 50) return `rgba(var(--heat), ${(Math.max(0, p) / 100 * 0.9).toFixed(3)})`;
  const t = Math.min(1, (p - 50) / 50);
  const mix = (a, b) => Math.round(a + (b - a) * t);
  return `rgb(${mix(170, 110)}, ${mix(70, 30)}, ${mix(25, 8)})`;
}

function renderHeatmap(result) {
  const grid = gridOf(result);
  const box = $('#heatmap-box');
  const answers = result.answers || [];
  box.hidden = !grid || (Number(result.count) || answers.length) < 2;
  if (box.hidden) return;
  const body = clear($('#heatmap tbody'));
  grid.forEach((row, j) => {
    const cells = [];
    for (let k = 0; k < 5; k++) {
      const p = Number(row[k]) || 0;
      const cell = el('td', { text: p > 0 ? `${p.toFixed(0)}%` : '' , title: `${ATTRS[j]} 掉 ${k} 檔：${p.toFixed(2)}%` });
      cell.style.backgroundColor = heatColour(p);
      if (p >= 50) cell.classList.add('hot');
      cells.push(cell);
    }
    body.append(el('tr', {}, el('th', { scope: 'row', text: ATTRS[j] }), cells));
  });
}

/** @param {import('../types.js').CalcResult} result */
function sureText(result) {
  return typeof result.sure_drop_text === 'string' ? result.sure_drop_text : '';
}

function rangeText(lo, hi) {
  return Number(lo) === Number(hi) ? String(lo) : `${lo}~${hi}`;
}

/** The ranges over all answers, shown when there are too many answers to list one by one. */
function renderRanges(result, listed) {
  const box = clear($('#ranges'));
  const r = result.ranges;
  const count = Number(result.count) || 0;
  box.hidden = !(r && (count >= 100 || listed < count));
  if (box.hidden) return;
  const top = result.speciesGrades;
  if (r.totalDropMin !== undefined && top) box.append(el('p', { text: `總掉檔範圍：${rangeText(r.totalDropMin, r.totalDropMax)}` }));
  if (Array.isArray(r.gradeMin) && Array.isArray(r.gradeMax)) {
    const parts = ATTRS.map((a, j) => (top
      ? `${a} ${rangeText(Math.round(top[j] - r.gradeMax[j]), Math.round(top[j] - r.gradeMin[j]))}`
      : `${a} ${rangeText(Math.round(r.gradeMin[j]), Math.round(r.gradeMax[j]))}`));
    box.append(el('p', { text: `${top ? '各項掉檔範圍' : '各項成長檔範圍'}：${parts.join('　')}` }));
  }
  if (Array.isArray(r.bpMin) && Array.isArray(r.bpMax)) {
    box.append(el('p', { text: `BP 範圍：${BP_NAMES.map((n, j) => `${n} ${Number(r.bpMin[j]).toFixed(2)}~${Number(r.bpMax[j]).toFixed(2)}`).join('　')}` }));
  }
}

const MAX_ROWS = 200;

/**
 * One column of the answer table: its heading and its cell of a row.
 * @param {string} label
 * @param {(r: import('../answers.js').AnswerRow) => string | number} value
 * @returns {[string, (r: import('../answers.js').AnswerRow) => string | number]}
 */
function column(label, value) {
  return [label, value];
}

/** Empties the panel: no result, or the input had an error (the old verdict must not stay). */
function renderEmpty() {
  $('#verdict').textContent = state.resultError ? '輸入有誤，沒有結果（見上方訊息）。' : '輸入能力後按 Enter 計算。';
  for (const id of ['#answers', '#partial-note', '#suggestions', '#sure-drops', '#tolerant-note', '#heatmap-box', '#ranges', '#diagnostics', '#report-box']) $(id).hidden = true;
}

/**
 * The answers' positions in the engine's list, most probable first (ties keep the engine's order).
 * @param {import('../types.js').CalcAnswer[]} answers
 */
export function byProbability(answers) {
  const p = (a) => { const v = Number(a.percent); return Number.isFinite(v) ? v : 0; };
  return answers.map((_, i) => i).sort((i, j) => p(answers[j]) - p(answers[i]) || i - j);
}

/**
 * How a 混加 answer's points were split, in the engine's numbers.
 * @param {import('../types.js').CalcAnswer} answer
 */
function pointsText(answer) {
  if (!Array.isArray(answer.points)) return '';
  const parts = answer.points.map((p, j) => [ATTRS[j], Math.round(Number(p) || 0)]).filter(([, p]) => p !== 0);
  return parts.length ? parts.map(([a, p]) => `${a}${p}`).join(' ') : '未加點';
}

export function render() {
  const result = state.result;
  const table = $('#answers');
  const body = clear($('#answers tbody'));
  if (!result) { renderEmpty(); return; }
  const all = Array.isArray(result.answers) ? result.answers : [];
  const order = byProbability(all).slice(0, MAX_ROWS); // a long list is summed up by the ranges below
  const answers = order.map((i) => all[i]);
  const count = Number(result.count) || all.length;
  const verdict = verdictText(result);
  const diag = answers.length ? null : diagnosticsOf(result);
  if (verdict) $('#verdict').textContent = verdict;
  else if (diag) $('#verdict').textContent = '無解：下面是由能力推得的 BP 範圍，請檢查輸入。';
  else if (count >= 100) $('#verdict').textContent = `解超過 100 個（共 ${count} 個），請看下面的範圍。`;
  else $('#verdict').textContent = (result.lines && result.lines[0]) || '無解，請檢查資料';

  const notes = [];
  // What the engine says of the species: a name no table knows, the table the grades came from.
  if (typeof result.unknown_name === 'string' && result.unknown_name) {
    const close = Array.isArray(result.name_suggestions) && result.name_suggestions.length
      ? `（是不是：${result.name_suggestions.join('、')}？）` : '';
    notes.push(`不認識的寵物名：${result.unknown_name}，可添加自定義寵物，或輸入最高檔次。${close}`);
  }
  if (typeof result.grades_edition === 'string' && result.grades_edition) {
    notes.push(result.other_edition_tried ? `所選的資料無解，改依${result.grades_edition}資料。` : `檔次依${result.grades_edition}資料。`);
  }
  if (typeof result.fallback_mode_text === 'string' && result.fallback_mode_text) notes.push(`${result.fallback_mode_text}。`);
  if (result.completed === false || result.interrupted) notes.push('搜索被中斷：以下只是部分結果。');
  const countText = result.count_is_lower_bound ? `超過 ${count}` : String(count);
  if (answers.length && count > answers.length) notes.push(`共 ${countText} 個解，這裡列出其中 ${answers.length} 個${result.ranges ? '，全部的範圍見下' : ''}。`);
  if (result.partial_mixed) notes.push('混加解超過 150 個，以下只是部分結果的範圍；請限定加點種類及範圍。');
  if (typeof result.other_ratio === 'number') notes.push(`所填的能力倍率無解，以上為能力倍率 ${result.other_ratio} 的結果。`);
  const split = Number(result.split_point_answers) || 0;
  if (split > 0) {
    const level = Number(result.split_point_level) || 1;
    notes.push(`另有 ${split}${result.split_point_answers_is_lower_bound ? ' 個以上 ' : ' 個 '}${level} 級入手、加點分散的解同樣吻合（上面的概率只在列出的解中計算）；若曾分散加點，請填入手等級 ${level} 並用混加計算（不選加點種類即全部屬性）。`);
  }
  $('#partial-note').textContent = notes.join(' ');
  $('#partial-note').hidden = !notes.length;
  renderSuggestions(result);

  const sure = sureText(result);
  $('#sure-drops').textContent = sure;
  $('#sure-drops').hidden = !sure;

  table.hidden = !answers.length;
  // The desktop program's columns; 隨機檔, 系 and 練 only when some answer has them.
  const rows = answers.map((answer) => answerRow(answer, result));
  const has = (key) => rows.some((r) => r[key] !== '');
  // With species grades the engine gives each answer's drops and total drop; without, its
  // grades and their sum, as the desktop list shows them.
  const known = rows.length > 0 && rows.every((r) => r.drops && r.total !== null);
  const mixed = result.mode === '混加' && answers.some((a) => Array.isArray(a.points));
  const best = rows.length > 1 ? 0 : -1; // the first row is the most probable
  const columns = [
    column(known ? '總掉檔' : '總檔次', (r) => `${known ? r.total : r.gradeTotal}檔`),
    ...ATTRS.map((label, j) => column(label, (r) => (known && r.drops ? r.drops : r.grades)[j])),
    ...(has('bonus') ? [column('隨機檔', (r) => r.bonus)] : []),
    ...(has('series') ? [column('系', (r) => (r.series === '' ? '' : `${r.series}系`))] : []),
    column('概率', (r) => r.percent),
    ...(has('obtained') ? [column('練', (r) => (r.obtained ? `${r.obtained}練` : ''))] : []),
  ];
  const head = clear($('#answers thead tr'));
  for (const [label] of columns) head.append(el('th', { scope: 'col', text: label }));
  if (mixed) head.append(el('th', { scope: 'col', text: '加點' }));
  head.append(el('th', { scope: 'col' }, el('span', { class: 'sr', text: '操作' })));
  rows.forEach((row, k) => {
    const index = order[k]; // the answer's place in the engine's list (what 模擬 and 存入 take)
    const cells = columns.map(([label, value]) => {
      const cell = el('td', { text: value(row) });
      if (k === best && label === '概率') cell.append(el('span', { class: 'best-mark', text: '最可能' }));
      return cell;
    });
    if (mixed) cells.push(el('td', { class: 'points', text: pointsText(answers[k]) }));
    body.append(el('tr', { class: k === best ? 'best' : null },
      cells,
      el('td', { class: 'row-actions' },
        el('button', { type: 'button', class: 'sim-open', text: '模擬', 'data-focus': `sim-${index}`, onclick: () => onSimulate(index) }),
        ' ', el('button', { type: 'button', class: 'save-answer', text: '存入', 'data-focus': `save-${index}`, onclick: () => onSave(index) }))));
  });
  $('#tolerant-note').hidden = !answers.some((a) => a.tolerant);
  renderHeatmap(result);
  renderRanges(result, answers.length);
  renderDiagnostics(result);
  const lines = Array.isArray(result.lines) ? result.lines : [];
  $('#report-box').hidden = !lines.length;
  $('#report-lines').textContent = lines.join('\n');
}

/** A message about the answers (存入), right under the table so a phone shows it. */
export function message(text, isError = false) {
  const node = $('#results-message');
  node.textContent = text;
  node.classList.toggle('error', isError);
  if (text) node.scrollIntoView({ block: 'nearest' });
}
