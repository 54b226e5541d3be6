// 計算結果 panel: verdict line, answer table, 穩掉, drop heat map, ranges, no-answer report.

import { $, el, clear } from '../dom.js';
import { state } from '../state.js';
import { ATTRS, BP_NAMES, answerRow, verdictText } from '../answers.js';

let onSimulate = () => {};
let onSave = () => {};

export function init(handlers) {
  onSimulate = handlers.simulate;
  onSave = handlers.save;
}

function numbers(line) {
  return (String(line).match(/-?\d+(?:\.\d+)?/g) || []).map(Number);
}

/** The no-answer report as labelled numbers: the engine's fields, or its report lines. */
function diagnosticsOf(result) {
  const d = result.diagnostics;
  if (d && Array.isArray(d.bp_min || d.bpMin)) {
    return { title: d.title || '', min: d.bp_min || d.bpMin, max: d.bp_max || d.bpMax,
      apparent: d.apparent || d.apparent_grades || [], total: d.total ?? '' };
  }
  const lines = Array.isArray(result.lines) ? result.lines : [];
  const head = lines.findIndex((l) => String(l).startsWith('無解'));
  if (head < 0) return null;
  // The narrow form: one row per attribute, "體力  BP下限  BP上限  表觀檔次", then "總檔次N".
  const table = lines.slice(head + 1).filter((l) => /^(體力|力量|強度|速度|魔法)\s/.test(String(l))).map(numbers);
  if (table.length === 5 && table.every((r) => r.length >= 3)) {
    const totalLine = lines.slice(head + 1).find((l) => /^總檔次/.test(String(l)));
    return { title: lines[head], min: table.map((r) => r[0]), max: table.map((r) => r[1]),
      apparent: table.map((r) => r[2]), total: totalLine ? numbers(totalLine)[0] ?? '' : '' };
  }
  const rows = lines.slice(head + 1).filter((l) => numbers(l).length >= 5);
  // The last line is the apparent grades and their total: "9.49/21.78/27.87/25.77/51.86--114".
  const apparentLine = rows[2] ? String(rows[2]) : '';
  const split = /^(.*)--\s*(\d+)\s*$/.exec(apparentLine.replace(/總檔次\s*(\d+)\s*$/, '--$1'));
  return { title: lines[head], min: rows[0] ? numbers(rows[0]) : [], max: rows[1] ? numbers(rows[1]) : [],
    apparent: numbers(split ? split[1] : apparentLine).slice(0, 5), total: split ? Number(split[2]) : '' };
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
      cell.style.backgroundColor = `rgba(var(--heat), ${Math.min(1, p / 100).toFixed(3)})`;
      if (p >= 50) cell.classList.add('hot');
      cells.push(cell);
    }
    body.append(el('tr', {}, el('th', { scope: 'row', text: ATTRS[j] }), cells));
  });
}

function sureText(result) {
  if (typeof result.sureDropLine === 'string') return result.sureDropLine.trim().replace(/^穩掉:\s*/, '穩掉：');
  const s = result.sureDrops;
  if (Array.isArray(s)) {
    const parts = s.map((d, j) => (Number(d) > 0 ? `${d}${ATTRS[j]}` : '')).filter(Boolean);
    return parts.length ? `穩掉：${parts.join(' ')}` : '';
  }
  return '';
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

export function render() {
  const result = state.result;
  const table = $('#answers');
  const body = clear($('#answers tbody'));
  if (!result) return;
  const all = Array.isArray(result.answers) ? result.answers : [];
  const answers = all.slice(0, MAX_ROWS); // a long list is summed up by the ranges below
  const count = Number(result.count) || all.length;
  const verdict = verdictText(result);
  const diag = answers.length ? null : diagnosticsOf(result);
  if (verdict) $('#verdict').textContent = verdict;
  else if (diag) $('#verdict').textContent = '無解：下面是由能力推得的 BP 範圍，請檢查輸入。';
  else if (count >= 100) $('#verdict').textContent = `解超過 100 個（共 ${count} 個），請看下面的範圍。`;
  else $('#verdict').textContent = (result.lines && result.lines[0]) || '無解，請檢查資料';

  const notes = [];
  if (result.completed === false || result.interrupted) notes.push('搜索被中斷：以下只是部分結果。');
  const countText = result.count_is_lower_bound ? `超過 ${count}` : String(count);
  if (answers.length && count > answers.length) notes.push(`共 ${countText} 個解，這裡列出其中 ${answers.length} 個${result.ranges ? '，全部的範圍見下' : ''}。`);
  const split = Number(result.split_point_answers) || 0;
  if (split > 0) {
    const level = Number(result.split_point_level) || 1;
    notes.push(`另有 ${split}${result.split_point_answers_is_lower_bound ? ' 個以上 ' : ' 個 '}${level} 級入手、加點分散的解同樣吻合；若曾分散加點，請填入手等級 ${level} 並用混加計算。`);
  }
  $('#partial-note').textContent = notes.join(' ');
  $('#partial-note').hidden = !notes.length;

  const sure = all.length > 1 ? sureText(result) : '';
  $('#sure-drops').textContent = sure;
  $('#sure-drops').hidden = !sure;

  table.hidden = !answers.length;
  // The desktop program's columns; 隨機檔, 系 and 練 only when some answer has them.
  const rows = answers.map((answer) => answerRow(answer, result));
  const has = (key) => rows.some((r) => r[key] !== '');
  const columns = [
    ['總掉檔', (r) => (r.drops ? `${r.total}檔` : `${r.grades.reduce((a, b) => a + b, 0)}檔`)],
    ...ATTRS.map((label, j) => [label, (r) => (r.drops || r.grades)[j]]),
    ...(has('bonus') ? [['隨機檔', (r) => r.bonus]] : []),
    ...(has('series') ? [['系', (r) => (r.series === '' ? '' : `${r.series}系`)]] : []),
    ['概率', (r) => r.percent],
    ...(has('obtained') ? [['練', (r) => (r.obtained ? `${r.obtained}練` : '')]] : []),
  ];
  const head = clear($('#answers thead tr'));
  for (const [label] of columns) head.append(el('th', { scope: 'col', text: label }));
  head.append(el('th', { scope: 'col' }, el('span', { class: 'sr', text: '操作' })));
  rows.forEach((row, index) => {
    body.append(el('tr', {},
      columns.map(([, value]) => el('td', { text: value(row) })),
      el('td', { class: 'row-actions' },
        el('button', { type: 'button', class: 'sim-open', text: '模擬', onclick: () => onSimulate(index) }),
        ' ', el('button', { type: 'button', class: 'save-answer', text: '存入', onclick: () => onSave(index) }))));
  });
  renderHeatmap(result);
  renderRanges(result, answers.length);
  renderDiagnostics(result);
  const lines = Array.isArray(result.lines) ? result.lines : [];
  $('#report-box').hidden = !lines.length;
  $('#report-lines').textContent = lines.join('\n');
}
