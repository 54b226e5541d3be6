// A library pet remembers the sightings it was calculated from: a new sighting recalculates
// with all of them and narrows the answers, reopening shows its verdict and history, its
// share link carries the whole history (read as untrusted text), and the mypet.ini export
// keeps the desktop program's entries as they are, the sightings in a section of their own.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { useSite, openPage, calculate, answerRows, importLibrary, shot, text, PHONE, DESKTOP, needsEngine } from './harness.mjs';

const site = useSite();

// 鬼靈 with drops 1 0 2 1 0 and bonus 3 1 2 4 0, all points on 魔, seen at level 20 and 40.
const AT20 = '20鬼靈 331 688 104 121 84';
const AT40 = '40鬼靈 589 1288 174 206 137';

async function answerCount(page) {
  return page.locator('#answers tbody tr').count();
}

async function exportLibrary(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#library-export')]);
  return readFile(await download.path());
}

/** The same pet grown by the page's own simulation (the engine's numbers): its stats at a later level. */
async function laterSighting(page, levels) {
  return page.evaluate(async (up) => {
    const { state } = await import('./js/state.js');
    const sim = await import('./js/panels/sim.js');
    const engine = await import('./js/engine.js');
    const result = state.result;
    const answer = result.answers.find((a) => a.drops.join(' ') === '1 0 2 1 0' && a.bonus.join('') === '31240');
    const grown = await engine.simulate(sim.simulationArgs({ answer, input: sim.simInput(result) }, [{ levels: up }, { add: '魔', points: up }]));
    return `${grown.level}鬼靈 ${grown.shown_stats.slice(0, 5).join(' ')}`;
  }, levels);
}

test('a saved pet keeps its sightings: a new one narrows its answers, and reopening shows them all', needsEngine, async () => {
  const page = await openPage(site);
  await calculate(page, AT20);
  const alone = await answerCount(page);
  await page.click('#answers tbody tr:first-child .save-answer');
  await page.waitForFunction(() => /觀察 1 次/.test(document.querySelector('#library-table tbody')?.textContent || ''));

  // Reopened after a reload: the sighting is calculated again.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  await page.click('#library-table .pet-open');
  await page.waitForFunction(() => document.querySelectorAll('#record-list li').length === 1 && !/合併中/.test(document.querySelector('#record-summary').textContent), null, { polling: 200 });
  await page.waitForFunction((n) => document.querySelectorAll('#answers tbody tr').length === n, alone);
  assert.match(await text(page, '#record-pet'), /寵物庫：/);

  await page.fill('#stats', AT40);
  await page.click('#record-add');
  await page.waitForFunction(() => /2 次觀察都合得上的解/.test(document.querySelector('#record-summary').textContent));
  const two = await answerCount(page);
  assert.ok(two < alone, `two sightings: ${two} of ${alone}`);
  await page.waitForFunction(() => /觀察 2 次/.test(document.querySelector('#library-table tbody').textContent));

  const at60 = await laterSighting(page, 20);
  await page.fill('#stats', at60);
  await page.click('#record-add');
  await page.waitForFunction(() => /3 次觀察都合得上的解/.test(document.querySelector('#record-summary').textContent));
  const three = await answerCount(page);
  // The pet itself is among the answers of all three sightings (the engine's run decides how many more).
  const rows = await answerRows(page);
  assert.ok(rows.some((r) => r.slice(1, 7).join(' ') === '1 0 2 1 0 31240'));
  // Answers that fit only within the tolerance are marked *, and the mark is explained.
  assert.equal(await page.isVisible('#tolerant-note'), rows.some((r) => r[r.length - 1].endsWith('*')));
  await page.waitForFunction(() => /觀察 3 次/.test(document.querySelector('#library-table tbody').textContent));

  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  for (const [label, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    await page.setViewportSize(viewport);
    await page.click('#library-table .pet-open');
    await page.waitForFunction(() => /3 次觀察都合得上的解/.test(document.querySelector('#record-summary').textContent));
    assert.equal(await answerCount(page), three);
    assert.match(await text(page, '#verdict'), /最可能|唯一解/);
    assert.match(await text(page, '#record-list'), new RegExp(`${AT20}[^]*${AT40}[^]*${at60.replace(/\s/g, '\\s')}`));
    await shot(page, `pet-three-sightings-${label}`, '#record-panel');
    await shot(page, `pet-three-sightings-result-${label}`, '#results-panel');
  }

  // The share link carries the three sightings; a friend's page shows the same answers.
  await page.click('#library-table .pet-share');
  const link = await page.inputValue('#library-share');
  assert.match(link, /#pet\?/);
  const friend = await openPage(site, { hash: new URL(link).hash });
  await friend.waitForFunction(() => /3 次觀察都合得上的解/.test(document.querySelector('#record-summary').textContent));
  assert.equal(await answerCount(friend), three);
  assert.equal(await friend.locator('#library-table tbody tr').count(), 0);
  assert.deepEqual(friend.errors, []);
  await friend.browserContext.close();

  // Export: the entry line is the desktop program's; the sightings go in their own section
  // (after a blank line, as the desktop program starts a new section), and a round trip keeps them.
  const exported = (await exportLibrary(page)).toString('utf8');
  const [library, sightings] = exported.split("[網頁寵物觀察]");
  assert.match(library, /^\[我的寵物庫\]\n編號1=Lv[^\n]*\n\n$/);
  assert.match(sightings, /^\r?\n編號1=[^|\n]+\|[^|\n]+\|[^|\n]+\r?\n$/);
  await importLibrary(page, exported, 'replace');
  await page.waitForFunction(() => /觀察 3 次/.test(document.querySelector('#library-table tbody').textContent));
  assert.equal((await exportLibrary(page)).toString('utf8'), exported);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});

test('a crafted pet link is read as text: bad sightings are left out, nothing runs', needsEngine, async () => {
  const evil = new URLSearchParams();
  evil.append('name', '<img src=x onerror="window.__pwned=1">');
  evil.append('o', new URLSearchParams({ stats: AT20, mode: '<script>window.__pwned=2</script>' }).toString());
  evil.append('o', new URLSearchParams({ stats: '<img src=x onerror="window.__pwned=3">' }).toString());
  evil.append('o', 'no stats here');
  evil.append('o', '%E0%A4%A');
  const page = await openPage(site, { hash: `#pet?${evil.toString()}` });
  await page.waitForFunction(() => document.querySelectorAll('#record-list li').length === 2);
  await page.waitForFunction(() => !/合併中/.test(document.querySelector('#record-summary').textContent));
  assert.match(await text(page, '#record-list'), /<img src=x onerror/);
  assert.equal(await page.locator('#record-list img, #record-list script').count(), 0);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
  assert.deepEqual(page.errors, []);
  await page.browserContext.close();
});
