// The offline copy: every file of this build in a cache named after the build, so a new build
// installs beside the old one and replaces it whole when it takes over. The build writes each
// file's SHA-256 here: the copy is fetched against them (the browser checks each answer), and
// what the cache gives back is checked again before it is served, so a damaged entry is dropped
// and fetched anew instead of keeping the game from starting.
'use strict';
const CACHE = 'wordsearch-@VERSION@';
const FILES = @FILES@;  // [{ name, sha256 (base64) }]

const scope = new URL(self.registration.scope);
const byPath = new Map(FILES.map((f) => [new URL(f.name, scope).pathname, f]));
// The game's own page, under the names a visit may give it; any other path is not the game's.
const PAGES = new Set([scope.pathname, `${scope.pathname}index.html`, `${scope.pathname}installed.html`]);
const INSTALLED_PAGE = 'installed.html';

function integrity(file) { return `sha256-${file.sha256}`; }

// From the network, past the browser's own cache, checked by the browser against the build's
// hash: a server still giving an older (or newer) copy fails here, not in a player's start.
function fetchChecked(file) {
  return fetch(new URL(file.name, scope), { cache: 'no-cache', credentials: 'same-origin', integrity: integrity(file) })
    .then((r) => {
      if (!r.ok) throw new Error(`${file.name}: ${r.status}`);
      return r;
    });
}

async function sha256(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
  let s = '';
  for (const b of new Uint8Array(digest)) s += String.fromCharCode(b);
  return btoa(s);
}

self.addEventListener('install', (event) => {
  // All of this build's files, or nothing: a failed install leaves no cache of its own behind.
  const install = async () => {
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(FILES.map(async (f) => cache.put(new URL(f.name, scope), await fetchChecked(f))));
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
    await self.skipWaiting();
  };
  event.waitUntil(install());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('wordsearch-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// A file of the build from the cache when its bytes are the build's; otherwise the entry goes
// and the network answers (and, checked, takes its place).
async function served(file) {
  const cache = await caches.open(CACHE);
  const key = new URL(file.name, scope);
  const hit = await cache.match(key, { ignoreSearch: true, ignoreVary: true });
  if (hit) {
    try {
      if (await sha256(hit.clone()) === file.sha256) return hit;
    } catch (e) { /* an unreadable entry is a damaged one */ }
    console.warn(`wordsearch: the offline copy of ${file.name} was damaged; fetching it again`);
    await cache.delete(key, { ignoreSearch: true, ignoreVary: true });
  }
  const fresh = await fetchChecked(file);
  cache.put(key, fresh.clone()).catch(() => {});
  return fresh;
}

// The build's own files from the cache; a visit to the game's page, whatever its query, gets
// the installed page (the first visit's page with the module left to its own file, which is
// cached too). Each was cached as the server sent it (compressed, and decoded by the browser as
// it arrived), one copy whatever encoding a later request asks for: so the server's Vary does
// not count here. Anything else, a visit to another path in the scope too, is the network's.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const file = request.mode === 'navigate' ? (PAGES.has(url.pathname) ? byPath.get(new URL(INSTALLED_PAGE, scope).pathname) : null)
                                           : byPath.get(url.pathname);
  if (!file) return;
  event.respondWith(served(file).catch(() => fetch(request)));
});
