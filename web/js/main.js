// Starts the page: panels, engine, share link, 繁/简 switch, offline cache.

import { $ } from './dom.js';
import { state, subscribe, update } from './state.js';
import * as engine from './engine.js';
import { parseFragment, parsePetFragment } from './share.js';
import { setSimplified, isSimplified } from './script.js';
import * as calc from './panels/calc.js';
import * as results from './panels/results.js';
import * as record from './panels/record.js';
import * as sim from './panels/sim.js';
import * as library from './panels/library.js';
import * as tools from './panels/tools.js';

const SCRIPT_KEY = 'zorvane.script';

function renderAll() {
  // A panel drawn again replaces its buttons: the one that had focus gets it back (by its
  // data-focus key), so focus never falls to the page body.
  const before = document.activeElement;
  const key = before instanceof HTMLElement ? before.dataset.focus : undefined;
  results.render();
  record.render();
  sim.render();
  library.render();
  if (key && !before.isConnected) {
    const again = /** @type {HTMLElement | null} */ (document.querySelector(`[data-focus="${CSS.escape(key)}"]`));
    if (again) again.focus();
  }
}

/**
 * The sightings a result was calculated from: the recording run's, or its one input.
 * @param {any} result
 */
function sightingsOf(result) {
  return result.record ? [...state.observations] : [result.input];
}

async function saveAnswer(index) {
  const result = state.result;
  const answer = result && result.answers && result.answers[index];
  if (!answer) return;
  try {
    await library.add(await sim.entryOf({ answer, input: sim.simInput(result), steps: [] }), sightingsOf(result));
    results.message(`已存入寵物庫（第 ${state.library.length} 隻）。`);
  } catch (err) {
    results.message(`無法存入：${err.message}`, true);
  }
}

function openFragment() {
  const pet = parsePetFragment(location.hash);
  if (pet) {
    calc.writeForm({ ...state.input, ...pet.sightings[pet.sightings.length - 1] });
    record.openSightings(pet.sightings);
    return true;
  }
  const input = parseFragment(location.hash);
  if (!input) return false;
  calc.writeForm({ ...state.input, ...input });
  calc.calculate();
  return true;
}

async function switchScript(on) {
  await setSimplified(on);
  update({ script: on ? 'cn' : 'tw' });
  const button = $('#script-switch');
  button.setAttribute('aria-pressed', on ? 'true' : 'false');
  button.textContent = on ? '繁' : '简';
  button.dataset.script = on ? 'cn' : 'tw';
  try { localStorage.setItem(SCRIPT_KEY, on ? 'cn' : 'tw'); } catch { /* private mode */ }
}

async function start() {
  calc.init();
  results.init({ simulate: (i) => sim.open(i), save: saveAnswer, take: (change) => { calc.take(change); } });
  record.init();
  sim.init({ sightingsOf });
  library.init({ open: (pet) => record.openLibraryPet(pet) });
  tools.init();
  subscribe(renderAll);
  $('#script-switch').addEventListener('click', () => switchScript(!isSimplified()));
  window.addEventListener('hashchange', openFragment);

  let wantSimplified = false;
  try { wantSimplified = localStorage.getItem(SCRIPT_KEY) === 'cn'; } catch { /* private mode */ }
  const steps = [library.reload().catch((err) => calc.message(`無法讀取寵物庫：${err.message}`, true))];
  if (wantSimplified) steps.push(switchScript(true));
  const engineReady = engine.ready(library.engineFiles()).then(
    () => {
      update({ engineReady: true });
      $('#engine-status').textContent = '引擎已就緒。';
    },
    (err) => {
      update({ engineError: err.message });
      $('#engine-status').textContent = `引擎無法載入：${err.message}`;
    },
  );
  // The page is ready for input before the engine has loaded: a line calculated meanwhile
  // waits for it (every engine call does), so the player never waits for the download first.
  await Promise.all(steps);
  document.documentElement.dataset.ready = 'true';
  performance.mark('zorvane-ready');
  if (!openFragment()) $('#stats').focus();

  // The offline copy is made once the engine is in: it then comes from the browser's cache
  // instead of competing with the first download.
  await engineReady;
  if ('serviceWorker' in navigator && location.protocol !== 'file:') watchForNewVersion();
}

/**
 * The offline copy: a new version of the page installs in the background and is taken
 * when the player presses 重新載入 (never in the middle of their work).
 */
function watchForNewVersion() {
  const offer = (/** @type {ServiceWorker | null} */ waiting) => {
    if (!waiting || !navigator.serviceWorker.controller) return; // the first visit has nothing to replace
    $('#update-banner').hidden = false;
    $('#update-reload').onclick = () => waiting.postMessage({ type: 'take-new-version' });
  };
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading || $('#update-banner').hidden) return;
    reloading = true;
    location.reload();
  });
  navigator.serviceWorker.register('sw.js').then((registration) => {
    offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      if (!installing) return;
      installing.addEventListener('statechange', () => {
        if (installing.state === 'installed') offer(installing);
      });
    });
  }).catch(() => {});
}

start();
