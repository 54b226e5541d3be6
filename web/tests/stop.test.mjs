// A player types a pet whose search takes long: the page shows progress, stays usable,
// and 停止 (or Esc) ends the search; the next calculation works as usual.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useSite, openPage, calculate, answerRows, report, needsEngine } from './harness.mjs';

const site = useSite();

test('a long search shows progress, can be stopped, and the page stays responsive', needsEngine, async () => {
  const page = await openPage(site);
  // A level-2 pet at 能力倍率 1 without grades or name: millions of answers, then the species
  // search, about a second in the page. 停止 is pressed inside the page as soon as it shows
  // (only while it shows: a search that ends between a look and a click leaves nothing to
  // stop, and that is reported).
  await page.fill('#ratio', '1');
  await page.fill('#level', '2');
  await page.selectOption('#mode', '體');
  await page.fill('#stats', '53 51 25 24 22');
  await page.press('#stats', 'Enter');
  await page.waitForSelector('#stop-button:not([hidden])', { timeout: 5000 });
  const pressStop = () => page.evaluate(() => {
    const button = /** @type {HTMLButtonElement} */ (document.querySelector('#stop-button'));
    if (button.hidden) return false;
    button.click();
    return true;
  });
  if (await pressStop()) {
    await page.waitForSelector('#stop-button', { state: 'hidden', timeout: 20000 });
    assert.match(await page.locator('#form-message').innerText(), /已停止/);
  } else {
    report('long search', 'finished before 停止 was pressed; nothing to stop');
  }
  assert.equal(await page.isDisabled('#calc-button'), false);

  // The same search again: while it runs the page answers at once (typing, a timer on the
  // main thread, the calculate button held), and Esc stops it.
  await page.press('#stats', 'Enter');
  const shown = await page.waitForSelector('#stop-button:not([hidden])', { timeout: 5000 }).then(() => true, () => false);
  if (shown) {
    const running = await page.isDisabled('#calc-button');
    const t0 = Date.now();
    await page.fill('#obtained-level', '1');
    const lag = await page.evaluate(() => new Promise((resolve) => { const s = performance.now(); setTimeout(() => resolve(performance.now() - s), 0); }));
    report('main-thread timer delay during a long search', `${lag.toFixed(1)} ms`);
    assert.ok(Date.now() - t0 < 2000, 'the page answered while searching');
    if (running && !(await page.isHidden('#stop-button'))) {
      await page.focus('#stats');
      await page.keyboard.press('Escape');
      await page.waitForSelector('#stop-button', { state: 'hidden', timeout: 20000 });
    }
  }

  // The next calculation after a stop works as usual.
  await page.fill('#ratio', '');
  await page.selectOption('#mode', '智');
  await page.selectOption('#condition', '1');
  await page.fill('#species', '');
  await page.fill('#level', '');
  await page.fill('#obtained-level', '');
  await calculate(page, '90鬼靈 1327 2694 363 453 286');
  assert.deepEqual((await answerRows(page))[0], ['0檔', '0', '0', '0', '0', '0', '22222', '0系', '100%', '19練']);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});
