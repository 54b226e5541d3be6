// A verdict that finds the mistake: a line without its species names the species that fit, a
// typo is named with its fix, and the advice of a note is one button; each button takes what
// it offers and calculates.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useSite, openPage, calculate, text, answerRows, shot, report, PHONE, DESKTOP, needsEngine } from './harness.mjs';

const site = useSite();
const GHOST_ROW = ['0檔', '0', '0', '0', '0', '0', '22222', '0系', '100%', '19練'];

/** Presses the suggestion button whose text starts with start and waits for the new answers. */
async function take(page, start) {
  const before = await page.evaluate(() => window.__answersSeen || 0);
  const button = page.locator('#suggestions-list button', { hasText: start }).first();
  await button.click();
  await page.waitForFunction((n) => (window.__answersSeen || 0) > n, before, { timeout: 60000 });
}

test('no species, a typo, the advice: each offered action is one button that gives answers', needsEngine, async () => {
  for (const [label, viewport] of [['phone', PHONE], ['desktop', DESKTOP]]) {
    const page = await openPage(site, { viewport });

    // The forum line without its species.
    const ms = await calculate(page, '90血1327魔2694攻363防453敏286');
    report(`Enter to answers with the species search, forum line without species (${label})`, `${ms.toFixed(1)} ms`);
    assert.match(await text(page, '#suggestions-title'), /沒有填寵物名字/);
    assert.match(await text(page, '#suggestions-list'), /鬼靈（0檔，1個解）/);
    await shot(page, `verdict-no-species-${label}`, label === 'phone' ? '#results-panel' : null);
    await take(page, '鬼靈');
    assert.equal(await page.inputValue('#species'), '鬼靈');
    assert.deepEqual(await answerRows(page), [GHOST_ROW]);

    // The advice of the split-points note, as one button.
    assert.match(await text(page, '#suggestions-list'), /照做：填入手等級 19 並用混加計算/);
    await shot(page, `verdict-advice-${label}`, label === 'phone' ? '#results-panel' : null);
    await take(page, '照做');
    assert.equal(await page.inputValue('#mode'), '混加');
    assert.equal(await page.inputValue('#obtained-level'), '19');
    assert.ok((await answerRows(page)).length > 1, 'the mixed answers');

    // A typo: one digit too many in 敏.
    await page.selectOption('#mode', '智');
    await page.fill('#obtained-level', '');
    await page.fill('#species', '');
    await calculate(page, '90鬼靈 1327 2694 363 453 2860');
    assert.match(await text(page, '#suggestions-list'), /敏 2860 多打一位？改成 286 有 1 個解/);
    await shot(page, `verdict-typo-${label}`, label === 'phone' ? '#results-panel' : null);
    await take(page, '敏 2860 多打一位？改成 286');
    assert.equal(await page.inputValue('#stats'), '1327 2694 363 453 286');
    assert.deepEqual(await answerRows(page), [GHOST_ROW]);
    assert.deepEqual(page.errors, []);
    await page.browserContext.close();
  }
});
