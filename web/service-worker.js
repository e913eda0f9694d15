'use strict';
// Keeps the page's files for play without a network: when the page is first opened, the copies
// the browser has just fetched for it (fetched again only where its cache has none), then each
// again whenever the network gives it; without a network, the kept one.

const CACHE = 'zarn2-@PROJECT_VERSION@';
// What the page needs to play: kept at once, from the copies the browser has just fetched for it.
const PAGE = ['index.html', 'page.js', 'saves.js', 'menu.js', 'link.js', 'page.css', 'zarn2.js', 'zarn2.wasm'];
// What the browser asks for later, if at all (the manifests, the icons, the licence): kept now if
// the browser has them already, else when it asks for them through this worker, so that none of
// them comes twice.
const LATER = [...'@ZARN2_PAGE_MANIFESTS@'.split(' '), '192x192.png', '512x512.png', 'LICENSE.txt'];

// One copy of each file, whatever the address asks of the game (?seed=N); the folder is its
// index.html.
function keyOf(url) {
  const path = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  return url.origin + path;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const keep = async (file, needed) => {
      const url = new URL(file === 'index.html' ? './' : file, self.location);
      const response = await fetch(url, needed ? { cache: 'force-cache' } : { cache: 'only-if-cached', mode: 'same-origin' })
        .catch((e) => { if (needed) throw e; });
      if (response?.ok) await cache.put(keyOf(new URL(file, self.location)), response);
      else if (needed) throw new Error(`${file}: ${response.status}`);
    };
    await Promise.all([...PAGE.map((f) => keep(f, true)), ...LATER.map((f) => keep(f, false))]);
    await self.skipWaiting();
  })());
});

// Files kept by another version of the page are let go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = keyOf(url);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(event.request);
      // Kept while the page already has it.
      if (response.ok) event.waitUntil(cache.put(key, response.clone()));
      return response;
    } catch (offline) {
      const kept = await cache.match(key);
      if (kept) return kept;
      throw offline;
    }
  })());
});
