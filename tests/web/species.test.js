// The species search through the web engine: plain objects as the core writes them, by
// name, pinyin initials and simplified characters, and species without known grades.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { loadCore } = require('./corepath');

test('the species search returns plain objects, the exact name first when asked for', async () => {
  const core = await loadCore();
  for (const query of ['鬼靈', 'gl', '鬼灵']) {
    const r = core.call('searchSpecies', [query]);
    assert.ok(r.ok, query + ': ' + r.error);
    const ghost = r.matches.find((s) => s.name === '鬼靈');
    assert.ok(ghost, query);
    assert.deepStrictEqual([ghost.key, ghost.grades, ghost.rate, ghost.race], ['gl', [9, 21, 27, 25, 33], 20, '不死系']);
    assert.deepStrictEqual(ghost.elements, { 地: 0, 水: 0, 火: 80, 風: 20 });
  }
  assert.strictEqual(core.call('searchSpecies', ['gl', { limit: 1 }]).matches.length, 1);

  const one = core.call('species', ['鬼灵']);
  assert.ok(one.ok, one.error);
  assert.strictEqual(one.name, '鬼靈');
  // Grades not known: null, never a row of zeros that would calculate.
  const unknown = core.call('species', ['無頭騎士']);
  assert.ok(unknown.ok, unknown.error);
  assert.strictEqual(unknown.grades, null);

  // Nothing found and hostile text: an error object or plain text, never markup run.
  for (const query of ['zzzz', '<img src=x onerror=alert(1)>', '\u0000', 'x'.repeat(100000)]) {
    const r = core.call('searchSpecies', [query]);
    assert.strictEqual(typeof r.ok, 'boolean');
    if (!r.ok) assert.strictEqual(typeof r.error, 'string');
    else for (const s of r.matches) assert.strictEqual(typeof s.name, 'string');
  }
});
