// The site's service worker: every file of the game is kept at install, so after the first
// visit the game starts with no network. The build writes the version (a hash of the files)
// below; a new version fills a new cache and drops the old one once it is active.
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'brickwave-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('brickwave-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page itself whatever its query), the rest
// (the cross-promotion configuration) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, {ignoreSearch: request.mode === 'navigate'}))
    .then((hit) => hit || fetch(request)));
});
