// The numbers a page draws (species grades, 穩掉, drop grid, ranges) agree with the lines
// the engine lists, and numbers outside the game's range are refused with a message.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { loadCore } = require('./corepath');

// The printed grid: "單項掉檔概率(二次分析改) 0檔->4檔", then five rows: a label and five
// six-character cells of whole percentages (blank for none).
function printedGrid(lines) {
  const at = lines.findIndex((l) => l.startsWith('單項掉檔概率'));
  if (at < 0) return null;
  return lines.slice(at + 1, at + 6).map((l) => [0, 1, 2, 3, 4].map((k) => Number.parseInt(l.slice(2 + 6 * k, 8 + 6 * k), 10) || 0));
}

test('structured fields agree with the listed lines', async () => {
  const core = await loadCore();
  const cases = [
    { input: { stats: '1鬼靈 86 119 36 40 34', newSession: true }, path: 'wild', count: 4 },
    { input: { stats: '90血1327魔2694攻363防453敏286', level: '90', species: '鬼靈', newSession: true }, path: 'levelled', count: 1 },
    { input: { stats: '375 424 193 145 66', level: '20', grades: '12 39 33 14 20', mode: '力', newSession: true }, path: 'levelled', count: 21 },
    { input: { stats: '1020 916 192 342 221', level: '54', grades: '20 17 39 16 18', newSession: true }, path: 'levelled', count: 60 },
  ];
  for (const { input, path, count } of cases) {
    const r = core.calculate(input);
    const what = JSON.stringify(input);
    assert.ok(r.ok, `${what}: ${r.error}`);
    assert.strictEqual(r.path, path, what);
    if (count !== undefined) assert.strictEqual(r.count, count, what);
    assert.ok(r.answers.length > 0, what);
    assert.strictEqual(r.speciesGrades.length, 5, what);
    // Each attribute's drops 0..4 add up to every answer.
    for (const row of r.dropGrid) assert.ok(Math.abs(row.reduce((a, b) => a + b, 0) - 100) < 0.01, `${what}: ${row}`);
    const grid = printedGrid(r.lines);
    if (grid) {
      r.dropGrid.forEach((row, j) => row.forEach((p, k) => assert.ok(Math.abs(p - grid[j][k]) <= 0.5, `${what}: ${j},${k}`)));
    }
    for (const a of r.answers) {
      for (let j = 0; j < 5; j++) assert.ok(a.bp[j] >= r.ranges.bpMin[j] && a.bp[j] <= r.ranges.bpMax[j], what);
      if (path === 'levelled') {
        const drops = a.grades.map((g, j) => r.speciesGrades[j] - g);
        drops.forEach((d, j) => assert.ok(d >= r.sureDrops[j], `${what}: sure drop ${j}`));
        const total = drops.reduce((x, y) => x + y, 0);
        assert.ok(total >= r.ranges.totalDropMin && total <= r.ranges.totalDropMax, what);
      }
    }
    if (path === 'wild') assert.ok(r.probableLines.length > 1, what);
  }
  // Without species grades there is nothing to measure drops against.
  const bare = core.calculate({ stats: '1 86 119 36 40 34', mode: '野', newSession: true });
  assert.ok(bare.ok && bare.speciesGrades === undefined && bare.dropGrid === undefined, JSON.stringify(bare).slice(0, 200));
});

test('numbers outside the game are refused with a message naming the field', async () => {
  const core = await loadCore();
  const refused = [
    [{ level: '0' }, '當前等級需要 1 到 999 的整數：0'], [{ level: '1000' }, '當前等級需要 1 到 999 的整數：1000'],
    [{ level: '9'.repeat(2000) }, `當前等級需要 1 到 999 的整數：${'9'.repeat(30)}…`],
    [{ ratio: '101' }, '能力倍率需要 0 到 100 的整數：101'], [{ obtainedLevel: '-1' }, '入手等級需要 1 到 999 的整數：-1'],
    [{ remaining: '1e9' }, '餘點需要 0 到 99999 的整數：1e9'], [{ level: '90級' }, '當前等級需要 1 到 999 的整數：90級'],
  ];
  for (const [fields, message] of refused) {
    const r = core.calculate({ stats: '1 2 3 4 5', newSession: true, ...fields });
    assert.deepStrictEqual([r.ok, r.error], [false, message]);
  }
  // Full-width digits and blanks around a number read as the engine reads them.
  for (const level of ['９０', ' 90 ']) {
    const r = core.calculate({ stats: '90血1327魔2694攻363防453敏286', species: '鬼靈', level, newSession: true });
    assert.ok(r.ok && r.count === 1, level);
  }
});
