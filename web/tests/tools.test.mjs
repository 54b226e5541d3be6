// The tools and the simulation show the engine's fields: for the same input, every number the
// page shows equals what the engine returns (loaded here in node, apart from the page's code).

import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { useSite, openPage, calculate, needsEngine, noEngine, PHONE, shot } from './harness.mjs';

const require = createRequire(import.meta.url);
const site = useSite();
let core = null;
before(async () => {
  if (!noEngine) core = await require('../../tests/web/corepath.js').loadCore();
});

function engineTool(op, input) {
  const r = core.tool(op, input);
  assert.ok(r.ok, `${op} ${JSON.stringify(input)}: ${r.error}`);
  return r;
}

/** Fills a tool's form as a player would, submits it and returns its tables' cells and lines. */
async function runTool(page, id, fields) {
  for (const [name, value] of Object.entries(fields)) {
    const input = `#${id} [name="${name}"]`;
    if (await page.$eval(input, (n) => n.tagName === 'SELECT')) await page.selectOption(input, value);
    else await page.fill(input, value);
  }
  await page.click(`#${id} button[type="submit"]`);
  await page.waitForFunction((i) => {
    const out = document.querySelector(`#${i} .tool-output`);
    return out.textContent && !/計算中/.test(out.textContent);
  }, id);
  return page.$eval(`#${id} .tool-output`, (out) => ({
    tables: [...out.querySelectorAll('table')].map((t) =>
      [...t.querySelectorAll('tbody tr')].map((r) => [...r.querySelectorAll('td')].map((c) => c.textContent))),
    lines: [...out.querySelectorAll('p, li')].map((p) => p.textContent),
  }));
}

const range = (low, high) => (low === high ? String(low) : `${low}~${high}`);

test('each tool shows the engine\'s numbers', needsEngine, async () => {
  const page = await openPage(site, { viewport: PHONE });

  // Catch range at level 1 (the new-born limits) and at level 5 with both series.
  let engine = engineTool('catchRange', { species: '鬼靈', level: '1' });
  let shown = await runTool(page, 'tool-catch', { species: '鬼灵', level: '1' });
  assert.deepEqual(shown.tables[0], [engine.lowest.map(String), engine.highest.map(String)]);
  assert.deepEqual(shown.tables[1], engine.series.map((s) => s.lowest_five.map(String)));
  assert.ok(shown.lines.includes(`極限傷害 ${engine.limit_damage}`), shown.lines.join('|'));
  engine = engineTool('catchRange', { species: '鬼靈', level: '30' });
  shown = await runTool(page, 'tool-catch', { species: '鬼靈', level: '30' });
  assert.deepEqual(shown.tables[0], engine.series.map((s) => s.lowest_five.map(String)));
  assert.ok(shown.lines.includes(`0系 中毒：${engine.series[0].poison.join('/')}`), shown.lines.join('|'));
  assert.ok(shown.lines.includes(`戰慄指標 I：${engine.tremor[0]}　II：${engine.tremor[1]}`), shown.lines.join('|'));
  assert.ok(shown.lines.includes(`0系2檔內舍5%參考傷害 ${engine.reference_damage[1]}`), shown.lines.join('|'));

  // Estimate: each stat's range and each attribute's drops.
  engine = engineTool('estimate', { species: '鬼靈', level: '20', hpmp: '300 500' });
  shown = await runTool(page, 'tool-estimate', { species: '鬼靈', level: '20', hpmp: '300 500' });
  assert.ok(engine.found);
  assert.deepEqual(shown.tables[0], [engine.stats.min.map((v, k) => range(v, engine.stats.max[k]))]);
  assert.deepEqual(shown.tables[1], [engine.drops.min.map((v, k) => range(v, engine.drops.max[k]))]);
  assert.ok(shown.lines.includes(`總掉檔 ${range(engine.drops.total_min, engine.drops.total_max)}`));

  // Sale price: the obtained level and the card.
  engine = engineTool('price', { level: '50', price: '25300' });
  shown = await runTool(page, 'tool-price', { level: '50', price: '25300' });
  assert.deepEqual(shown.lines, [`入手等級：${engine.obtained_level}`, `圖鑑：${engine.card_text}`]);

  // Ability search: the species the engine lists, in its order.
  engine = engineTool('abilitySearch', { level: '50', hp: '1500', mp: '800' });
  shown = await runTool(page, 'tool-ability', { level: '50', hp: '1500', mp: '800' });
  assert.ok(engine.matches.length > 0);
  assert.deepEqual(shown.lines.slice(1), engine.matches.map((m) => m.name));
  await shot(page, 'tools-phone', '#tools-panel');
  await page.browserContext.close();
});

test('the simulation\'s rows are the engine\'s stats as the game shows them', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, '40鬼靈 589 1288 174 206 137');
  await page.click('#answers tbody tr:first-child [data-focus^="sim-"]');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 1);
  await page.click('#sim-panel [data-levels="10"]');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 2);
  const args = await page.evaluate(async () => {
    const sim = await import('./js/panels/sim.js');
    const { state } = await import('./js/state.js');
    return sim.simulationArgs(state.sim);
  });
  const engine = engineTool('simulate', { args });
  const lastRow = await page.$$eval('#sim-table tbody tr:last-child td', (cells) => cells.map((c) => c.textContent));
  assert.deepEqual(lastRow, [String(engine.level), ...engine.shown_stats.map(String)]);
  await page.browserContext.close();
});
