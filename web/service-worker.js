'use strict';
// Keeps the page's files for play without a network: all of them when the page is first opened,
// then each again whenever the network gives it; without a network, the kept one.

const CACHE = 'zarn2-@PROJECT_VERSION@';
const FILES = [
  './', 'page.js', 'saves.js', 'page.css', 'zarn2.js', 'zarn2.wasm', 'manifest.webmanifest',
  '32x32.png', '192x192.png', '512x512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
  // One copy of each file, whatever the address asks of the game (?seed=N).
  const key = url.origin + url.pathname;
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
