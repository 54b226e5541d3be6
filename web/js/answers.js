// The engine's answer objects as the words and columns the page shows. Every number comes
// from the engine (drops, totals, percentages); this only picks and formats, in one place.

/** @typedef {import('./types.js').CalcResult} CalcResult */
/** @typedef {import('./types.js').CalcAnswer} CalcAnswer */

export const ATTRS = ['體', '力', '防', '敏', '魔'];
export const BP_NAMES = ['體力', '力量', '強度', '速度', '魔法'];
export const STAT_NAMES = ['生命', '魔力', '攻擊', '防禦', '敏捷', '精神', '回復'];

/** @param {unknown} x */
function num(x) {
  const n = Number(x);
  return Number.isFinite(n) ? n : 0;
}

/**
 * Bonus grades as the desktop list prints them: one digit each, 10 as "a".
 * @param {number[] | undefined} bonus
 */
export function bonusText(bonus) {
  if (!Array.isArray(bonus)) return '';
  return bonus.map((r) => { const v = Math.round(num(r)); return v === 10 ? 'a' : String(v); }).join('');
}

/** @param {number} p */
export function percentText(p) {
  const v = num(p);
  return 100 - v < 0.01 ? '100%' : `${v.toFixed(2)}%`;
}

/**
 * The species grades the answers are measured against, or null.
 * @param {CalcResult | null | undefined} result
 */
export function speciesGrades(result) {
  const g = result && result.speciesGrades;
  return Array.isArray(g) && g.length === 5 ? g : null;
}

/**
 * True for the answers of a wild search (grade and bonus together, no added points).
 * @param {CalcAnswer} answer
 */
export function isWild(answer) {
  return Array.isArray(answer.x);
}

/**
 * @typedef {object} AnswerRow
 * @property {boolean} wild
 * @property {number | null} total  the engine's total drop (null without species grades)
 * @property {number} gradeTotal    the engine's grade sum (shown without species grades)
 * @property {number[] | null} drops
 * @property {number[]} grades
 * @property {string} bonus
 * @property {string} series
 * @property {string} percent
 * @property {string} obtained
 */

/**
 * One answer as the table's cells.
 * @param {CalcAnswer} answer
 * @param {CalcResult} result
 * @returns {AnswerRow}
 */
export function answerRow(answer, result) {
  const wild = isWild(answer);
  const grades = (wild ? answer.x : answer.grades) || [];
  const showSeries = num(result.obtained_level) >= 2 && answer.series !== undefined;
  return {
    wild,
    total: typeof answer.total_drop === 'number' ? answer.total_drop : null,
    gradeTotal: num(answer.grade_total),
    drops: Array.isArray(answer.drops) ? answer.drops : null,
    grades: grades.map((g) => Math.round(num(g))),
    bonus: wild ? '' : bonusText(answer.bonus),
    series: showSeries ? String(answer.series) : '',
    percent: percentText(num(answer.percent)) + (answer.tolerant ? '*' : ''),
    obtained: !wild && num(answer.obtained_level) >= 2 ? String(answer.obtained_level) : '',
  };
}

/**
 * The most probable answer in words.
 * @param {CalcResult | null | undefined} result
 */
export function verdictText(result) {
  const answers = (result && result.answers) || [];
  if (!result || !answers.length) return '';
  let best = answers[0];
  for (const a of answers) if (num(a.percent) > num(best.percent)) best = a;
  const row = answerRow(best, result);
  const parts = [];
  if (row.wild && row.drops && row.total !== null) {
    parts.push(`最可能：總掉 ${row.total} 檔`);
    parts.push(`成長加隨機檔比最高檔次 ${row.drops.map((d, j) => `${ATTRS[j]}${d >= 0 ? '+' : ''}${d}`).join(' ')}`);
  } else if (row.drops && row.total !== null) {
    parts.push(`最可能：總掉 ${row.total} 檔`);
    const per = row.drops.map((d, j) => `${ATTRS[j]}${d}`).join(' ');
    parts.push(row.total === 0 ? '各項都不掉' : `各項掉檔 ${per}`);
  } else {
    parts.push(`最可能：${row.wild ? '成長加隨機檔' : '成長檔'} ${row.grades.map((g, j) => `${ATTRS[j]}${g}`).join(' ')}`);
  }
  if (row.bonus) parts.push(`隨機檔 ${row.bonus}`);
  if (row.series !== '') parts.push(`${row.series}系`);
  if (row.obtained) parts.push(`${row.obtained}練`);
  const count = num(result.count);
  // Pets with their points split may fit as well (counted apart, not among the answers): the
  // probability is then among the listed answers only.
  const others = num(result.split_point_answers) > 0;
  parts.push(`${others ? '列出的解中概率' : '概率'} ${row.percent.replace('*', '')}`);
  const countText = result.count_is_lower_bound ? `超過 ${count}` : String(count);
  const head = others ? `列出 ${countText} 個解，另有加點分散的解（見下）。`
    : count === 1 ? '唯一解。' : `共 ${countText} 個解。`;
  return `${head}${parts.join('，')}`;
}
