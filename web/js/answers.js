// Reading the engine's answer objects into the words and columns the page shows.
// Every number comes from the engine; this only picks and formats.

export const ATTRS = ['體', '力', '防', '敏', '魔'];
export const BP_NAMES = ['體力', '力量', '強度', '速度', '魔法'];
export const STAT_NAMES = ['生命', '魔力', '攻擊', '防禦', '敏捷', '精神', '回復'];

function num(x) {
  const n = Number(x);
  return Number.isFinite(n) ? n : 0;
}

/** Bonus grades as the desktop list prints them: one digit each, 10 as "a". */
export function bonusText(bonus) {
  if (!Array.isArray(bonus)) return '';
  return bonus.map((r) => { const v = Math.round(num(r)); return v === 10 ? 'a' : String(v); }).join('');
}

export function percentText(p) {
  const v = num(p);
  return 100 - v < 0.01 ? '100%' : `${v.toFixed(2)}%`;
}

/** Drops of one answer: the engine's own drops when given, else species grade minus grade. */
export function answerDrops(answer, result) {
  if (Array.isArray(answer.drops)) return answer.drops.map((d) => Math.round(num(d)));
  const top = speciesGrades(result);
  if (!top || !Array.isArray(answer.grades)) return null;
  return answer.grades.map((g, j) => Math.round(num(top[j]) - num(g)));
}

export function speciesGrades(result) {
  const g = result && (result.species_grades || result.speciesGrades || (result.species && result.species.grades));
  return Array.isArray(g) && g.length === 5 && num(g[0]) >= 0 ? g : null;
}

/** True for the answers of a wild search (grade and bonus together, no added points). */
export function isWild(answer) {
  return Array.isArray(answer.x);
}

export function answerRow(answer, result) {
  if (isWild(answer)) {
    const top = speciesGrades(result);
    const diffs = top ? answer.x.map((x, j) => Math.round(num(x) - num(top[j]))) : null;
    return {
      wild: true,
      total: answer.deficit !== undefined ? Math.round(num(answer.deficit)) : null,
      drops: diffs,
      grades: answer.x.map((x) => Math.round(num(x))),
      bonus: '',
      series: num(result.obtained_level) >= 2 ? String(answer.series ?? '') : '',
      percent: percentText(answer.percent) + (answer.mark > 0 ? '*' : ''),
      obtained: '',
    };
  }
  const drops = answerDrops(answer, result);
  const total = answer.total_drop !== undefined ? num(answer.total_drop)
    : drops ? drops.reduce((a, b) => a + b, 0) : null;
  return {
    total,
    drops,
    grades: Array.isArray(answer.grades) ? answer.grades.map((g) => Math.round(num(g))) : [],
    bonus: bonusText(answer.bonus),
    series: answer.series === undefined || num(result.obtained_level) < 2 ? '' : String(answer.series),
    percent: percentText(answer.percent) + (answer.tolerant || answer.mark > 0 ? '*' : ''),
    obtained: num(answer.obtained_level) >= 2 ? String(answer.obtained_level) : '',
  };
}

/** The most probable answer in words. */
export function verdictText(result) {
  const answers = (result && result.answers) || [];
  if (!answers.length) return '';
  let best = answers[0];
  for (const a of answers) if (num(a.percent) > num(best.percent)) best = a;
  const row = answerRow(best, result);
  const parts = [];
  if (row.wild) {
    parts.push(`最可能：總掉 ${row.total} 檔`);
    if (row.drops) parts.push(`成長加隨機檔比最高檔次 ${row.drops.map((d, j) => `${ATTRS[j]}${d >= 0 ? '+' : ''}${d}`).join(' ')}`);
  } else if (row.drops) {
    parts.push(`最可能：總掉 ${row.total} 檔`);
    const per = row.drops.map((d, j) => `${ATTRS[j]}${d}`).join(' ');
    parts.push(row.total === 0 ? '各項都不掉' : `各項掉檔 ${per}`);
  } else {
    parts.push(`最可能：成長檔 ${row.grades.map((g, j) => `${ATTRS[j]}${g}`).join(' ')}`);
  }
  if (row.bonus) parts.push(`隨機檔 ${row.bonus}`);
  if (row.series !== '') parts.push(`${row.series}系`);
  if (row.obtained) parts.push(`${row.obtained}練`);
  parts.push(`概率 ${row.percent.replace('*', '')}`);
  const count = num(result.count);
  // Pets with their points split may fit as well (counted apart, not among the answers).
  const others = num(result.split_point_answers) > 0;
  const countText = result.count_is_lower_bound ? `超過 ${count}` : String(count);
  const head = others ? `列出 ${countText} 個解，另有加點分散的解（見下）。`
    : count === 1 ? '唯一解。' : `共 ${countText} 個解。`;
  return `${head}${parts.join('，')}`;
}
