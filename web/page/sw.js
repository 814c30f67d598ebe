'use strict';
// The web host's service worker: the page and its few files kept in the browser at the first
// visit, so that it opens again without a network. A new page replaces the kept one when the
// network has it; until then the kept one serves.
const kCache = 'zanto-site-v1';
const kFiles = ['./', './index.html', './manifest.webmanifest', './zanto.svg', './zanto-48.png',
  './zanto-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== kCache).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The network first, so that a new page is taken as soon as it is there; the kept copy when
// the network does not answer.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok && new URL(event.request.url).origin === self.location.origin) {
        const copy = response.clone();
        caches.open(kCache).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true })
      .then((kept) => kept || caches.match('./index.html'))));
});
