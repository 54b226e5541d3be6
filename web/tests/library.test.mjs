// A player simulates an answer, keeps the pet in the browser's library, and moves the
// library between the web page and the desktop program as a mypet.ini file.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useSite, openPage, calculate, shot, importLibrary, PHONE, DESKTOP, needsEngine } from './harness.mjs';

const site = useSite();

// A desktop mypet.ini: other sections around the library, an entry with notes, a
// custom-named pet, and 精神 below zero, exactly as the desktop program writes them.
const DESKTOP_FILE = [
  '[設定]',
  'topmost=0',
  '[我的寵物庫]',
  '編號1=Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.改造綠色口臭鬼||16 44 22 27 11 2 2 2 2 2 1 0 20 12 11 0 0 0 0 0 0 0 0 0 22 26 17 19 16 3 20 80 0 0 8 ,改造綠色口臭鬼##abc#',
  '編號2=Lv 90|1327|2694| 363| 453| 286|255| 69|不死系 火80風20.我的鬼靈||9 21 27 25 33 2 2 2 2 2 19 0 20 90 0 0 0 0 71 0 0 0 0 0 9 21 27 25 33 1 0 0 80 20 7 ,鬼靈',
  '編號3=Lv  1|  86| 119|  36|  40|  34| -5|100|無種族 無屬性.無寵物名字||11 21 26 30 33 0 0 0 0 0 1 0 20 1 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 -1 0 0 0 0 0 ,寵物名字',
  '[稱號]',
  '寵物庫=1',
  '',
].join('\n');

async function importFile(page, selector, name, content) {
  await page.setInputFiles(selector, { name, mimeType: 'text/plain', buffer: Buffer.from(content) });
}

async function exportFile(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return readFile(await download.path());
}

async function libraryNames(page) {
  return page.$$eval('#library-table tbody tr td:nth-child(2)', (cells) => cells.map((c) => c.textContent));
}

test('a desktop mypet.ini imported and exported again comes back byte for byte', async () => {
  const page = await openPage(site);
  await importLibrary(page, DESKTOP_FILE);
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 3);
  const names = await libraryNames(page);
  assert.match(names[0], /^改造綠色口臭鬼Lv 12　昆蟲系 地20水80生命 713 魔力 412/);
  assert.match(names[1], /^我的鬼靈/);
  const exported = await exportFile(page, '#library-export');
  assert.equal(exported.toString('utf8'), DESKTOP_FILE);
  assert.ok(exported.equals(Buffer.from(DESKTOP_FILE)));

  // Filters: 昆蟲 shows the first pet only, 火 the second only.
  await page.selectOption('#filter-race', '3');
  assert.equal((await libraryNames(page)).length, 1);
  await page.selectOption('#filter-race', '');
  await page.selectOption('#filter-element', '2');
  assert.match((await libraryNames(page)).join(), /我的鬼靈/);
  assert.equal((await libraryNames(page)).length, 1);
  await page.selectOption('#filter-element', '');

  // Rename keeps the numbers; delete then undo brings the pet back where it was.
  await page.locator('#library-table tbody tr').nth(1).locator('.pet-rename').click();
  await page.fill('.rename-field', '小鬼');
  await page.press('.rename-field', 'Enter');
  await page.waitForFunction(() => document.querySelector('#library-table tbody tr:nth-child(2) .pet-name')?.textContent === '小鬼');
  await page.locator('#library-table tbody tr').nth(0).locator('.pet-delete').click();
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 2);
  await page.click('#library-undo');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 3);
  const after = (await exportFile(page, '#library-export')).toString('utf8');
  assert.equal(after, DESKTOP_FILE.replace('不死系 火80風20.我的鬼靈||', '不死系 火80風20.小鬼||'));

  // A file with markup for names shows it as text and runs nothing.
  const evil = '[我的寵物庫]\n編號1=Lv  1|  86| 119|  36|  40|  34| 10|100|無種族 無屬性.<img src=x onerror="window.__pwned=1"><script>window.__pwned=2</script>||1 2 3 ,<b>x</b>\n';
  await importLibrary(page, evil);
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 1);
  assert.match((await libraryNames(page))[0], /^<img src=x onerror="window.__pwned=1"><script>/);
  assert.equal(await page.locator('#library-table img, #library-table script, #library-table b').count(), 0);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('an answer opened in the simulation grows by level and is kept in the library after a reload', needsEngine, async () => {
  for (const [label, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const page = await openPage(site, { viewport });
    await calculate(page, '90鬼靈 1327 2694 363 453 286');
    await page.click('#answers tbody tr:first-child .sim-open');
    await page.waitForFunction(() => document.querySelectorAll('#sim-table tbody tr').length >= 1);
    const rowsBefore = await page.locator('#sim-table tbody tr').count();
    const first = await page.$$eval('#sim-table tbody tr:first-child td', (td) => td.map((c) => c.textContent));
    assert.equal(first[0], '90');
    assert.deepEqual(first.slice(1, 6), ['1327', '2694', '363', '453', '286']);
    await page.click('#sim-panel [data-levels="1"]');
    await page.waitForFunction((n) => document.querySelectorAll('#sim-table tbody tr').length === n + 1, rowsBefore);
    const grown = await page.$$eval('#sim-table tbody tr:last-child td', (td) => td.map((c) => Number(c.textContent)));
    assert.equal(grown[0], 91);
    assert.ok(grown[1] > 1327, `生命 grows: ${grown[1]}`);
    await shot(page, `simulation-${label}`, '#sim-panel');

    await page.click('#sim-save');
    await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 1);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 1);
    assert.match((await libraryNames(page))[0], /鬼靈/);
    assert.equal(await page.isHidden('#library-empty'), true);
    await importLibrary(page, DESKTOP_FILE);
    await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 3);
    await shot(page, `library-${label}`, '#library-panel');
    assert.deepEqual(page.errors, []);
    await page.browserContext.close();
  }
});

test('after the first visit the page opens offline, with the library still there', async () => {
  const page = await openPage(site);
  await importLibrary(page, DESKTOP_FILE);
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 3);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.browserContext.setOffline(true);
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 3);
  assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('custom species imported from a spetdata.ini are suggested and calculated with, and exported as they came', needsEngine, async () => {
  const page = await openPage(site);
  const file = '[自製寵物]\r\n數量=1\r\n編號1=測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.\r\n';
  await importFile(page, '#species-import', 'spetdata.ini', file);
  await page.waitForFunction(() => /已匯入自定義寵物 1 種/.test(document.querySelector('#library-message').textContent));
  await page.fill('#species', '測試獸');
  await page.waitForFunction(() => /測試獸/.test(document.querySelector('#species-list')?.textContent || ''));
  await calculate(page, '1190 871 211 222 156 109 159', { level: '40', mode: '體' });
  assert.ok((await page.locator('#answers tbody tr').count()) > 0);
  assert.equal((await exportFile(page, '#species-export')).toString('utf8'), file);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});
