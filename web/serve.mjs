#!/usr/bin/env node
// A tiny static file server for the built page (node only, no dependency):
//   node web/serve.mjs [--dir build-web/site] [--port 8080] [--host 127.0.0.1]
// --port 0 takes a free port. The address is printed once it listens.

import { createServer } from 'node:http';
import { stat, readFile } from 'node:fs/promises';
import { resolve, join, extname, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.json': 'application/json', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

export function startServer({ dir, port = 8080, host = '127.0.0.1' } = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
      let path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = resolve(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) { res.writeHead(403).end(); return; }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) { res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found'); return; }
      // A precompressed copy (file.br, file.gz, made by web/build.mjs) when the browser takes it.
      const accepts = String(req.headers['accept-encoding'] || '');
      let sent = file;
      let encoding = '';
      for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!new RegExp(`\\b${name}\\b`).test(accepts)) continue;
        const copy = await stat(file + ext).catch(() => null);
        // A copy older than its file is stale (the file was changed after the build): not sent.
        if (copy && copy.isFile() && copy.mtimeMs >= info.mtimeMs) { sent = file + ext; encoding = name; break; }
      }
      const sentInfo = sent === file ? info : await stat(sent);
      const hasCopies = Boolean(encoding) || Boolean(await stat(file + '.gz').catch(() => null));
      const etag = `"${sentInfo.size.toString(16)}-${Math.floor(sentInfo.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
        ETag: etag,
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (hasCopies) headers.Vary = 'Accept-Encoding';
      if (req.headers['if-none-match'] === etag) { res.writeHead(304, headers).end(); return; }
      const body = await readFile(sent);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(400).end();
    }
  });
  // Bytes on the wire (headers and bodies) and the paths asked for, for the tests' figures.
  const sockets = new Set();
  const requests = [];
  server.on('connection', (socket) => sockets.add(socket));
  server.on('request', (req) => requests.push(req.url));
  const bytesSent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: actual } = server.address();
      resolvePromise({ server, url: `http://${host}:${actual}/`, bytesSent, requests });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 && args[i + 1] !== undefined ? args[i + 1] : def; };
  const here = fileURLToPath(new URL('.', import.meta.url));
  const dir = opt('--dir', join(here, '..', 'build-web', 'site'));
  const { url } = await startServer({ dir, port: Number(opt('--port', 8080)), host: opt('--host', '127.0.0.1') });
  console.log(`Zorvane web page: ${url}  (Ctrl+C to stop)`);
}
