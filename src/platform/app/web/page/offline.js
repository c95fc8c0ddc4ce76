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

  const pageBuild = (document.querySelector('meta[name="sniper-build-id"]') || {}).content;
  const never = () => new Promise(() => {});

  // The build of the worker serving this page, or null when it does not answer.
  function servingBuild() {
    return new Promise((answer) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => answer(event.data);
      navigator.serviceWorker.controller.postMessage('build?', [channel.port2]);
      setTimeout(() => answer(null), 2000);
    });
  }

  // Before any of the game's code runs (the page's start waits for this, index.html): a page
  // of one build served by another's worker (the browser switched workers while it loaded)
  // loads again, and a new build found during the last launch, waiting beside the one that ran,
  // takes over now.
  window.sniperBuildReady = (async () => {
    if (!navigator.serviceWorker.controller) return;
    const serving = pageBuild ? await servingBuild() : null;
    if (serving && serving !== pageBuild) {
      location.reload();
      return never();
    }
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting) return;
    registration.waiting.postMessage('take-over');
    // The page loads again when it has taken over; should it not, the old build plays whole
    // rather than keep a player waiting, and the new one is asked again at the next launch.
    await new Promise((late) => setTimeout(late, 5000));
    console.warn('The new build did not take over; this launch plays the one before');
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
