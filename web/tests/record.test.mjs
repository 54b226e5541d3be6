// A player is not sure which answer is right: they level the pet and look again.
// Two observations together leave only the answers that fit both.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useSite, openPage, calculate, answerRows, text, needsEngine } from './harness.mjs';

const site = useSite();

test('a recording run of two observations narrows the answers, and removing one widens them again', needsEngine, async () => {
  const page = await openPage(site);
  // 鬼靈 with drops 1 0 2 1 0 and bonus 3 1 2 4 0, all points on 魔, seen at level 20 and 40.
  await calculate(page, '20鬼靈 331 688 104 121 84');
  const alone = (await answerRows(page)).length;
  assert.ok(alone > 3, `level 20 alone has ${alone} answers`);
  await page.click('#record-add');
  await page.waitForFunction(() => document.querySelectorAll('#record-list li').length === 1);

  await page.fill('#stats', '40鬼靈 589 1288 174 206 137');
  await page.click('#record-add');
  await page.waitForFunction(() => document.querySelectorAll('#record-list li').length === 2);
  await page.waitForFunction(() => /2 次觀察/.test(document.querySelector('#record-summary').textContent));
  const both = await answerRows(page);
  assert.ok(both.length >= 1 && both.length < alone, `both observations: ${both.length} of ${alone}`);
  assert.ok(both.some((r) => r.slice(1, 7).join(' ') === '1 0 2 1 0 31240'), JSON.stringify(both));
  assert.match(await text(page, '#record-list'), /20鬼靈 331 688 104 121 84/);

  await page.click('#record-list li:nth-child(2) .record-remove');
  await page.waitForFunction(() => document.querySelectorAll('#record-list li').length === 1);
  await page.waitForFunction((n) => document.querySelectorAll('#answers tbody tr').length === n, alone);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});
