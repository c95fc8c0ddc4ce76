'use strict';
// Keeps one build of the page on the phone, so the game starts from the home screen with no
// network. scripts/stamp-offline-worker writes the build's name and files in at build time: a new
// build is a new worker, which fetches all of its files into a cache of its own while the old
// build plays, and takes over at the next launch, before that page runs any code. So a page
// never loads files of two builds, and the player's profile (kept in the page's own storage, not
// in these caches) is never touched by an update.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'sniper-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

// Asked by the page at a launch, before the old build's code runs (offline.js): which build this
// is, and to take over from the one before.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data === 'build?' && event.ports[0]) event.ports[0].postMessage(BUILD);
});

// The older builds' caches go once this build is the one pages use.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('sniper-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The build's files come from its cache; anything else of the page's own (the whole fonts, when
// a name needs them) is fetched once and kept with the build.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') await cache.put(request, response.clone());
    return response;
  }));
});
