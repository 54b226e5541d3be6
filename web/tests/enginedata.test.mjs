// What the page shows is the engine's data: for the same input, the table's totals and
// drops, the 穩掉 line and the heat map equal what the engine itself returns (loaded here in
// node, apart from the page's code); a line gives the same answers whatever came before; a
// recording run keeps only the answers that fit every observation, and its species.

import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { useSite, openPage, calculate, answerRows, text, needsEngine, noEngine } from './harness.mjs';

const require = createRequire(import.meta.url);
const site = useSite();
let core = null;
before(async () => {
  if (!noEngine) core = await require('../../tests/web/corepath.js').loadCore();
});

/** The engine's own result for a request, straight from the core. */
function engineResult(input) {
  const r = core.calculate({ ...input, newSession: true });
  assert.ok(r.ok, `${JSON.stringify(input)}: ${r.error}`);
  return r;
}

/** Fills the page's form as a player would and calculates. */
async function onPage(page, { stats, species = '', mode = '智', level = '', obtainedLevel = '', mixedKinds = [] }) {
  await page.selectOption('#mode', mode);
  await page.fill('#species', species);
  await page.press('#species', 'Escape');
  if (mode === '混加') {
    for (const kind of ['體', '力', '防', '敏', '魔']) {
      await page.setChecked(`input[name="mixedKind"][value="${kind}"]`, mixedKinds.includes(kind));
    }
  }
  await calculate(page, stats, { level, 'obtained-level': obtainedLevel });
}

const CASES = [
  { label: 'levelled pet', input: { stats: '40鬼靈 589 1288 174 206 137' } },
  { label: 'wild pet', input: { stats: '1妖狐91 105 40 32 33', mode: '野' } },
  { label: 'pet with no species', input: { stats: '1 86 119 36 40 34', mode: '野' } },
  { label: '混加 pet', input: { stats: '90鬼靈 1327 2694 363 453 286', mode: '混加', obtainedLevel: '19', mixedKinds: ['體', '力', '防', '敏', '魔'] } },
];

/** The engine's answers as the page lists them: most probable first, ties in the engine's order. */
function byProbability(answers) {
  return answers.map((a, i) => [a, i]).sort(([a, i], [b, j]) => b.percent - a.percent || i - j).map(([a]) => a);
}

test('the table, 穩掉 and the heat map show the engine\'s numbers', needsEngine, async () => {
  const page = await openPage(site);
  for (const { label, input } of CASES) {
    const engine = engineResult(input);
    await onPage(page, input);
    const rows = await answerRows(page);
    assert.ok(engine.answers.length > 0, label);
    assert.equal(rows.length, Math.min(engine.answers.length, 200), label);
    const known = engine.answers.every((a) => typeof a.total_drop === 'number');
    assert.equal(await text(page, '#answers thead th:first-child'), known ? '總掉檔' : '總檔次', label);
    const listed = byProbability(engine.answers);
    rows.forEach((row, i) => {
      const a = listed[i];
      assert.equal(row[0], `${known ? a.total_drop : a.grade_total}檔`, `${label} row ${i}`);
      const perAttribute = known ? a.drops : (a.grades || a.x);
      assert.deepEqual(row.slice(1, 6), perAttribute.map(String), `${label} row ${i}`);
    });
    const sure = page.locator('#sure-drops');
    if (engine.sure_drop_text) assert.equal(await text(page, '#sure-drops'), engine.sure_drop_text, label);
    else assert.equal(await sure.isHidden(), true, label);
    if (engine.dropGrid && engine.count >= 2) {
      const cells = await page.$$eval('#heatmap tbody tr', (trs) => trs.map((tr) => Array.from(tr.cells).slice(1).map((c) => c.textContent.trim())));
      const expected = engine.dropGrid.map((row) => row.map((p) => (p > 0 ? `${p.toFixed(0)}%` : '')));
      assert.deepEqual(cells, expected, label);
    }
  }
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('the same line in mode 野 gives the same answers whatever was calculated before', needsEngine, async () => {
  const line = { stats: '1妖狐91 105 40 32 33', mode: '野' };
  const expected = byProbability(engineResult(line).answers).map((a) => `${a.total_drop}檔`);
  const page = await openPage(site);
  for (const earlier of [null, CASES[0].input, { stats: '1 86 119 36 40 34', species: '鬼靈', mode: '無' }, CASES[3].input]) {
    if (earlier) await onPage(page, earlier);
    await onPage(page, line);
    assert.deepEqual((await answerRows(page)).map((r) => r[0]), expected, JSON.stringify(earlier));
  }
  await page.browserContext.close();
});

test('a recording run keeps the answers that fit both observations and its species, so 存入 works', needsEngine, async () => {
  // A 鬼靈 seen at level 30 and 40 in mode 無 (the species picked once, not in the line).
  const at30 = { stats: '30 432 691 134 157 110', mode: '無' };
  const at40 = { stats: '40 552 887 168 198 136', mode: '無' };
  const both = core.calculate({ observations: [{ ...at40, species: '鬼靈' }, at30] });
  assert.ok(both.ok && both.count >= 1, JSON.stringify(both).slice(0, 200));
  const alone40 = engineResult({ ...at40, species: '鬼靈' });
  assert.ok(both.count < alone40.count);

  const page = await openPage(site);
  await page.selectOption('#mode', '無');
  await page.fill('#species', '鬼靈');
  await page.press('#species', 'Escape');
  await page.fill('#stats', at40.stats);
  await page.click('#record-add');
  await page.waitForFunction(() => document.querySelectorAll('#record-list li').length === 1);
  await page.fill('#species', '');
  await page.fill('#stats', at30.stats);
  await page.click('#record-add');
  await page.waitForFunction(() => /2 次觀察/.test(document.querySelector('#record-summary').textContent));
  const rows = await answerRows(page);
  assert.deepEqual(rows.map((r) => r.slice(1, 7).join(' ')),
    byProbability(both.answers).map((a) => `${a.drops.join(' ')} ${a.bonus.join('')}`));
  // The run kept its species: 存入 saves the pet under its name.
  await page.click('#answers tbody tr:first-child .save-answer');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 1, null, { timeout: 30000 });
  assert.match(await text(page, '#library-table tbody'), /鬼靈/);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});
