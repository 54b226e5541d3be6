// 工具: small panels, each one engine call whose result fields are shown as tables and lines.

import { $, el, clear } from '../dom.js';
import * as engine from '../engine.js';
import { ATTRS, STAT_NAMES } from '../answers.js';

const TOOLS = { 'tool-price': 'price', 'tool-catch': 'catchRange', 'tool-estimate': 'estimate', 'tool-ability': 'abilitySearch' };

/** @param {number} low @param {number} high */
function range(low, high) {
  return low === high ? String(low) : `${low}~${high}`;
}

/**
 * A small table: a header row of names, then one row per [caption, values].
 * @param {string[]} names
 * @param {[string, (number | string)[]][]} rows
 */
function table(names, rows) {
  return el('div', { class: 'table-scroll' },
    el('table', { class: 'tool-table' },
      el('thead', {}, el('tr', {}, el('th'), names.map((n) => el('th', { scope: 'col', text: n })))),
      el('tbody', {}, rows.map(([caption, values]) =>
        el('tr', {}, el('th', { scope: 'row', text: caption }), values.map((v) => el('td', { text: v })))))));
}

/** @param {string} text */
const line = (text) => el('p', { text });

/** The sale-price finder: the obtained level and the card, or why none fits. */
function priceView(r) {
  if (!r.found) return [line(r.message)];
  return [line(`入手等級：${r.obtained_level}`), line(`圖鑑：${r.card_text}`)];
}

/** The catch-range report: the new-born limits, each series' weakest full-grade pet, the indices. */
function catchView(r) {
  const out = [];
  if (r.level_one) {
    out.push(table(STAT_NAMES, [['最低', r.lowest], ['最高', r.highest]]));
    out.push(line(`極限傷害 ${r.limit_damage}`));
  }
  const series = Array.isArray(r.series) ? r.series : [];
  out.push(table(STAT_NAMES.slice(0, 5),
    series.map((s) => [r.level_one ? '滿檔最低' : `${s.series}系最低`, s.lowest_five])));
  for (const s of series) {
    if (Array.isArray(s.poison)) out.push(line(`${s.series}系 中毒：${s.poison.join('/')}`));
  }
  if (Array.isArray(r.tremor)) out.push(line(`戰慄指標 I：${r.tremor[0]}　II：${r.tremor[1]}`));
  if (Array.isArray(r.reference_damage)) {
    out.push(line(`0系0檔內舍5%參考傷害 ${r.reference_damage[0]}`));
    out.push(line(`0系2檔內舍5%參考傷害 ${r.reference_damage[1]}`));
  }
  return out;
}

/** The estimator: each stat's range, and in the full search the drops that fit. */
function estimateView(r) {
  if (!r.found) return [line(r.message)];
  const names = STAT_NAMES.slice(2);
  const out = [table(names, [['範圍', names.map((_, k) => range(r.stats.min[k], r.stats.max[k]))]])];
  if (r.drops) {
    out.push(table(ATTRS, [['掉檔', ATTRS.map((_, k) => range(r.drops.min[k], r.drops.max[k]))]]));
    out.push(line(`總掉檔 ${range(r.drops.total_min, r.drops.total_max)}`));
  }
  return out;
}

/** The ability search: the species that can reach the stats. */
function abilityView(r) {
  const matches = Array.isArray(r.matches) ? r.matches : [];
  if (!matches.length) return [line('沒有寵物能在這個等級達到這些能力')];
  return [line(`${matches.length} 種寵物：`), el('ul', { class: 'tool-list' }, matches.map((m) => el('li', { text: m.name })))];
}

const VIEWS = { price: priceView, catchRange: catchView, estimate: estimateView, abilitySearch: abilityView };

export function init() {
  for (const [id, op] of Object.entries(TOOLS)) {
    const form = /** @type {HTMLFormElement} */ ($(`#${id}`));
    form.addEventListener('submit', async (e) => {
      e.preventDefault();
      const args = {};
      for (const [key, value] of new FormData(form)) if (String(value).trim()) args[key] = String(value);
      const out = clear(form.querySelector('.tool-output'));
      out.append(line('計算中…'));
      try {
        // A name as the calculator takes it (simplified characters, a nickname) becomes the
        // species' own name, which the tool reads.
        if (args.species) {
          const edition = /** @type {HTMLSelectElement} */ ($('#edition')).value;
          args.species = (await engine.species(args.species.trim(), edition)).name;
          if (op === 'catchRange' || op === 'estimate') args.edition = edition;
        }
        const result = await engine.tool(op, args);
        clear(out).append(...VIEWS[op](result));
      } catch (err) {
        clear(out).append(line(err instanceof engine.Stopped ? '已停止' : `無法計算：${err.message}`));
      }
    });
  }
}
