// Importing a mypet.ini never loses a pet: the page says what it will add, replace or skip,
// asks, and can put the library back as it was; a file with nothing to import changes
// nothing and says so; every count is true.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useSite, openPage, importLibrary, shot, text, PHONE, DESKTOP, needsEngine } from './harness.mjs';

const site = useSite();

const pet = (n, name) => `編號${n}=Lv  1|  86| 119|  36|  40|  34| -5|100|無種族 無屬性.${name}||11 21 26 30 33 0 0 0 0 0 1 0 20 1 0 0 0 0 0 0 0 0 0 0 -1 0 0 0 0 -1 0 0 0 0 0 ,寵物名字`;
const file = (...names) => ['[我的寵物庫]', ...names.map((name, i) => pet(i + 1, name)), ''].join('\n');

async function names(page) {
  return page.$$eval('#library-table .pet-name', (n) => n.map((x) => x.textContent));
}

async function waitNames(page, expected) {
  await page.waitForFunction((want) => JSON.stringify(Array.from(document.querySelectorAll('#library-table .pet-name'), (n) => n.textContent)) === want,
    JSON.stringify(expected));
}

test('an import over a library shows what it adds, skips and replaces, asks, and can be taken back', needsEngine, async () => {
  for (const [label, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const page = await openPage(site, { viewport });
    await importLibrary(page, file('甲', '乙'));
    await waitNames(page, ['甲', '乙']);

    // 乙 is already here, 丙 and 丁 are new; 甲 is not in the file (a replacement would take it).
    await page.setInputFiles('#library-import', { name: 'mypet.ini', mimeType: 'text/plain', buffer: Buffer.from(file('乙', '丙', '丁')) });
    await page.waitForSelector('#import-dialog[open]');
    await shot(page, `import-dialog-${label}`);
    await page.click('#import-cancel');
    await page.waitForFunction(() => !document.querySelector('#import-dialog').open);
    assert.match(await text(page, '#library-message'), /已取消匯入，寵物庫沒有改動/);
    assert.deepEqual(await names(page), ['甲', '乙']);

    const shown = await importLibrary(page, file('乙', '丙', '丁'), 'merge');
    assert.deepEqual(shown.add, ['丙', '丁']);
    assert.deepEqual(shown.skip, ['乙（已在寵物庫）']);
    assert.deepEqual(shown.replace, ['甲']);
    assert.match(shown.summary, /檔案裡有 3 隻寵物：加入寵物庫會新增 2 隻、略過 1 隻/);
    await waitNames(page, ['甲', '乙', '丙', '丁']);
    assert.match(await text(page, '#library-message'), /新增 2 隻，略過 1 隻/);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'library-restore');
    await page.click('#library-restore');
    await waitNames(page, ['甲', '乙']);
    assert.match(await text(page, '#library-message'), /已復原匯入前的寵物庫（2 隻）/);

    await importLibrary(page, file('乙', '丙'), 'replace');
    await waitNames(page, ['乙', '丙']);
    await page.click('#library-restore');
    await waitNames(page, ['甲', '乙']);
    // Restored for good: a reload shows the library as it was.
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await waitNames(page, ['甲', '乙']);
    assert.deepEqual(page.errors, []);
    await page.browserContext.close();
  }
});

test('a file with no library, or no custom species, changes nothing and says so', needsEngine, async () => {
  const page = await openPage(site);
  await importLibrary(page, file('甲'));
  await waitNames(page, ['甲']);
  for (const content of ['[設定]\ntopmost=0\n', Buffer.from([0, 1, 2, 0xff, 0xfe, 0x80, 0x90, 0x0a]), '[我的寵物庫]\n']) {
    await page.setInputFiles('#library-import', { name: 'mypet.ini', mimeType: 'text/plain', buffer: Buffer.from(content) });
    await page.waitForFunction(() => /寵物庫沒有改動/.test(document.querySelector('#library-message').textContent));
    assert.equal(await page.locator('#import-dialog[open]').count(), 0);
    assert.deepEqual(await names(page), ['甲']);
    await page.evaluate(() => { document.querySelector('#library-message').textContent = ''; });
  }

  const species = '[自製寵物]\r\n數量=1\r\n編號1=測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.\r\n';
  await page.setInputFiles('#species-import', { name: 'spetdata.ini', mimeType: 'text/plain', buffer: Buffer.from(species) });
  await page.waitForFunction(() => /已匯入自定義寵物 1 種/.test(document.querySelector('#library-message').textContent));
  await page.setInputFiles('#species-import', { name: 'spetdata.ini', mimeType: 'text/plain', buffer: Buffer.from([0, 1, 2, 3, 0xff, 0x80, 0x0a, 0x0d]) });
  await page.waitForFunction(() => /這個檔案裡沒有自定義寵物，自定義寵物沒有改動/.test(document.querySelector('#library-message').textContent));
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#species-export')]);
  assert.equal((await readFile(await download.path())).toString('utf8'), species);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('a file of 10,000 pets says how many were taken and how many not', needsEngine, async () => {
  const page = await openPage(site);
  await importLibrary(page, file('甲'));
  const big = file(...Array.from({ length: 10000 }, (_, i) => `寵${i + 1}`));
  const shown = await importLibrary(page, big, 'merge');
  assert.match(shown.summary, /檔案裡有 10000 隻寵物：加入寵物庫會新增 99 隻、略過 1 隻/);
  assert.match(shown.note, /另有 9900 隻超過 100 隻的上限/);
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 100);
  assert.match(await text(page, '#library-message'), /新增 99 隻，略過 9901 隻（已在寵物庫 0 隻、超過上限 9901 隻）/);
  await page.click('#library-restore');
  await waitNames(page, ['甲']);
  await importLibrary(page, big, 'replace');
  await page.waitForFunction(() => document.querySelectorAll('#library-table tbody tr').length === 100);
  assert.match(await text(page, '#library-message'), /已用檔案裡的 100 隻寵物取代寵物庫；另有 9900 隻超過上限/);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('without the engine, import and export say that they need it and change nothing', async () => {
  // The engine's files cannot be fetched: the page works on, but it reads and writes no file itself.
  const context = await site.browser.newContext({ viewport: DESKTOP, locale: 'zh-TW', acceptDownloads: true, serviceWorkers: 'block' });
  await context.route(/\/engine\//, (route) => route.abort('aborted'));
  const page = await openPage(site, { context, engine: false });
  const message = (pattern) => page.waitForFunction((p) => new RegExp(p).test(document.querySelector('#library-message').textContent), pattern.source);
  await page.setInputFiles('#library-import', { name: 'mypet.ini', mimeType: 'text/plain', buffer: Buffer.from(file('甲')) });
  await message(/^匯入寵物庫需要計算引擎.*寵物庫沒有改動。$/);
  assert.equal(await page.locator('#import-dialog[open]').count(), 0);
  assert.equal(await page.locator('#library-table tbody tr').count(), 0);
  await page.click('#library-export');
  await message(/^無法匯出：匯出寵物庫需要計算引擎/);
  await page.setInputFiles('#species-import', { name: 'spetdata.ini', mimeType: 'text/plain', buffer: Buffer.from('[自製寵物]\n數量=0\n') });
  await message(/^匯入自定義寵物需要計算引擎.*自定義寵物沒有改動。$/);
  await context.close();
});
