#!/usr/bin/env node
// Development only: serves a site built with --mock and answers the stand-in engine's
// /dev/cli requests by running the native zorvane-cli, so the page can be laid out on
// real answers before the WebAssembly engine exists. Never part of the shipped site.
//   node web/dev/cli-server.mjs [--cli build/zorvane-cli] [--port 8080]

import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : def; };
const cli = opt('--cli', process.env.ZORVANE_CLI || join(here, '..', '..', 'build', 'zorvane-cli'));

export function cliHandler(cliPath = cli) {
  return async (req, res) => {
    if (!req.url.startsWith('/dev/cli?')) return false;
    let argv = JSON.parse(new URL(req.url, 'http://x').searchParams.get('args') || '[]').map(String);
    // "@tmp" stands for a fresh data directory whose mypet.ini comes back with the answer.
    const dir = argv.includes('@tmp') ? await mkdtemp(join(tmpdir(), 'zorvane-dev-')) : null;
    if (dir) argv = argv.map((a) => (a === '@tmp' ? dir : a));
    const child = execFile(cliPath, argv, { timeout: 120000, maxBuffer: 64 << 20 }, async (err, stdout, stderr) => {
      const files = {};
      if (dir) {
        files['mypet.ini'] = await readFile(join(dir, 'mypet.ini'), 'utf8').catch(() => '');
        await rm(dir, { recursive: true, force: true });
      }
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end(JSON.stringify({ status: err ? err.code ?? 1 : 0, stdout, stderr, files }));
    });
    req.on('close', () => { if (!res.writableEnded) child.kill(); });
    return true;
  };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const { url } = await startServer({ dir: opt('--dir', join(here, '..', '..', 'build-web', 'site')), port: Number(opt('--port', 8080)), extra: cliHandler() });
  console.log(`stand-in engine on the native command line: ${url}`);
}
