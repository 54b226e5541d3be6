// One small state object that every panel renders from. Panels never keep their
// own copy of what is shown: they call update() and re-render on change.

/** The form as a first visit shows it (清除 brings it back). */
export const DEFAULT_INPUT = Object.freeze({
  stats: '', species: '', level: '', obtainedLevel: '', ratio: '', condition: '1', mode: '智',
  grades: '', specified: '', mixedKinds: [], mixedLow: '', mixedHigh: '', remaining: '',
  obtainedStats: '', dropRange: '', randomRange: '', edition: '原版',
});

export const state = {
  engineReady: false,
  engineError: '',
  input: { ...DEFAULT_INPUT },
  speciesInfo: null, // the picked species as the engine describes it
  busy: false,
  progress: null, // { found, elapsedMs }
  message: '',
  result: null, // the last calculation's answer object
  resultError: '', // why the last calculation gave no result (its input error)
  observations: [], // recording run: inputs of the same pet
  recordResult: null,
  sim: null, // { answer, input, view } while the simulation panel is open
  library: [], // [{ id, value, history }] in entry order
  openPet: null, // the library pet whose sightings the recording panel holds (its id)
  script: 'tw', // 'tw' Traditional, 'cn' Simplified
};

const listeners = new Set();

export function subscribe(fn) {
  listeners.add(fn);
  return () => listeners.delete(fn);
}

export function update(patch) {
  Object.assign(state, patch);
  for (const fn of listeners) fn(state);
}

export function updateInput(patch) {
  state.input = { ...state.input, ...patch };
}
