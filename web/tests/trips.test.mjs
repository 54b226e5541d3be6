// What a new player trips over: the example line, messages out of sight on a phone, focus
// lost after an action, the order of the answers, old verdicts, 清除, the simulation's
// points, long names, the heat map's contrast, simplified names in the tools, 貼上.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useSite, openPage, calculate, answerRows, text, shot, importLibrary, PHONE, DESKTOP, needsEngine } from './harness.mjs';

const site = useSite();
const EXAMPLE = '90鬼靈 1327 2694 363 453 286';

/** Contrast ratio of two CSS colours (the first may be translucent: laid over the second's backdrop). */
function contrastIn(page, selector, backdrop) {
  return page.$$eval(selector, (nodes, under) => {
    const parse = (c) => (c.match(/[\d.]+/g) || []).map(Number);
    const lum = ([r, g, b]) => {
      const f = (v) => { const s = v / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; };
      return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
    };
    return nodes.filter((n) => n.textContent.trim()).map((n) => {
      const style = getComputedStyle(n);
      const [r, g, b, a = 1] = parse(style.backgroundColor);
      const base = parse(under);
      const bg = [r, g, b].map((v, i) => v * a + base[i] * (1 - a));
      const fg = parse(style.color);
      const [hi, lo] = [lum(fg), lum(bg)].sort((x, y) => y - x);
      return { text: n.textContent.trim(), ratio: (hi + 0.05) / (lo + 0.05) };
    });
  }, backdrop);
}

test('the example in the input box calculates as it stands and does not look typed', needsEngine, async () => {
  const page = await openPage(site, { viewport: PHONE });
  const placeholder = await page.getAttribute('#stats', 'placeholder');
  assert.equal(placeholder, EXAMPLE);
  const look = await page.$eval('#stats', (n) => {
    const p = getComputedStyle(n, '::placeholder');
    return { color: p.color, style: p.fontStyle, background: getComputedStyle(n).backgroundColor, typed: getComputedStyle(n).color };
  });
  assert.equal(look.style, 'italic');
  assert.notEqual(look.color, look.typed);
  const ratio = await page.evaluate(({ color, background }) => {
    const parse = (c) => (c.match(/[\d.]+/g) || []).map(Number);
    const lum = ([r, g, b]) => [r, g, b].map((v) => { const s = v / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; })
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const [a, b] = [lum(parse(color)), lum(parse(background))].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
  }, look);
  assert.ok(ratio >= 4.5, `placeholder contrast ${ratio.toFixed(2)}`);
  await calculate(page, placeholder);
  assert.ok((await answerRows(page)).length >= 1);
  assert.doesNotMatch(await text(page, '#verdict'), /無解/);
  await page.browserContext.close();
});

test('on a phone the answers come before the recording panel, and 存入 says so where the player looks', needsEngine, async () => {
  const page = await openPage(site, { viewport: PHONE });
  await shot(page, 'first-visit-phone');
  await calculate(page, '1鬼靈 86 119 36 40 34');
  const tops = await page.evaluate(() => ['#calc-panel', '#results-panel', '#record-panel'].map((s) => document.querySelector(s).getBoundingClientRect().top + scrollY));
  assert.ok(tops[0] < tops[1] && tops[1] < tops[2], `calc, results, record from the top: ${tops}`);
  const resultsTop = await page.evaluate(() => document.querySelector('#results-panel').getBoundingClientRect().top);
  assert.ok(resultsTop >= 0 && resultsTop < PHONE.height / 2, `the answers scrolled into view after Enter: ${resultsTop}`);
  await shot(page, 'result-phone', '#results-panel');
  const save = page.locator('#answers tbody tr:first-child .save-answer');
  await save.focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /已存入寵物庫/.test(document.querySelector('#results-message').textContent));
  const box = await page.locator('#results-message').boundingBox();
  assert.ok(box && box.y >= 0 && box.y + box.height <= PHONE.height, `message on screen: ${JSON.stringify(box)}`);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.focus), await save.getAttribute('data-focus'));
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('keyboard focus stays on something after 模擬, Esc, 存入, rename and delete', needsEngine, async () => {
  const page = await openPage(site);
  const focused = () => page.evaluate(() => {
    const a = document.activeElement;
    return a && a !== document.body ? (a.dataset.focus || a.id || a.className || a.tagName) : 'BODY';
  });
  await calculate(page, EXAMPLE);
  await page.focus('#answers tbody tr:first-child .sim-open');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length >= 1);
  assert.equal(await focused(), 'sim-title');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelector('#sim-panel').hidden);
  assert.equal(await focused(), 'sim-0');

  await page.keyboard.press('Tab'); // to 存入
  assert.equal(await focused(), 'save-0');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 1);
  assert.equal(await focused(), 'save-0');

  const id = await page.getAttribute('#library-table tbody tr', 'data-id');
  await page.click('.pet-rename');
  await page.fill('.rename-field', '小鬼');
  await page.press('.rename-field', 'Enter');
  await page.waitForFunction(() => document.querySelector('.pet-name')?.textContent === '小鬼');
  assert.equal(await focused(), `rename-${id}`);
  await page.click('.pet-rename');
  await page.press('.rename-field', 'Escape');
  await page.waitForFunction(() => !document.querySelector('.rename-field'));
  assert.equal(await focused(), `rename-${id}`);
  await page.click('.pet-delete');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 0);
  assert.equal(await focused(), 'library-undo');
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('the answers are listed most probable first with the best one marked, and 混加 rows show their points', needsEngine, async () => {
  const page = await openPage(site);
  await shot(page, 'first-visit-desktop');
  await calculate(page, '1鬼靈 86 119 36 40 34');
  await shot(page, 'result-desktop');
  const percents = (await answerRows(page)).map((r) => Number.parseFloat(r[r.length - 1]));
  assert.deepEqual(percents, [...percents].sort((a, b) => b - a));
  assert.equal(await page.locator('#answers tbody tr.best').count(), 1);
  assert.equal(await text(page, '#answers tbody tr:first-child .best-mark'), '最可能');
  assert.match(await text(page, '#verdict'), new RegExp(`概率 ${percents[0].toFixed(2)}%`));
  assert.equal(await page.isHidden('#tolerant-note'), !(await answerRows(page)).some((r) => r.some((c) => c.endsWith('*'))));

  await page.selectOption('#mode', '混加');
  for (const kind of ['體', '力', '防', '敏', '魔']) await page.check(`input[name="mixedKind"][value="${kind}"]`);
  await calculate(page, EXAMPLE, { 'obtained-level': '19' });
  const heads = await page.$$eval('#answers thead th', (th) => th.map((n) => n.textContent));
  const at = heads.indexOf('加點');
  assert.ok(at > 0, heads.join());
  const points = await page.$$eval('#answers tbody tr', (rows, i) => rows.map((r) => r.cells[i].textContent), at);
  assert.ok(points.length >= 1);
  for (const p of points) assert.match(p, /^(未加點|([體力防敏魔]\d+)( [體力防敏魔]\d+)*)$/);
  await page.browserContext.close();
});

test('an input error clears the old verdict, and 清除 brings the whole form back', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, EXAMPLE);
  assert.match(await text(page, '#verdict'), /最可能/);
  await page.fill('#stats', '90鬼靈 1327');
  await page.press('#stats', 'Enter');
  await page.waitForFunction(() => document.querySelector('#form-message').classList.contains('error'));
  assert.doesNotMatch(await text(page, '#verdict'), /最可能/);
  assert.equal(await page.isHidden('#answers'), true);

  await page.selectOption('#mode', '指定');
  await page.fill('#specified', '1 2 3 4 5');
  await page.selectOption('#condition', '3');
  await page.click('#clear-button');
  assert.equal(await page.inputValue('#mode'), '智');
  assert.equal(await page.inputValue('#condition'), '1');
  assert.equal(await page.inputValue('#specified'), '');
  assert.equal(await page.isHidden('#specified-box'), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'stats');
  await page.browserContext.close();
});

test('the simulation says when more points were typed than the pet has', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, EXAMPLE);
  await page.click('#answers tbody tr:first-child .sim-open');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 1);
  await page.click('#sim-panel [data-levels="10"]');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 2);
  await page.fill('#sim-points', '999');
  await page.click('#sim-add');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 3);
  assert.match(await text(page, '#sim-message'), /^想加 999 點體，但只有 \d+ 點可加（餘點不夠），已加 \d+ 點。$/);
  await page.click('#sim-panel [data-levels="1"]');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 4);
  await page.fill('#sim-points', '1');
  await page.click('#sim-add');
  await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length === 5);
  assert.equal(await text(page, '#sim-message'), '');
  await page.browserContext.close();
});

test('a pet name longer than the library holds is refused with a word, not cut', needsEngine, async () => {
  const page = await openPage(site);
  await importLibrary(page, '[我的寵物庫]\n編號1=Lv 90|1327|2694| 363| 453| 286|255| 69|不死系 火80風20.我的鬼靈||9 21 27 25 33 2 2 2 2 2 19 0 20 90 0 0 0 0 71 0 0 0 0 0 9 21 27 25 33 1 0 0 80 20 7 ,鬼靈\n');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 1);
  await page.click('.pet-rename');
  await page.fill('.rename-field', '長'.repeat(80));
  await page.press('.rename-field', 'Enter');
  await page.waitForFunction(() => /名字太長：最多 \d+ 個字，這裡有 80 個字/.test(document.querySelector('#library-message').textContent));
  assert.equal(await page.locator('.rename-field').count(), 1);
  assert.equal(await page.evaluate(() => document.activeElement.className), 'rename-field');
  await page.press('.rename-field', 'Escape');
  assert.equal(await text(page, '.pet-name'), '我的鬼靈');
  await page.browserContext.close();
});

test('heat-map cells are readable (4.5:1), and the catch tool takes simplified names', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, '1鬼靈 86 119 36 40 34');
  const panel = await page.$eval('#results-panel', (n) => getComputedStyle(n).backgroundColor);
  const cells = await contrastIn(page, '#heatmap tbody td', panel);
  assert.ok(cells.some((c) => Number.parseFloat(c.text) >= 50), JSON.stringify(cells));
  for (const c of cells) assert.ok(c.ratio >= 4.5, `${c.text}: ${c.ratio.toFixed(2)}`);

  const outputs = [];
  for (const name of ['鬼靈', '鬼灵']) {
    await page.fill('#tool-catch [name="species"]', name);
    await page.fill('#tool-catch [name="level"]', '1');
    await page.click('#tool-catch button');
    await page.waitForFunction(() => !/計算中/.test(document.querySelector('#tool-catch .tool-output').textContent));
    outputs.push(await text(page, '#tool-catch .tool-output'));
  }
  assert.doesNotMatch(outputs[1], /無法|找不到/);
  assert.equal(outputs[1], outputs[0]);
  await page.browserContext.close();
});

test('貼上 puts the copied line in and calculates it; a browser that refuses says what to do', needsEngine, async () => {
  const context = await site.browser.newContext({ viewport: PHONE, locale: 'zh-TW', permissions: ['clipboard-read', 'clipboard-write'] });
  const page = await openPage(site, { context });
  await page.evaluate((t) => navigator.clipboard.writeText(`論壇的一行：\n${t}\n`), EXAMPLE);
  await page.evaluate(() => {
    window.__answersSeen = 0;
    document.addEventListener('zorvane:answers', () => { window.__answersSeen++; });
  });
  await page.click('#paste-button');
  await page.waitForFunction(() => window.__answersSeen > 0);
  assert.equal(await page.inputValue('#stats'), EXAMPLE);
  assert.ok((await answerRows(page)).length >= 1);
  await context.close();

  const refusing = await site.browser.newContext({ viewport: DESKTOP, locale: 'zh-TW' });
  await refusing.addInitScript(() => {
    navigator.clipboard.readText = () => Promise.reject(new DOMException('denied', 'NotAllowedError'));
  });
  const other = await openPage(site, { context: refusing });
  await other.click('#paste-button');
  await other.waitForFunction(() => /不讓網頁讀取剪貼簿/.test(document.querySelector('#form-message').textContent));
  assert.equal(await other.evaluate(() => document.activeElement.id), 'stats');
  await refusing.close();
});

test('where the browser lets the page read the clipboard, an empty 當前能力 takes the copied line on focus, once', needsEngine, async () => {
  const context = await site.browser.newContext({ viewport: PHONE, locale: 'zh-TW', permissions: ['clipboard-read', 'clipboard-write'] });
  const page = await openPage(site, { context });
  // The clipboard is shared with the test before, whose line may already have come in when the
  // page got the focus: emptied first. Then a line copied while the keyboard is elsewhere, and
  // the player taps 當前能力.
  const line = '40鬼靈 589 1288 174 206 137';
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await page.fill('#stats', '');
  await page.click('#level');
  await page.evaluate((t) => navigator.clipboard.writeText(`論壇的一行：\n${t}\n`), line);
  await page.click('#stats');
  await page.waitForFunction((t) => document.querySelector('#stats').value === t, line);
  // Selected: Enter calculates it, typing replaces it.
  assert.deepEqual(await page.$eval('#stats', (n) => [n.selectionStart, n.selectionEnd]), [0, line.length]);
  assert.match(await text(page, '#form-message'), /按 Enter 計算/);
  await calculate(page, line);
  assert.ok((await answerRows(page)).length >= 1);
  // The same copied line is not offered again after the player cleared the field.
  await page.fill('#stats', '');
  await page.click('#level');
  await page.click('#stats');
  await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
  assert.equal(await page.inputValue('#stats'), '');
  await context.close();
});
