// 工具: small panels, each one engine call and its text answer.

import { $ } from '../dom.js';
import * as engine from '../engine.js';

const TOOLS = { 'tool-price': 'price', 'tool-catch': 'catchRange', 'tool-estimate': 'estimate', 'tool-ability': 'abilitySearch' };

/** The engine's answer as text: its own lines when it has them, else each field on a line. */
function lines(result) {
  if (typeof result === 'string') return result;
  if (!result) return '';
  if (Array.isArray(result.lines)) return result.lines.join('\n');
  if (typeof result.text === 'string') return result.text;
  const out = [];
  for (const [key, value] of Object.entries(result)) {
    if (key === 'ok') continue;
    out.push(`${key}: ${typeof value === 'object' ? JSON.stringify(value) : String(value)}`);
  }
  return out.join('\n');
}

export function init() {
  for (const [id, op] of Object.entries(TOOLS)) {
    const form = $(`#${id}`);
    form.addEventListener('submit', async (e) => {
      e.preventDefault();
      const args = {};
      for (const [key, value] of new FormData(form)) if (String(value).trim()) args[key] = String(value);
      const out = form.querySelector('.tool-output');
      out.textContent = '計算中…';
      try {
        // A name as the calculator takes it (simplified characters, a nickname) becomes the
        // species' own name, which the tool command reads.
        if (args.species) args.species = (await engine.species(args.species.trim())).name;
        out.textContent = lines(await engine.tool(op, args)) || '沒有結果';
      } catch (err) {
        out.textContent = err instanceof engine.Stopped ? '已停止' : `無法計算：${err.message}`;
      }
    });
  }
}
