// The pet library of a mypet.ini imported into or exported from the page: read and written
// by the core's own library code, so the file is the one the desktop program writes.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { loadCore } = require('./corepath');

const CORPUS = path.join(__dirname, '..', 'fuzz', 'corpus', 'inireader');
const ENTRY = 'Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.改造綠色口臭鬼||16 44 22 27 11 2 2 2 2 2 1 0 20 12 ' +
  '11 0 0 0 0 0 0 0 0 0 22 26 17 19 16 3 20 80 0 0 8 ,改造綠色口臭鬼##abc#';

test('an imported mypet.ini reads as the desktop library, and writes back byte for byte', async () => {
  const core = await loadCore();
  const fixture = fs.readFileSync(path.join(CORPUS, 'mypet.ini'), 'utf8');
  const r = core.parseLibrary(fixture);
  assert.ok(r.ok, r.error);
  assert.strictEqual(r.entries.length, 2);
  const [a, b] = r.entries;
  assert.deepStrictEqual([a.number, a.text, a.displayName, a.name, a.notes, a.level, a.stats],
    [1, ENTRY, '改造綠色口臭鬼', '改造綠色口臭鬼', ['abc'], 12, [713, 412, 786, 63, 177, 10, 10]]);
  assert.deepStrictEqual([a.raceCode, a.elements, a.skillSlots], [3, [20, 80, 0, 0], 8]);
  assert.deepStrictEqual([b.number, b.name, b.numbers.length, b.notes], [2, 'n', 35, []]);
  assert.deepStrictEqual(r.warnings, []);

  // Into the file it came from: byte for byte the same (other sections included).
  const back = core.formatLibrary(r.entries, { base: fixture });
  assert.ok(back.ok, back.error);
  assert.strictEqual(back.text, fixture);
  // The same through the file's bytes, and for a CRLF file.
  const crlf = fixture.replace(/\r?\n/g, '\r\n');
  const rc = core.parseLibrary(Buffer.from(crlf, 'utf8'));
  assert.ok(rc.ok, rc.error);
  assert.strictEqual(core.formatLibrary(rc.entries, { base: crlf }).text, crlf);

  // A new file holds only the library; it reads back as the same entries and writes
  // again to the same bytes.
  const fresh = core.formatLibrary(r.entries);
  assert.ok(fresh.ok, fresh.error);
  assert.ok(fresh.text.startsWith('[我的寵物庫]'), fresh.text);
  const again = core.parseLibrary(fresh.text);
  assert.deepStrictEqual(again.entries, r.entries);
  assert.strictEqual(core.formatLibrary(again.entries).text, fresh.text);

  // Fewer entries: later numbers are removed, the rest of the file stays.
  const one = core.formatLibrary([b], { base: fixture });
  assert.ok(one.ok, one.error);
  const reread = core.parseLibrary(one.text);
  assert.deepStrictEqual(reread.entries.map((e) => [e.number, e.name]), [[1, 'n']]);
  assert.ok(one.text.includes('[寵物愛好者]') && !one.text.includes('編號2='), one.text);

  // A gap in the numbers hides nothing after it; a repeated number is listed under the first
  // free one and a line that is no entry is said, with its line number.
  const gap = core.parseLibrary('[我的寵物庫]\n編號1=' + ENTRY + '\n編號3=' + ENTRY + '\n');
  assert.deepStrictEqual([gap.entries.map((e) => e.number), gap.warnings], [[1, 3], []]);
  const twice = core.parseLibrary('[我的寵物庫]\n編號1=' + ENTRY + '\n編號1=' + ENTRY + '\n壞掉的一行\n');
  assert.deepStrictEqual(twice.entries.map((e) => e.number), [1, 2]);
  assert.strictEqual(twice.warnings.length, 2);
  assert.match(twice.warnings[0], /第 3 行（編號1）的編號重複，列為第 2 隻/);
  assert.match(twice.warnings[1], /第 4 行讀不出寵物/);
});

test('hostile mypet.ini input gives an error object or plain text, never a trap', async () => {
  const core = await loadCore();
  const markup = '<img src=x onerror=alert(1)>';
  const hostile = ENTRY.replace(',改造綠色口臭鬼##', ',' + markup + '##');
  // Text read from a file is kept as plain text, markup and all.
  const m = core.parseLibrary('[我的寵物庫]\r\n編號1=' + hostile + '\r\n');
  assert.ok(m.ok, m.error);
  assert.strictEqual(m.entries[0].name, markup);
  assert.ok(core.formatLibrary(m.entries).text.includes('編號1=' + hostile));

  // Whatever the bytes, a parse answers with entries (maybe none) or an error object.
  const inputs = [
    '', 'not an ini file', '\u0000\uffff', '[我的寵物庫]\n編號1=,,,,||||##', '[我的寵物庫]\n編號1=' + 'Lv|'.repeat(100000),
    Uint8Array.from([0x5b, 0xff, 0xfe, 0xc3, 0x28, 0x0a, 0xe2, 0x82]), new Uint8Array([0xff, 0xfe, 0x00, 0xd8]),
    '[我的寵物庫]\n編號1=' + '9'.repeat(2000) + '\n編號2=' + '\ud800' + ENTRY,
    undefined, null, 12345, { text: 'x' },
  ];
  for (const input of inputs) {
    const r = core.parseLibrary(input);
    assert.strictEqual(typeof r.ok, 'boolean');
    if (r.ok) assert.ok(Array.isArray(r.entries) && Array.isArray(r.warnings));
    else assert.strictEqual(typeof r.error, 'string');
  }
  // Megabytes: refused with a message, not read.
  for (const big of ['x'.repeat(5 << 20), '[我的寵物庫]\n編號1=' + '寵'.repeat(2 << 20) + '\n']) {
    const r = core.parseLibrary(big);
    assert.strictEqual(r.ok, false);
    assert.match(r.error, /太大|無法讀取/);
  }

  // Writing: values that cannot be a library entry are refused with the reason, nothing written.
  const bad = [
    [null, /清單/], ['x', /清單/], [[{}], /沒有資料/], [[{ text: '' }], /空的/], [[{ text: '0' }], /空的/],
    [[{ text: 'a\nb' }], /換行/], [[{ text: 'a\ud800b' }], /不是正確的文字/], [[{ text: 'a\u0000b' }], /不是正確的文字/],
    [Array.from({ length: 101 }, () => ({ text: ENTRY })), /最多100隻/],
  ];
  for (const [entries, message] of bad) {
    const r = core.formatLibrary(entries);
    assert.strictEqual(r.ok, false, JSON.stringify(entries).slice(0, 80));
    assert.match(r.error, message);
  }
  // A hundred entries are fine.
  const full = core.formatLibrary(Array.from({ length: 100 }, () => ({ text: ENTRY })));
  assert.ok(full.ok, full.error);
  assert.strictEqual(core.parseLibrary(full.text).entries.length, 100);
});

test('a library written after a reading command (a species search) still holds its entries', async () => {
  // The page searches species (a command that writes nothing) before the player exports:
  // the export must not be kept in memory as that command's writes are.
  const core = await loadCore();
  for (const before of [() => core.searchSpecies('鬼靈'), () => core.species('鬼靈'), () => core.tool('price', { level: '1', price: '100' })]) {
    before();
    const written = core.formatLibrary([ENTRY]);
    assert.ok(written.ok, written.error);
    assert.strictEqual(written.text, `[我的寵物庫]\n編號1=${ENTRY}\n`);
    const species = core.formatCustomSpecies(['測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.']);
    assert.ok(species.ok, species.error);
    assert.match(species.text, /編號1=測試獸/);
  }
});

test('a file keeps what the library does not change; a change is written as the desktop program writes it', async () => {
  const core = await loadCore();
  const A = ENTRY;
  const B = 'Lv 90|1327|2694| 363| 453| 286|255| 69|不死系 火80風20.乙||9 21 27 25 33 ,乙##note#';
  // The same entries into the file they came from: not a byte changes (line ends included).
  for (const text of [`[我的寵物庫]\n編號1=${A}\n編號2=${B}\n`, `[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n編號1=${A}\r\n編號2=${B}\r\n[稱號]\r\nx=1\r\n`]) {
    const r = core.parseLibrary(Buffer.from(text, 'utf8'));
    assert.ok(r.ok, r.error);
    assert.deepStrictEqual([r.text, r.converted, r.unlisted, r.hasSection], [text, false, 0, true]);
    assert.strictEqual(core.formatLibrary(r.entries, { base: r.text }).text, text);
  }
  // Spacing around a key, a missing last line end, a "0" entry before others (no pet, and
  // it hides nothing after it): written back as clean 編號N lines, the comment kept.
  const cases = [
    [`; comment\n[我的寵物庫]\n編號1 = ${A}\n編號2=${B}`, null, `; comment\n[我的寵物庫]\n編號1=${A}\n編號2=${B}\n`],
    [`[我的寵物庫]\n編號1=${A}\n編號2=0\n編號3=${B}\n`, null, `[我的寵物庫]\n編號1=${A}\n編號2=${B}\n`],
    // Entries removed, added, all gone: only the library section changes.
    [`[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${A}\n編號2=${B}\n[稱號]\nx=1\n`, [B], `[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${B}\n[稱號]\nx=1\n`],
    [`[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${A}\n[稱號]\nx=1\n`, [A, B, A], `[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${A}\n編號2=${B}\n編號3=${A}\n[稱號]\nx=1\n`],
    [`[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${A}\n[稱號]\nx=1\n`, [], '[設定]\ntopmost=0\n[我的寵物庫]\n[稱號]\nx=1\n'],
  ];
  for (const [base, entries, want] of cases) {
    const written = core.formatLibrary(entries || core.parseLibrary(base).entries, { base });
    assert.strictEqual(written.text, want);
  }
  // A byte-order mark is dropped, as the desktop program's writes drop it; the text is UTF-8 already.
  const plain = `[我的寵物庫]\n編號1=${A}\n`;
  const bom = core.parseLibrary(Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(plain)]));
  assert.deepStrictEqual([bom.text, bom.converted, bom.entries.length], [plain, false, 1]);
  const none = core.parseLibrary('[設定]\ntopmost=0\n');
  assert.deepStrictEqual([none.entries, none.hasSection], [[], false]);
});

test('a file from an older editor (GBK or UTF-16) is read and given back as UTF-8, and says it was converted', async () => {
  const core = await loadCore();
  // [我的宠物库] 編號1=… with the section name in GBK (simplified characters: another section).
  const gbk = Buffer.from([0x5b, 0xce, 0xd2, 0xb5, 0xc4, 0xb3, 0xe8, 0xce, 0xef, 0xbf, 0xe2, 0x5d, 0x0a]);
  const g = core.parseLibrary(gbk);
  assert.deepStrictEqual([g.text, g.converted, g.hasSection], ['[我的宠物库]\n', true, false]);
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(`[我的寵物庫]\n編號1=${ENTRY}\n`, 'utf16le')]);
  const u = core.parseLibrary(utf16);
  assert.deepStrictEqual([u.entries.map((e) => e.text), u.converted, u.text], [[ENTRY], true, `[我的寵物庫]\n編號1=${ENTRY}\n`]);
  // A custom species file as well.
  const species = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('[自製寵物]\r\n數量=1\r\n編號1=測試獸,24 24 24 24 24 20 3 10 0 0 0 7 |046;-1.\r\n', 'utf16le')]);
  const s = core.parseCustomSpecies(species);
  assert.deepStrictEqual([s.entries.map((e) => e.name), s.converted], [['測試獸'], true]);
  assert.match(s.text, /^\[自製寵物\]\r\n數量=1\r\n編號1=測試獸/);
});

test('each pet\'s sightings travel in their own section and come back with it; the rest of the file stays', async () => {
  const core = await loadCore();
  const base = `[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n編號1=${ENTRY}\r\n`;
  const entries = [{ text: ENTRY, sightings: ['s=1+2+3&l=5', 's=4+5+6&l=9'] }, { text: ENTRY }, { text: ENTRY, sightings: ['s=7'] }];
  const out = core.formatLibrary(entries, { base });
  assert.ok(out.ok, out.error);
  assert.ok(out.text.startsWith(`[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${ENTRY}\n編號2=${ENTRY}\n編號3=${ENTRY}\n`), out.text);
  assert.ok(out.text.endsWith('\n[網頁寵物觀察]\n編號1=s=1+2+3&l=5|s=4+5+6&l=9\n編號3=s=7\n'), out.text);
  const back = core.parseLibrary(out.text);
  assert.deepStrictEqual(back.entries.map((e) => e.sightings), [['s=1+2+3&l=5', 's=4+5+6&l=9'], [], ['s=7']]);
  // Written again into its own file: the same bytes. Without sightings the section goes.
  assert.strictEqual(core.formatLibrary(back.entries, { base: out.text }).text, out.text);
  assert.strictEqual(core.formatLibrary([ENTRY], { base: out.text }).text, base.replace(/\r\n/g, '\n') + '\n');
  // A sighting that cannot be one text of that line is refused, nothing written.
  for (const bad of ['', 'a|b', 'a\nb', 'a\u0000b'])
    assert.deepStrictEqual(core.formatLibrary([{ text: ENTRY, sightings: [bad] }]), { ok: false, error: '第1隻寵物的觀察紀錄不是正確的文字' });
});
