// The web engine against the native command line, per family of pets: the same
// requests through `zorvane-cli calc --batch` (one process per family) and through the
// WebAssembly core under node. Prints milliseconds per pet and the ratio.
//   node bench/web/bench.js [pets per family]   (CLI=… WEB_BUILD=… as for tests/web)
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { loadCore } = require('../../tests/web/corepath');
const { requestsByFamily } = require('./families');

const cli = process.env.CLI || path.join(__dirname, '..', '..', 'build', 'zorvane-cli');
const perFamily = Number(process.argv[2] || 20);

(async () => {
  const core = await loadCore();
  const byFamily = requestsByFamily(core, perFamily);
  console.log('family            pets  native ms/pet  wasm ms/pet  ratio');
  for (const [family, requests] of byFamily) {
    const lines = requests.map((r) => JSON.stringify(r));
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-bench-'));
    const t0 = process.hrtime.bigint();
    execFileSync(cli, ['calc', '--batch', '--data-dir', dir], { input: lines.join('\n') + '\n', maxBuffer: 1 << 30 });
    const native = Number(process.hrtime.bigint() - t0) / 1e6 / lines.length;
    fs.rmSync(dir, { recursive: true, force: true });
    const t1 = process.hrtime.bigint();
    for (const l of lines) core.calculateJson(l);
    const wasm = Number(process.hrtime.bigint() - t1) / 1e6 / lines.length;
    console.log(`${family.padEnd(16)} ${String(lines.length).padStart(5)} ${native.toFixed(2).padStart(14)} ${wasm.toFixed(2).padStart(12)} ${(wasm / native).toFixed(1).padStart(6)}`);
  }
})();
