// The page's engine in Chromium against the native engine, per family of pets: the same
// requests through the native core (bench/slowinputs' zorvane_calctime, timed in one process) and through the engine module the page
// uses (web/engine/engine.js: the WebAssembly core in a worker), in Debian's chromium.
// Prints milliseconds per pet and the ratio.
//   node bench/web/chromium.mjs [pets per family]   (after scripts/test-web built build-web/site;
//   ROUNDS=… rounds per family, the fastest of each side counts (default 5); FRESH=1 a new
//   calculator for every request;
//   CALCTIME=… for another native build)
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../web/serve.mjs';

const require = createRequire(import.meta.url);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.join(here, '..', '..');
// playwright-core comes with the page's packages (web/package-lock.json).
const { chromium } = createRequire(path.join(repo, 'web', 'package.json'))('playwright-core');
const { loadCore } = require('../../tests/web/corepath');
const { requestsByFamily } = require('./families');
const calctime = process.env.CALCTIME || path.join(repo, 'build', 'bench', 'zorvane_calctime');
const site = process.env.ZORVANE_WEB_SITE || path.join(repo, 'build-web', 'site');
const perFamily = Number(process.argv[2] || 20);
const rounds = Number(process.env.ROUNDS || 5);

const core = await loadCore();
// As the page calls the engine: one calculator kept from request to request (every request
// stands alone all the same). FRESH=1: a new calculator for each request, as the parity set
// asks, which the page never does.
const fresh = Boolean(process.env.FRESH);
const byFamily = new Map([...requestsByFamily(core, perFamily)].map(([family, list]) =>
  [family, fresh ? list : list.map((r) => Object.fromEntries(Object.entries(r).filter(([key]) => key !== 'newSession')))]));

const { server, url } = await startServer({ dir: site, port: 0 });
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  const page = await browser.newPage();
  await page.goto(url);
  await page.evaluate(async () => {
    const mod = await import('./engine/engine.js');
    // @ts-ignore: a handle for the measurements below
    window.benchEngine = await mod.createEngine({});
    await window.benchEngine.version();
  });
  // Every family once untimed: the first calls load the species tables and let the browser
  // compile the hot functions with its optimising tier, which a player's first answer pays once.
  const warm = [...byFamily.values()].flat();
  const cold = await page.evaluate(async (list) => {
    const t0 = performance.now();
    // @ts-ignore
    await window.benchEngine.calculate(list[0]);
    const first = performance.now() - t0;
    // @ts-ignore
    for (const r of list.slice(1)) await window.benchEngine.calculate(r);
    return first;
  }, warm);
  console.log(`first calculation after loading: ${cold.toFixed(0)} ms`);
  console.log('family            pets  native ms/pet  chromium ms/pet  ratio');
  let nativeAll = 0;
  let browserAll = 0;
  for (const [family, requests] of byFamily) {
    const lines = requests.map((r) => JSON.stringify(r));
    // Native: wall-clock time inside one process, after the same requests once untimed, as in
    // the browser (both measured the same way when other work shares the machine).
    const nativeOnce = () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-bench-'));
      const out = execFileSync(calctime, ['--data-dir', dir, '--wall'], { input: [...lines, ...lines].join('\n') + '\n', maxBuffer: 1 << 30 });
      fs.rmSync(dir, { recursive: true, force: true });
      const times = out.toString().trim().split('\n').slice(lines.length).map((l) => Number(l.split('\t')[0]));
      return times.reduce((a, b) => a + b, 0) / lines.length;
    };
    const browserOnce = () => page.evaluate(async (list) => {
      const start = performance.now();
      // @ts-ignore
      for (const r of list) await window.benchEngine.calculate(r);
      return (performance.now() - start) / list.length;
    }, requests);
    // The two take turns, and each keeps its fastest round: on a shared machine other work
    // only ever adds time, so the fastest round is the one least disturbed.
    let native = Infinity;
    let inBrowser = Infinity;
    for (let round = 0; round < rounds; round++) {
      native = Math.min(native, nativeOnce());
      inBrowser = Math.min(inBrowser, await browserOnce());
    }
    nativeAll += native * lines.length;
    browserAll += inBrowser * lines.length;
    console.log(`${family.padEnd(16)} ${String(lines.length).padStart(5)} ${native.toFixed(2).padStart(14)} ${inBrowser.toFixed(2).padStart(16)} ${(inBrowser / native).toFixed(1).padStart(6)}`);
  }
  console.log(`all families: chromium / native = ${(browserAll / nativeAll).toFixed(2)}`);
} finally {
  await browser.close();
  server.close();
}
