// The web engine answers byte for byte as the command line: the same requests go
// through `zorvane-cli calc --batch` and through the WebAssembly core under node.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { loadCore } = require('./corepath');
const { pets } = require('./pets');

const cli = process.env.CLI || path.join(__dirname, '..', '..', 'build', 'zorvane-cli');
const scale = Number(process.env.PARITY_SCALE || 1);

// The calculations of the command line's own tests (tests/cli), as requests.
const CLI_CASES = [
  { stats: '90血1327魔2694攻363防453敏286', level: '90', grades: '9 21 27 25 33', species: '鬼靈' },
  { stats: '９０血１３２７魔２６９４攻３６３防４５３敏２８６', species: '鬼靈' },
  { stats: '0 1 2 3 4' },
  { stats: '1妖狐91 105 40 32 33', grades: '18 30 11 25 26' },
  { stats: '90血1327魔2694攻363防453敏286', level: '90', grades: '9 21 27 25 33', species: '鬼靈', view: 'full' },
  { stats: '90血1327魔2694攻363防453敏286', level: '90', species: '鬼靈' },
  { stats: '1 2 3 4 5', species: '不存在的寵物' },
  { stats: '9999 1 1 1 9999', level: '50', mode: '混加' },
  { stats: '1 2 3 4 5', species: '殺人螳螂' },
  { stats: '1190 871 211 222 156 109 159', species: '虎人', mode: '體', level: '40' },
  { stats: '90血1327魔2694攻363防453敏286' },
  { stats: '90鬼靈 1327 2694 363 453 2860' },
  { stats: '90 1327 363 2694 453 286', species: '鬼靈' },
  { stats: '45 1500 900 300 200 250' },
  { stats: '90血1327魔2694攻363防453敏286', species: '鬼靈', mode: '混加', obtainedLevel: '19' },
  { stats: '' }, { stats: '1' }, { stats: 'abc' }, { stats: '1,2,3,4,5', mode: '飛' },
  { stats: '1,2,3,4,5', condition: '9' }, { stats: '1,2,3,4,5', view: 'wide' },
  { stats: '1,2,3,4,5', points: '1' }, { stats: '1,2,3,4,5,6,7,8,9' },
  { stats: '0 0 0 0 0', level: '-3' }, { stats: '99999999999 1 1 1 1', level: '-3' }, { stats: '-5 -5 -5 -5 -5', level: '-3' },
].map((request) => ({ family: 'command-line tests', request: Object.assign({ newSession: true }, request) }));

test('the web engine answers every request byte for byte as zorvane-cli calc', { timeout: 20 * 60 * 1000 }, async () => {
  const core = await loadCore();
  const statsOf = (bp, condition) => {
    const r = core.command(['stats', '--bp', bp.map((v) => v.toFixed(2)).join(' '), '--condition', String(condition)]);
    assert.ok(r.ok, `stats --bp ${bp}: ${r.error}`);
    return r.lines[0].trim().split(/\s+/).map(Number);
  };
  const cases = [...CLI_CASES, ...pets(statsOf, scale)];
  const lines = cases.map((c) => JSON.stringify(c.request));

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-parity-'));
  const started = Date.now();
  const native = execFileSync(cli, ['calc', '--batch', '--data-dir', dir], {
    input: lines.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 30, env: Object.assign({}, process.env, { LANG: 'C.UTF-8' }),
  }).split('\n').filter((l) => l !== '');
  const nativeMs = Date.now() - started;
  fs.rmSync(dir, { recursive: true, force: true });
  assert.strictEqual(native.length, lines.length, 'one answer per request from the command line');

  const wasmStarted = Date.now();
  const families = {};
  let same = 0;
  const differences = [];
  for (let i = 0; i < lines.length; ++i) {
    const answer = core.calculateJson(lines[i]);
    const f = (families[cases[i].family] = families[cases[i].family] || { count: 0, same: 0 });
    f.count++;
    if (answer === native[i]) {
      same++;
      f.same++;
    } else if (differences.length < 5) {
      differences.push(`request ${lines[i]}\n  cli:  ${native[i].slice(0, 600)}\n  wasm: ${answer.slice(0, 600)}`);
    }
  }
  const wasmMs = Date.now() - wasmStarted;
  console.log(`parity: ${same}/${lines.length} identical (native ${nativeMs} ms, wasm ${wasmMs} ms)`);
  for (const [name, f] of Object.entries(families)) console.log(`  ${name}: ${f.same}/${f.count}`);
  assert.ok(lines.length >= 2000 * scale, 'enough requests');
  assert.strictEqual(same, lines.length, differences.join('\n'));
});
