// The benchmarks' pets: the parity set's generated pets (tests/web/pets.js), grouped by
// family, at most perFamily requests each (recording runs left out: they are not single pets).
'use strict';
const { pets } = require('../../tests/web/pets');

function requestsByFamily(core, perFamily) {
  const statsOf = (bp, condition) =>
    core.command(['stats', '--bp', bp.map((v) => v.toFixed(2)).join(' '), '--condition', String(condition)])
      .lines[0].trim().split(/\s+/).map(Number);
  const byFamily = new Map();
  for (const p of pets(statsOf, 0.5)) {
    if (p.family === 'recording') continue;
    const list = byFamily.get(p.family) || [];
    if (list.length < perFamily) list.push(p.request);
    byFamily.set(p.family, list);
  }
  return byFamily;
}

module.exports = { requestsByFamily };
