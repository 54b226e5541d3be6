// A player pastes a line from the game or a forum, presses Enter and reads the answer.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useSite, openPage, calculate, text, answerRows, shot, report, PHONE, DESKTOP, needsEngine } from './harness.mjs';

const site = useSite();

test('the 鬼靈 forum line gives its one answer with the verdict line, on a phone and a desktop', needsEngine, async () => {
  for (const [label, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const page = await openPage(site, { viewport });
    report(`page ready for input (${label}, first visit)`, `${page.readyMs} ms`);
    report(`engine loaded (${label}, first visit)`, `${page.engineMs} ms`);
    await page.fill('#species', '鬼靈');
    const ms = await calculate(page, '90血1327魔2694攻363防453敏286');
    report(`Enter to answers, 鬼靈 forum line (${label})`, `${ms.toFixed(1)} ms`);
    assert.deepEqual(await answerRows(page), [['0檔', '0', '0', '0', '0', '0', '22222', '0系', '100%', '19練']]);
    const verdict = await text(page, '#verdict');
    assert.match(verdict, /^列出 1 個解，另有加點分散的解/);
    assert.match(await text(page, '#partial-note'), /另有 53 個以上 19 級入手、加點分散的解同樣吻合（上面的概率只在列出的解中計算）；若曾分散加點，請填入手等級 19 並用混加計算/);
    assert.match(verdict, /總掉 0 檔/);
    assert.match(verdict, /列出的解中概率 100%/);
    await shot(page, `results-${label}`, label === 'phone' ? '#results-panel' : null);
    await page.fill('#stats', '');
    await page.fill('#species', '鬼');
    await page.waitForSelector('#species-list li');
    await shot(page, `calculation-${label}`);
    assert.deepEqual(page.errors, []);
    await page.browserContext.close();
  }
});

test('the input takes a line before the engine has loaded: Enter then calculates once it has', needsEngine, async () => {
  const context = await site.browser.newContext({ viewport: DESKTOP, locale: 'zh-TW' });
  // The engine's module is held back until the line has been typed and Enter pressed.
  let release = () => {};
  const held = new Promise((r) => { release = r; });
  await context.route('**/engine/engine.js', async (route) => { await held; await route.continue(); });
  const page = await openPage(site, { context, engine: false });
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'stats');
  await page.keyboard.type('90鬼靈 1327 2694 363 453 286');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => performance.getEntriesByName('zorvane-engine-answers').length), 0);
  await page.evaluate(() => {
    window.__answered = new Promise((r) => document.addEventListener('zorvane:answers', r, { once: true }));
  });
  release();
  await page.evaluate(() => window.__answered);
  assert.deepEqual(await answerRows(page), [['0檔', '0', '0', '0', '0', '0', '22222', '0系', '100%', '19練']]);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the species picker suggests by name, pinyin initials and simplified characters, and shows grades and race', needsEngine, async () => {
  const page = await openPage(site);
  for (const typed of ['鬼靈', 'gl', '鬼灵']) {
    await page.fill('#species', typed);
    await page.waitForFunction(() => document.querySelectorAll('#species-list li').length > 0);
    const options = await page.$$eval('#species-list li', (li) => li.map((n) => n.textContent));
    assert.ok(options.some((o) => o.includes('鬼靈') && o.includes('9 21 27 25 33') && o.includes('不死')), `${typed}: ${options.join(' / ')}`);
  }
  // Keyboard: arrow down, Enter picks; Esc closes the list.
  await page.fill('#species', '鬼靈');
  await page.waitForSelector('#species-list li');
  await page.press('#species', 'ArrowDown');
  await page.press('#species', 'Enter');
  assert.equal(await page.inputValue('#species'), '鬼靈');
  assert.match(await text(page, '#species-info'), /檔次 9 21 27 25 33/);
  await page.fill('#species', 'gl');
  await page.waitForSelector('#species-list li');
  await page.press('#species', 'Escape');
  assert.equal(await page.locator('#species-list').isHidden(), true);
  await page.browserContext.close();
});

test('the same pet typed in simplified characters with a name in the line gives the same answer', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, '90鬼灵 1327 2694 363 453 286');
  assert.deepEqual(await answerRows(page), [['0檔', '0', '0', '0', '0', '0', '22222', '0系', '100%', '19練']]);
  assert.match(await text(page, '#verdict'), /^列出 1 個解/);
  // Full-width digits as a Chinese input method types them.
  await calculate(page, '９０鬼靈 １３２７ ２６９４ ３６３ ４５３ ２８６');
  assert.equal((await answerRows(page)).length, 1);
  await page.browserContext.close();
});

test('a wild level-1 pet lists its answers with their probabilities and the drop heat map, on a 360-px phone', needsEngine, async () => {
  const page = await openPage(site, { viewport: { width: 360, height: 740 } });
  await calculate(page, '1鬼靈 86 119 36 40 34');
  const rows = await answerRows(page);
  assert.equal(rows.length, 4);
  const total = rows.reduce((sum, r) => sum + Number.parseFloat(r[r.length - 1]), 0);
  assert.ok(Math.abs(total - 100) < 0.1, `probabilities add up to ${total}`);
  assert.match(await text(page, '#verdict'), /共 4 個解.*最可能/);
  assert.equal(await page.locator('#heatmap-box').isVisible(), true);
  assert.equal(await page.locator('#heatmap tbody tr').count(), 5);
  await shot(page, 'wild-phone', '#results-panel');
  // Nothing sticks out sideways: the page does not scroll horizontally.
  assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]), [360, 360]);
  await page.browserContext.close();
});

test('a typo in the line gives the no-answer report with every number labelled', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, '90血1327魔2694攻363防453敏2860', { species: '鬼靈' });
  assert.equal(await page.locator('#answers').isHidden(), true);
  assert.match(await text(page, '#verdict'), /無解/);
  const head = await page.$$eval('#diagnostics-table thead th', (th) => th.map((n) => n.textContent));
  assert.deepEqual(head, ['項目', '體力', '力量', '強度', '速度', '魔法']);
  const rows = await page.$$eval('#diagnostics-table tbody tr', (trs) => trs.map((tr) => Array.from(tr.children).map((c) => c.textContent)));
  assert.equal(rows[0][0], 'BP 最小');
  assert.equal(rows[1][0], 'BP 最大');
  assert.equal(rows[2][0], '表觀檔次');
  for (const row of rows) for (const cell of row.slice(1)) assert.match(cell, /^-?\d+\.\d\d$/);
  assert.match(await text(page, '#diagnostics-total'), /^表觀總檔次 \d+$/);
  await page.browserContext.close();
});

test('the 繁/简 switch shows every text in simplified characters and back, and is remembered', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, '90鬼靈 1327 2694 363 453 286');
  await page.click('#script-switch');
  await page.waitForFunction(() => document.documentElement.lang === 'zh-Hans-CN');
  const body = await page.evaluate(() => document.body.innerText);
  for (const traditional of ['計算', '寵物庫', '當前能力', '總掉', '隨機檔']) assert.ok(!body.includes(traditional), `still shows ${traditional}`);
  for (const simplified of ['计算', '宠物库', '当前能力', '列出 1 个解', '加点分散', '总掉', '随机档']) assert.ok(body.includes(simplified), `missing ${simplified}`);
  assert.match(await page.getAttribute('#species', 'placeholder'), /^名字、.称、拼音首字母$/);
  // Answers computed while in simplified show in simplified too.
  await calculate(page, '1鬼靈 86 119 36 40 34');
  assert.match(await text(page, '#verdict'), /个解/);
  await shot(page, 'simplified-desktop');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await page.waitForFunction(() => document.documentElement.lang === 'zh-Hans-CN');
  await page.click('#script-switch');
  await page.waitForFunction(() => document.documentElement.lang === 'zh-Hant-TW');
  const back = await page.evaluate(() => document.body.innerText);
  assert.ok(back.includes('當前能力') && back.includes('我的寵物庫'));
  assert.equal(await page.getAttribute('#species', 'placeholder'), '名字、暱稱、拼音首字母');
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});
