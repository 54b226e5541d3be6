#!/usr/bin/env node
// Builds the static site into build-web/site/: the page's own files, the 繁→简
// converter from npm, the engine built into build-web/engine/, and the offline
// service worker with this build's file list.
//   node web/build.mjs [--out build-web/site] [--engine build-web] [--no-engine]
// The engine is the API module and worker in web/engine/ plus what the WebAssembly build
// (scripts/build-web) wrote into build-web/. --no-engine leaves it out (the page then says the engine
// could not load).

import { cp, mkdir, readdir, readFile, rm, writeFile, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { brotliCompressSync, gzipSync, constants as zlib } from 'node:zlib';
import { join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 && args[i + 1] ? args[i + 1] : def; };
const out = opt('--out', join(here, '..', 'build-web', 'site'));
const engineDir = opt('--engine', join(here, '..', 'build-web'));
const noEngine = args.includes('--no-engine');

async function exists(p) { return Boolean(await stat(p).catch(() => null)); }

async function files(dir) {
  const list = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const p = join(dir, entry.name);
    if (entry.isDirectory()) list.push(...await files(p));
    else list.push(p);
  }
  return list;
}

await rm(out, { recursive: true, force: true });
await mkdir(out, { recursive: true });
for (const item of ['index.html', 'manifest.webmanifest', 'css', 'js']) await cp(join(here, item), join(out, item), { recursive: true });
await mkdir(join(out, 'vendor'), { recursive: true });
await cp(join(here, 'node_modules', 'opencc-js', 'dist', 'esm', 't2cn.js'), join(out, 'vendor', 'opencc-t2cn.js'));
await cp(join(here, 'node_modules', 'opencc-js', 'LICENSE'), join(out, 'vendor', 'opencc-js.LICENSE.txt'));
// The app icons (drawn by web/icons/make-icons.mjs, committed as PNG).
await mkdir(join(out, 'icons'), { recursive: true });
for (const f of await readdir(join(here, 'icons'))) if (f.endsWith('.png')) await cp(join(here, 'icons', f), join(out, 'icons', f));

await mkdir(join(out, 'engine'), { recursive: true });
if (!noEngine) {
  const sources = join(here, 'engine');
  if (await exists(sources)) {
    for (const f of await readdir(sources)) if (/\.(m?js|wasm|data|json)$/.test(f)) await cp(join(sources, f), join(out, 'engine', f));
  }
  // The WebAssembly build's output: zorvane-core.wasm and its loader beside the site.
  if (await exists(engineDir)) {
    for (const entry of await readdir(engineDir, { withFileTypes: true })) {
      if (entry.isFile() && /\.(m?js|wasm|data)$/.test(entry.name)) await cp(join(engineDir, entry.name), join(out, 'engine', entry.name));
    }
  }
  if (!(await exists(join(out, 'engine', 'engine.js')))) {
    console.error(`web build: no engine (engine.js) in web/engine/ or ${engineDir}; build it first (scripts/build-web)`);
    process.exit(1);
  }
}

// Every module of the page is asked for at once instead of one import level at a time.
const modules = (await files(join(out, 'js'))).map((f) => relative(out, f).split(sep).join('/'))
  .filter((f) => f.endsWith('.js') && !f.endsWith('engine-worker.js') && f !== 'js/main.js').sort();
const html = await readFile(join(out, 'index.html'), 'utf8');
await writeFile(join(out, 'index.html'), html.replace('<script type="module" src="js/main.js"></script>',
  ['<script type="module" src="js/main.js"></script>', ...[...modules, ...(noEngine ? [] : ['engine/engine.js'])]
    .map((m) => `<link rel="modulepreload" href="${m}">`)].join('\n')));

const list = (await files(out)).map((f) => relative(out, f).split(sep).join('/')).sort();
const hash = createHash('sha256');
for (const f of list) hash.update(f).update(await readFile(join(out, f)));
const version = hash.digest('hex').slice(0, 12);
const sw = (await readFile(join(here, 'sw.js'), 'utf8'))
  .replace('__VERSION__', version)
  .replace('__FILES__', JSON.stringify(['./', ...list]));
await writeFile(join(out, 'sw.js'), sw);

// Precompressed copies beside each text and WebAssembly file (file.br, file.gz), which
// web/serve.mjs (or any static host set up for it) sends with Content-Encoding; a copy that
// would not be smaller is not written.
const COMPRESSIBLE = /\.(html|css|m?js|json|webmanifest|wasm|svg|txt|data)$/;
let plain = 0;
let packed = 0;
for (const rel of [...list, 'sw.js']) {
  if (!COMPRESSIBLE.test(rel)) continue;
  const body = await readFile(join(out, rel));
  plain += body.length;
  if (body.length < 512) { packed += body.length; continue; }
  const br = brotliCompressSync(body, { params: {
    [zlib.BROTLI_PARAM_QUALITY]: 11,
    [zlib.BROTLI_PARAM_LGWIN]: 24,
    [zlib.BROTLI_PARAM_MODE]: rel.endsWith('.wasm') ? zlib.BROTLI_MODE_GENERIC : zlib.BROTLI_MODE_TEXT,
    [zlib.BROTLI_PARAM_SIZE_HINT]: body.length,
  } });
  const gz = gzipSync(body, { level: 9 });
  if (br.length < body.length) await writeFile(join(out, `${rel}.br`), br);
  if (gz.length < body.length) await writeFile(join(out, `${rel}.gz`), gz);
  packed += Math.min(br.length, body.length);
}
console.log(`web build: ${list.length + 1} files in ${out} (version ${version}${noEngine ? ', no engine' : ''}); `
  + `text and WebAssembly ${plain} bytes, ${packed} with brotli`);
