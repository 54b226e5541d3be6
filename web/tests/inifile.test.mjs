// The desktop program's mypet.ini as the web page reads and writes it: whatever the
// file looks like around the library, it comes back out as it went in.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decodeIni, encodeIni, readLibrary, writeLibrary } from '../js/inifile.js';

const A = 'Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.甲||16 44 22 27 11 ,甲';
const B = 'Lv 90|1327|2694| 363| 453| 286|255| 69|不死系 火80風20.乙||9 21 27 25 33 ,乙##note#';

test('files round-trip byte for byte: line ends, byte-order mark, spacing, other sections, no final line end', () => {
  const files = [
    `[我的寵物庫]\n編號1=${A}\n編號2=${B}\n`,
    `[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n編號1=${A}\r\n編號2=${B}\r\n[稱號]\r\nx=1\r\n`,
    `; comment\n[我的寵物庫]\n編號1 = ${A}\n編號2=${B}`,
    `[我的寵物庫]\n編號1=${A}\n編號2=0\n編號3=${B}\n`,
  ];
  for (const text of files) {
    for (const bom of [false, true]) {
      const bytes = encodeIni({ text, bom });
      const decoded = decodeIni(bytes);
      assert.equal(decoded.bom, bom);
      const values = readLibrary(decoded.text);
      const back = encodeIni({ text: writeLibrary(decoded.text, values), bom: decoded.bom });
      assert.deepEqual(Buffer.from(back), Buffer.from(bytes), text);
    }
  }
  // Entries stop at the first gap or "0", as the desktop program reads them.
  assert.deepEqual(readLibrary(files[3]), [A]);
});

test('changes touch only the library: added, removed and renamed entries, a new section when there was none', () => {
  const text = `[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n編號1=${A}\r\n編號2=${B}\r\n[稱號]\r\nx=1\r\n`;
  assert.equal(writeLibrary(text, [B]), `[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n編號1=${B}\r\n[稱號]\r\nx=1\r\n`);
  assert.equal(writeLibrary(text, [A, B, A]), `[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n編號1=${A}\r\n編號2=${B}\r\n編號3=${A}\r\n[稱號]\r\nx=1\r\n`);
  assert.equal(writeLibrary(text, []), '[設定]\r\ntopmost=0\r\n[我的寵物庫]\r\n[稱號]\r\nx=1\r\n');
  assert.equal(writeLibrary('', [A]), `[我的寵物庫]\n編號1=${A}\n`);
  assert.equal(writeLibrary('[設定]\ntopmost=0', [A]), `[設定]\ntopmost=0\n[我的寵物庫]\n編號1=${A}\n`);
});

test('a file from an older editor (GBK or UTF-16) is read and written back as UTF-8', () => {
  const gbk = Buffer.from([0x5b, 0xce, 0xd2, 0xb5, 0xc4, 0xb3, 0xe8, 0xce, 0xef, 0xbf, 0xe2, 0x5d, 0x0a]); // [我的寵物庫] in GBK (simplified 宠物库)
  const decoded = decodeIni(gbk);
  assert.equal(decoded.text, '[我的宠物库]\n');
  assert.equal(decoded.converted, true);
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(`[我的寵物庫]\n編號1=${A}\n`, 'utf16le')]);
  assert.deepEqual(readLibrary(decodeIni(utf16).text), [A]);
});
