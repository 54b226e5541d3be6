// The species table (原版 or 永恆初心) is the player's choice, remembered by the page, and the
// page's answers for a species whose grades differ between the tables are the engine's for
// that table.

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

test('the chosen species table is remembered and the answers follow it', needsEngine, async () => {
  // A 布卡 as the current server's grades make it at level 1 (its grades differ between the tables).
  const grown = core.tool('simulate', { args: ['--species', '布卡', '--edition', '永恆初心', '--level', '1', '--bonus', '2 2 2 2 2'] });
  assert.ok(grown.ok, grown.error);
  const line = `1布卡 ${grown.shown_stats.slice(0, 5).join(' ')}`;
  const engine = core.calculate({ stats: line, mode: '野', edition: '永恆初心', newSession: true });
  assert.ok(engine.ok && engine.answers.length > 0, engine.error);

  const page = await openPage(site);
  assert.equal(await page.inputValue('#edition'), '原版');
  await page.selectOption('#edition', '永恆初心');
  await page.fill('#species', '布卡');
  await page.waitForFunction(() => /永恆初心資料/.test(document.querySelector('#species-info').textContent));
  assert.match(await text(page, '#species-info'), /檔次 25 21 16 35 26/);
  await page.fill('#species', '');

  // Opened again, the page keeps the choice.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await page.inputValue('#edition'), '永恆初心');
  await calculate(page, line, { mode: '野' });
  const rows = await answerRows(page);
  assert.equal(rows.length, Math.min(engine.answers.length, 200));
  if (engine.grades_edition) assert.match(await text(page, '#partial-note'), /永恆初心資料/);
  // The share link carries the table, so a friend's page calculates with the same grades.
  await page.click('#share-button');
  assert.match(decodeURIComponent(await page.inputValue('#share-link')), /edition=永恆初心/);
  await page.browserContext.close();
});
