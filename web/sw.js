// Offline copy of the page: every file of this build is cached on the first visit
// and served from the cache afterwards. The build fills in its version and file list.
// A new version waits until the player takes it ("重新載入"), so a page never runs
// with the engine of another version.

const VERSION = '__VERSION__';
const FILES = __FILES__; // eslint-disable-line no-undef -- the build writes the list here
const CACHE = `zorvane-${VERSION}`;

// On the first visit the page has just downloaded these files (the engine's WebAssembly
// among them): the copy is taken from the browser's HTTP cache instead of a second download.
// An update asks the server again (revalidated), so a new version never takes an old file.
self.addEventListener('install', (event) => {
  const firstInstall = !self.registration.active;
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(async (file) => {
    const request = new Request(file, { cache: firstInstall ? 'force-cache' : 'no-cache' });
    const response = await fetch(request);
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    await cache.put(file, response);
  }))));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-new-version') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zorvane-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const key = request.mode === 'navigate' ? new URL('./', self.registration.scope).href : url.href.split('#')[0];
    const hit = (await cache.match(key, { ignoreSearch: request.mode === 'navigate' })) || (await cache.match(request));
    if (hit) return hit;
    return fetch(request);
  })());
});
