// A spetdata.ini imported into the page: its user-defined species read as the calculator
// loads them, then calculated with, as the desktop program would.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { loadCore } = require('./corepath');

const SPETDATA = [
  '[檢查資料]', '版本=x', '[自製寵物]', '數量=4',
  '編號1=測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.',
  '編號2=測試·沖,0 0 0 0 0 20 10 0 0 0 0 0 |temp;-1.',
  '編號3=0',
  '編號4=<img src=x onerror=alert(1)>,1 2 3 4 5 20 1 0 10 0 0 3 |',
  '',
].join('\r\n');

test('custom species of an imported spetdata.ini are read as the calculator loads them', async () => {
  const core = await loadCore();
  const r = core.parseCustomSpecies(SPETDATA);
  assert.ok(r.ok, r.error);
  assert.deepStrictEqual(r.entries.map((e) => [e.number, e.name, e.grades, e.rate, e.race]), [
    [1, '測試獸', [24, 24, 24, 24, 24], 20, 3],
    [2, '測試·沖', [0, 0, 0, 0, 0], 20, 10],
    [4, '<img src=x onerror=alert(1)>', [1, 2, 3, 4, 5], 20, 1],
  ]);
  assert.strictEqual(r.entries[0].text, '測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.');
  assert.deepStrictEqual(r.entries[0].elements, [10, 0, 0, 0]);
  for (const bad of ['', 'not an ini file', '\u0000\uffff', '[自製寵物]\n數量=99999\n編號1=,,,,']) {
    const b = core.parseCustomSpecies(bad);
    assert.ok(b.ok && Array.isArray(b.entries), JSON.stringify(bad));
  }
  // Placed into the engine's data directory, the species take part in calculations.
  const request = { stats: '1190 871 211 222 156 109 159', species: '測試獸', mode: '體', level: '40', newSession: true };
  assert.deepStrictEqual(core.calculate(request), {
    ok: false,
    error: '不認識的寵物名：測試獸，可在寵物資料窗口添加自定義寵物，或輸入最高檔次',
  });
  assert.ok(core.setDataFile('spetdata.ini', SPETDATA).ok);
  const calc = core.calculate(request);
  assert.ok(calc.ok && calc.count > 0, calc.error);
});

test('custom species are exported as a spetdata.ini the calculator reads back the same', async () => {
  const core = await loadCore();
  const read = core.parseCustomSpecies(SPETDATA);
  const out = core.formatCustomSpecies(read.entries, { base: SPETDATA });
  assert.ok(out.ok, out.error);
  // The other section stays; the cleared entry (編號3=0) goes; the rest are renumbered in order.
  assert.ok(out.text.includes('[檢查資料]') && out.text.includes('版本=x'));
  assert.ok(out.text.includes('數量=3') && !out.text.includes('編號4='));
  const again = core.parseCustomSpecies(out.text);
  assert.deepStrictEqual(again.entries.map((e) => [e.number, e.text]),
    read.entries.map((e, i) => [i + 1, e.text]));
  // Fewer entries into the same file: only those are left.
  const one = core.parseCustomSpecies(core.formatCustomSpecies([read.entries[2]], { base: out.text }).text);
  assert.deepStrictEqual(one.entries.map((e) => e.name), ['<img src=x onerror=alert(1)>']);
  // Refused, nothing written.
  for (const [entries, error] of [
    [Array.from({ length: 151 }, () => 'x,1 1 1 1 1 20 0 0 0 0 0 0'), '自製寵物最多150種，這裡有151種'],
    [['a\nb'], '第1種寵物的資料不能換行'],
    [['0'], '第1種寵物的資料是空的'],
    [[{}], '第1種寵物沒有資料'],
    ['not a list', '自製寵物資料必須是清單'],
  ])
    assert.deepStrictEqual(core.formatCustomSpecies(entries), { ok: false, error });
});

test('the engine says which program version it is', async () => {
  const core = await loadCore();
  const v = core.version();
  assert.ok(v.ok && /^Zorvane v\d/.test(v.version), JSON.stringify(v));
});
