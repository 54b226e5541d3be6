// Loads the web engine's core (build-web/ or $WEB_BUILD) for node tests, with the
// .wasm read from disk (so the loader never needs fetch).
'use strict';
const fs = require('fs');
const path = require('path');

const buildDir = process.env.WEB_BUILD || path.join(__dirname, '..', '..', 'build-web');

async function loadCore() {
  const createZorvaneCore = require(path.join(buildDir, 'zorvane-core.js'));
  const { CoreCalls } = require(path.join(buildDir, 'corecalls.js'));
  return CoreCalls.load(createZorvaneCore, { wasmBinary: fs.readFileSync(path.join(buildDir, 'zorvane-core.wasm')) });
}

module.exports = { buildDir, loadCore };
