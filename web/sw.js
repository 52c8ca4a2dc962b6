// The service worker: keeps one build of the game (the page, liftshot.js, .wasm, .data and
// the icons) in a cache named after that build, so the game starts and plays with no network
// once it has been opened. The build stamp and the file list are written by scripts/stamp-web
// when the page is built; a new build is a new stamp, so the browser installs this worker
// again, fills a new cache and, once it takes over, deletes the old one.
'use strict';

const kBuild = 'unstamped';
const kFiles = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'liftshot.js', 'liftshot.wasm',
  'liftshot.data', 'icons/180x180.png', 'icons/192x192.png', 'icons/512x512.png', 'icons/maskable-512x512.png'];

const kCachePrefix = 'liftshot-';
const kCache = kCachePrefix + kBuild;
// An unstamped page (copied by hand, never built) cannot tell one build from another: it
// asks the network first and keeps the cache only for when there is none.
const kNetworkFirst = kBuild === 'unstamped';

self.addEventListener('install', (event) => {
  // Checked with the server, so every file is of this build, but not downloaded again when the
  // page has just fetched the same bytes (a first visit would otherwise load the game twice).
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A page whose game is running has everything it needs; it lets a waiting new build take over
// then, so that no page ever loads files of two builds.
self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-over') self.skipWaiting();
});

// The page's address carries the game's flags in its query string: every address of the page
// is the one cached page.
function cacheKey(request) {
  return request.mode === 'navigate' ? 'index.html' : request;
}

async function fromCache(request) {
  const cache = await caches.open(kCache);
  return cache.match(cacheKey(request), { ignoreSearch: request.mode === 'navigate' });
}

async function respond(request) {
  if (kNetworkFirst) {
    try {
      return await fetch(request);
    } catch (e) {
      const cached = await fromCache(request);
      if (cached) return cached;
      throw e;
    }
  }
  return (await fromCache(request)) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(request));
});
