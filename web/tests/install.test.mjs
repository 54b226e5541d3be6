// The page as an app: Chrome finds it installable (manifest, icons, offline worker), an
// installed page opens offline, and a first visit is small: the WebAssembly file is fetched
// once and every text file comes precompressed.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { useSite, report, PHONE, CHROMIUM, needsEngine } from './harness.mjs';

const site = useSite();

/** One GET of the test server with these request headers: status, headers and body length. */
function get(url, headers) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (res) => {
      let length = 0;
      res.on('data', (chunk) => { length += chunk.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, length }));
    }).on('error', reject).end();
  });
}

test('a first visit downloads the WebAssembly once, compressed, and the page is installable and opens offline', needsEngine, async () => {
  // A profile of its own on disk: Chrome does not offer to install from a private window.
  const profile = await mkdtemp(join(tmpdir(), 'zorvane-install-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'], viewport: PHONE, locale: 'zh-TW',
  });
  const opened = context.pages()[0] || await context.newPage();
  const errors = [];
  opened.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(opened);
  await cdp.send('Network.enable');
  // Every request of the page and its workers as the browser reports it: body as sent
  // (compressed) plus headers; one served from a cache counts 0.
  const sizes = [];
  context.on('requestfinished', (r) => sizes.push(r.sizes().then((s) => Math.max(0, s.responseBodySize) + Math.max(0, s.responseHeadersSize)).catch(() => 0)));
  const bytesBefore = site.bytesSent();
  const asked = site.requests.length;
  await opened.goto(site.url);
  await opened.waitForSelector('html[data-ready="true"]', { timeout: 15000 });
  const readyMs = Math.round(await opened.evaluate(() => performance.getEntriesByName('zorvane-ready')[0].startTime));
  await opened.evaluate(() => navigator.serviceWorker.ready);
  // The offline copy is complete once the worker is active; wait until it holds the engine.
  await opened.waitForFunction(async () => {
    const names = await caches.keys();
    for (const name of names) if (await (await caches.open(name)).match('engine/zorvane-core.wasm')) return true;
    return false;
  });
  const onWire = site.bytesSent() - bytesBefore;
  const encoded = (await Promise.all(sizes)).reduce((a, b) => a + b, 0);
  const paths = site.requests.slice(asked);
  const wasm = paths.filter((p) => p.endsWith('zorvane-core.wasm'));
  report('first visit, bytes sent by the server (page, worker and offline copy)', onWire);
  report('first visit, encoded bytes of the network events (page and workers)', encoded);
  report('first visit, page ready for input (ms)', readyMs);
  assert.equal(wasm.length, 1, `the WebAssembly file asked for ${wasm.length} times: ${paths.join(' ')}`);
  assert.ok(onWire <= 1300000, `first visit ${onWire} bytes`);

  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await opened.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  for (const size of ['192x192', '512x512']) {
    for (const purpose of ['any', 'maskable']) assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose === purpose), `${size} ${purpose}`);
  }
  const iconSizes = await opened.evaluate(async (icons) => Promise.all(icons.map(async (i) => {
    const bitmap = await createImageBitmap(await (await fetch(i.src)).blob());
    return `${bitmap.width}x${bitmap.height}`;
  })), manifest.icons);
  assert.deepEqual(iconSizes, manifest.icons.map((i) => i.sizes));

  // Installed, then opened without a network: the start address comes from the offline copy.
  await context.setOffline(true);
  const offline = await context.newPage();
  await offline.goto(new URL(manifest.start_url, site.url).href);
  await offline.waitForSelector('html[data-ready="true"]', { timeout: 15000 });
  // The engine too comes from the offline copy (the page takes input before it is in).
  await offline.waitForFunction(() => /引擎已就緒/.test(document.querySelector('#engine-status').textContent), null, { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
  await rm(profile, { recursive: true, force: true });
});

test('the server sends the precompressed copies with Content-Encoding and Vary', needsEngine, async () => {
  for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['', undefined]]) {
    const r = await get(`${site.url}engine/zorvane-core.wasm`, accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], encoding, accept);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.equal(Number(r.headers['content-length']), r.length);
    if (encoding === 'br') assert.ok(r.length < 1000000, `brotli copy ${r.length} bytes`);
    const again = await get(`${site.url}engine/zorvane-core.wasm`, { 'Accept-Encoding': accept, 'If-None-Match': r.headers.etag });
    assert.equal(again.status, 304);
  }
  const html = await get(site.url, { 'Accept-Encoding': 'br' });
  assert.equal(html.headers['content-encoding'], 'br');
  assert.equal(html.headers['content-type'], 'text/html; charset=utf-8');
});
