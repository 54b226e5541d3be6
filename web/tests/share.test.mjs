// A player sends a share link; the friend who opens it sees the same calculation.
// A link crafted to run code runs nothing: every field is read as plain text.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useSite, openPage, answerRows, text, needsEngine } from './harness.mjs';

const site = useSite();

test('a share link reproduces the calculation when opened', needsEngine, async () => {
  const page = await openPage(site);
  await page.fill('#species', '鬼靈');
  await page.fill('#stats', '90血1327魔2694攻363防453敏286');
  await page.click('#share-button');
  const link = await page.inputValue('#share-link');
  assert.ok(link.startsWith(site.url), link);
  assert.match(link, /#calc\?/);
  await page.browserContext.close();

  const friend = await openPage(site, { hash: link.slice(site.url.length) });
  await friend.waitForSelector('#answers tbody tr');
  assert.deepEqual(await answerRows(friend), [['0檔', '0', '0', '0', '0', '0', '22222', '0系', '100%', '19練']]);
  assert.equal(await friend.inputValue('#stats'), '90血1327魔2694攻363防453敏286');
  assert.equal(await friend.inputValue('#species'), '鬼靈');
  assert.match(await text(friend, '#verdict'), /^列出 1 個解/);
  await friend.browserContext.close();
});

test('a crafted share link with markup in every field runs nothing and shows the text as typed', async () => {
  const evil = [
    '<script>window.__pwned=1</script>',
    '<img src=x onerror="window.__pwned=2">',
    '"><svg onload=window.__pwned=3>',
    'javascript:window.__pwned=4',
  ];
  const fields = ['stats', 'species', 'level', 'obtainedLevel', 'ratio', 'condition', 'mode', 'grades', 'specified',
    'mixedKinds', 'mixedLow', 'mixedHigh', 'remaining', 'obtainedStats', 'dropRange', 'randomRange', 'unknownField'];
  for (const payload of evil) {
    const params = new URLSearchParams();
    for (const f of fields) params.set(f, payload);
    const page = await openPage(site, { hash: `#calc?${params}` });
    page.on('dialog', (d) => { page.errors.push(`dialog: ${d.message()}`); d.dismiss(); });
    // The calculation runs on the text and ends with a readable message, not a crash.
    await page.waitForFunction(() => document.querySelector('#calc-button') && !document.querySelector('#calc-button').disabled);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
    assert.equal(await page.locator('#results-panel img, #results-panel svg, #results-panel script, body script:not([src])').count(), 0);
    assert.equal(await page.inputValue('#stats'), payload);
    assert.equal(await page.inputValue('#mode'), '智');
    assert.equal(await page.inputValue('#condition'), '1');
    assert.deepEqual(page.errors.filter((e) => !/Content Security Policy/.test(e)), []);
    await page.browserContext.close();
  }
});
