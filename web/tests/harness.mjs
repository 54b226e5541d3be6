// Shared steps of the browser tests: serve the built site on 127.0.0.1 (a free port),
// drive Debian's Chromium through playwright-core, and act like a player.

import { after, before } from 'node:test';
import { mkdir, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
export const repo = join(here, '..', '..');
export const site = process.env.ZORVANE_WEB_SITE || join(repo, 'build-web', 'site');
export const screenshots = join(repo, 'build-web', 'screenshots');
export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

/** Built with --no-engine: the tests that calculate are skipped, the others run. */
export const noEngine = Boolean(process.env.ZORVANE_WEB_NO_ENGINE);
export const needsEngine = { skip: noEngine ? 'the site was built without the engine' : false };

export const PHONE = { width: 390, height: 844 };
export const DESKTOP = { width: 1280, height: 800 };

/** Starts the server and the browser for one test file; returns a handle filled before the tests run. */
export function useSite() {
  const ctx = { url: '', browser: null, server: null, bytesSent: () => 0, requests: [] };
  before(async () => {
    if (!(await stat(join(site, 'index.html')).catch(() => null))) {
      throw new Error(`no built site in ${site}: run "node web/build.mjs" first`);
    }
    const { server, url, bytesSent, requests } = await startServer({ dir: site, port: 0 });
    ctx.server = server;
    ctx.url = url;
    ctx.bytesSent = bytesSent;
    ctx.requests = requests;
    ctx.browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu'] });
  });
  after(async () => {
    if (ctx.browser) await ctx.browser.close();
    if (ctx.server) await new Promise((r) => ctx.server.close(r));
  });
  return ctx;
}

/**
 * A fresh browser profile with the page open and ready; page errors are collected. The page
 * takes input before its engine has loaded; unless engine is false, this also waits for the
 * engine, so that the figures of a calculation measure the calculation alone.
 */
export async function openPage(ctx, { viewport = DESKTOP, hash = '', context = null, engine = !noEngine } = {}) {
  const browserContext = context || (await ctx.browser.newContext({ viewport, locale: 'zh-TW', acceptDownloads: true }));
  const page = await browserContext.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    if (noEngine && /\/engine\//.test(m.location().url || '')) return;
    page.errors.push(m.text());
  });
  page.on('requestfailed', (r) => {
    if (noEngine && /\/engine\//.test(r.url())) return;
    if ((r.failure() || {}).errorText === 'net::ERR_ABORTED') return; // a request the page called off
    page.errors.push(`request failed: ${r.url()}`);
  });
  await page.goto(ctx.url + hash);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 15000 });
  // From the start of navigation to the page ready for input, as the page marks it.
  page.readyMs = Math.round(await page.evaluate(() => performance.getEntriesByName('zorvane-ready')[0].startTime));
  if (engine) page.engineMs = await engineLoaded(page);
  page.browserContext = browserContext;
  return page;
}

/** Types a line into 當前能力 and presses Enter; resolves when the answers are on screen. */
export async function calculate(page, line, fields = {}) {
  for (const [id, value] of Object.entries(fields)) {
    const node = page.locator(`#${id}`);
    if ((await node.evaluate((n) => n.tagName)) === 'SELECT') await node.selectOption(value);
    else await node.fill(value);
  }
  await page.fill('#stats', line);
  const before = await page.evaluate(() => window.__answersSeen || 0);
  await page.evaluate(() => {
    window.__answersSeen = window.__answersSeen || 0;
    if (!window.__answersHooked) {
      window.__answersHooked = true;
      document.addEventListener('zorvane:answers', (e) => { window.__answersSeen++; window.__lastAnswerMs = e.detail.ms; });
    }
  });
  await page.press('#stats', 'Enter');
  await page.waitForFunction((n) => (window.__answersSeen || 0) > n, before, { timeout: 60000 });
  return page.evaluate(() => window.__lastAnswerMs);
}

/** Waits for the page's engine to answer; resolves with its time from the start of navigation. */
export async function engineLoaded(page) {
  await page.waitForFunction(() => performance.getEntriesByName('zorvane-engine-answers').length > 0, null, { timeout: 30000 });
  return Math.round(await page.evaluate(() => performance.getEntriesByName('zorvane-engine-answers')[0].startTime));
}

export async function text(page, selector) {
  return (await page.locator(selector).innerText()).trim();
}

export async function answerRows(page) {
  // Each cell's own text (the 最可能 mark beside the best answer's probability left out).
  return page.$$eval('#answers tbody tr', (rows) => rows.map((r) => Array.from(r.cells).slice(0, -1)
    .map((c) => Array.from(c.childNodes).filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('').trim())));
}

/** Saves a screenshot of the viewport, scrolled so that the element selected comes first. */
export async function shot(page, name, selector = null) {
  await mkdir(screenshots, { recursive: true });
  if (selector) await page.locator(selector).evaluate((n) => n.scrollIntoView({ block: 'start' }));
  else await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: join(screenshots, `${name}.png`), fullPage: false });
}

/** Figures measured along the way (not asserted), printed at the end of the run. */
export function report(label, value) {
  console.log(`# figure: ${label}: ${value}`);
}

/**
 * Imports a mypet.ini through the page's file picker and answers its dialog: 'replace'
 * (取代整個寵物庫), 'merge' (加入寵物庫) or 'cancel'. Resolves with the dialog's texts.
 */
export async function importLibrary(page, content, choice = 'replace') {
  await page.setInputFiles('#library-import', { name: 'mypet.ini', mimeType: 'text/plain', buffer: Buffer.from(content) });
  await page.waitForSelector('#import-dialog[open]');
  const shown = await page.evaluate(() => ({
    summary: document.querySelector('#import-summary').textContent,
    add: Array.from(document.querySelectorAll('#import-add li'), (li) => li.textContent),
    replace: Array.from(document.querySelectorAll('#import-replace li'), (li) => li.textContent),
    skip: Array.from(document.querySelectorAll('#import-skip li'), (li) => li.textContent),
    note: document.querySelector('#import-note').textContent,
  }));
  const button = { replace: '#import-replace-all', merge: '#import-merge', cancel: '#import-cancel' }[choice];
  await page.click(button);
  await page.waitForFunction(() => !document.querySelector('#import-dialog').open);
  return shown;
}
