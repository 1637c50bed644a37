// The offline copy: every file of this build in a cache named after the build, so a new build
// installs beside the old one and replaces it whole when it takes over.
'use strict';
const CACHE = 'wordsearch-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('wordsearch-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's own files from the cache; every visit to the page, whatever its query, gets the
// installed page (the first visit's page with the module left to its own file, which is cached
// too). Each was cached as the server sent it (compressed, and decoded by the browser as it
// arrived), one copy whatever encoding a later request asks for: so the server's Vary does not
// count here.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const options = { cacheName: CACHE, ignoreSearch: true, ignoreVary: true };
  const lookup = caches.match(request.mode === 'navigate' ? 'installed.html' : request, options);
  event.respondWith(lookup.then((hit) => hit || fetch(request)));
});
