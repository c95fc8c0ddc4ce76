'use strict';
// The page kept on the phone for offline play (offline-worker.js). A page opened from a file or an
// insecure address has no service workers; it plays as before, online only.
(function () {
  if (!('serviceWorker' in navigator)) return;

  // A page runs the files of one build. Whenever a new build takes over while this page is still
  // loading (asked below, or by the browser itself once no page held the old one), the page
  // starts again on it; once the game runs, every file it needs is loaded.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (document.body.dataset.state !== 'running') location.reload();
  });

  // A new build found during the last launch waits beside the one that ran; it takes over now,
  // before any of the old build's code runs. The page's start waits for this (index.html).
  window.sniperBuildReady = (async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return;
    registration.waiting.postMessage('take-over');
    await new Promise(() => {});  // the page loads again when it has
  })().catch((error) => console.warn('The new build could not take over: ' + error));

  // Installed once the page has loaded, so its files never compete with the game's first
  // download. A browser that cannot run the game downloads nothing, the worker's files included.
  window.addEventListener('load', () => {
    if (document.body.dataset.state === 'no-webgl2') return;
    navigator.serviceWorker.register('offline-worker.js').catch((error) => {
      console.warn('The game cannot be kept for offline play: ' + error);
    });
  });
})();
