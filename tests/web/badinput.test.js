// Bad input through the API gives a clear message, never a trap or a hang.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { loadCore } = require('./corepath');

test('bad input gets a message, not a crash', async () => {
  const core = await loadCore();
  const digits = '9'.repeat(2000);
  const inputs = [
    {}, { stats: '' }, { stats: 'abc def' }, { stats: digits }, { stats: `${digits} 1 1 1 1` },
    { stats: '1 2 3 4 5', level: digits }, { stats: '1 2 3 4 5', ratio: digits }, { stats: '1 2 3 4 5', grades: 'a b c d e' },
    { stats: '\ud800\udfff\ud800 1 2 3 4 5' }, { stats: '1e308 1e308 1e308 1e308 1e308' },
    { stats: '1 2 3 4 5', level: '99999999999999999999' }, { stats: '1 2 3 4 5', mode: '混加', mixedKinds: ['x'] },
    { stats: '1 2 3 4 5', obtainedStats: digits }, { stats: ['1', '2'] }, { stats: 5 },
  ];
  for (const input of inputs) {
    const started = Date.now();
    const r = core.calculate(input);
    assert.strictEqual(typeof r.ok, 'boolean', JSON.stringify(input).slice(0, 80));
    if (!r.ok) assert.ok(typeof r.error === 'string' && r.error.length > 0, 'a message');
    assert.ok(Date.now() - started < 60000, 'answers in time');
  }
  for (const text of ['', 'not json', '[1,2]', '{"stats":', '{"stats":"1 2 3 4 5"} x', '{"a":{"b":1}}']) {
    const r = core.calculate(text);
    assert.strictEqual(r.ok, false, text);
    assert.ok(r.error.length > 0);
  }
  // Pasted megabytes: refused or read, never a broken engine.
  for (const stats of ['1 '.repeat(1_500_000), '鬼'.repeat(1_000_000)]) {
    const r = core.calculate({ stats });
    assert.ok(!r.ok && !r.fault && r.error.length > 0, r.error);
  }
  const after = core.calculate({ stats: '90血1327魔2694攻363防453敏286', level: '90', species: '鬼靈', newSession: true });
  assert.ok(after.ok && after.count === 1, after.error);
  const tool = core.command(['price', '--level', digits, '--price', 'x']);
  assert.strictEqual(typeof tool.ok, 'boolean');
});
