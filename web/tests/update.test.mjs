// A new version of the site waits for the player: the open page keeps its own files (and
// engine) until they press 重新載入, then the page reloads on the new version.

import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';
import { site } from './harness.mjs';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

test('a new version is offered, and taken only when the player asks', async () => {
  const dir = await mkdtemp(join(tmpdir(), 'zorvane-site-'));
  await cp(site, dir, { recursive: true });
  const { server, url } = await startServer({ dir, port: 0 });
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'] });
  after(async () => {
    await browser.close();
    await new Promise((r) => server.close(r));
    await rm(dir, { recursive: true, force: true });
  });
  const page = await (await browser.newContext()).newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => Boolean(navigator.serviceWorker.controller));
  assert.equal(await page.locator('#update-banner').isHidden(), true);

  // The site changes on the server (a new build): the open page is told, nothing more.
  const sw = join(dir, 'sw.js');
  await writeFile(sw, (await readFile(sw, 'utf8')).replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
  // The server prefers the build's compressed copies: they would still hold the old version.
  await rm(`${sw}.br`, { force: true });
  await rm(`${sw}.gz`, { force: true });
  await page.evaluate(() => { window.__samePage = true; });
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForSelector('#update-banner:not([hidden])');
  assert.equal(await page.evaluate(() => window.__samePage), true);

  await Promise.all([page.waitForEvent('load'), page.click('#update-reload')]);
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await page.evaluate(() => window.__samePage), undefined);
  const caches = await page.evaluate(() => caches.keys());
  assert.ok(caches.some((k) => k.endsWith('-next')), caches.join(' '));
  assert.ok(!caches.some((k) => !k.endsWith('-next')), caches.join(' '));
});
