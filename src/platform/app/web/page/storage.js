// The game's storage in the browser: one IndexedDB database holding the profile (one record a
// key, in the stored form the game reads) and the game-services records (the whole store as one
// image). It is read before the game's main runs, so the game reads a copy in memory and never
// waits; each write is one transaction asked for with strict durability, and it counts as kept
// only when the browser reports the transaction complete, by then flushed to the disk.
//
// A profile from the earlier builds, which kept it in local storage, is moved here once: it is
// handed to the game as entries still to write, and the first profile write that completes
// carries the mark that says so, after which the old entries are removed.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function openGameStorage() {
  const kept = Module.gameStorage = {
    db: null,
    refusal: '',
    profile: {},
    legacy: {},
    gameServicesImage: null,
    inFlight: 0,
  };
  const describe = (error) => String(error && error.name ? error.name + ': ' + error.message : error);
  const legacyPrefix = 'sniper:';

  function readLegacy() {
    const entries = {};
    try {
      const storage = window.localStorage;
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (key !== null && key.startsWith(legacyPrefix)) entries[key] = storage.getItem(key);
      }
    } catch (ignored) {
      // No old storage to read, so nothing to move.
    }
    return entries;
  }

  function readAll(db) {
    return new Promise((done, fail) => {
      const tx = db.transaction(['profile', 'gameServices', 'meta'], 'readonly');
      const profile = tx.objectStore('profile');
      const keys = profile.getAllKeys();
      const values = profile.getAll();
      const image = tx.objectStore('gameServices').get('image');
      const moved = tx.objectStore('meta').get('legacyMoved');
      tx.oncomplete = () => {
        keys.result.forEach((key, i) => { kept.profile[key] = values.result[i]; });
        kept.gameServicesImage = image.result instanceof Uint8Array ? image.result : null;
        if (!moved.result) kept.legacy = readLegacy();
        done();
      };
      tx.onabort = () => fail(tx.error || new DOMException('the read was abandoned', 'AbortError'));
    });
  }

  function open() {
    return new Promise((done, fail) => {
      const request = indexedDB.open('sniper', 1);
      request.onupgradeneeded = () => {
        const db = request.result;
        for (const name of ['profile', 'gameServices', 'meta']) {
          if (!db.objectStoreNames.contains(name)) db.createObjectStore(name);
        }
      };
      request.onsuccess = () => done(request.result);
      request.onerror = () => fail(request.error);
      request.onblocked = () => fail(new DOMException('an older page holds the storage open', 'InvalidStateError'));
    });
  }

  addRunDependency('game-storage');
  Promise.resolve()
    .then(open)
    .then((db) => {
      kept.db = db;
      // Another page upgrading or deleting the database: let it, and refuse writes from here on.
      db.onversionchange = () => { db.close(); kept.db = null; };
      return readAll(db);
    })
    .catch((error) => {
      kept.db = null;
      kept.refusal = describe(error);
    })
    .finally(() => removeRunDependency('game-storage'));

  // One transaction: `change(stores)` puts and deletes; `settled(reason)` hears '' once the
  // browser has made it durable, or why it was refused. A refusal undoes the whole transaction.
  kept.write = function (names, change, settled) {
    let answered = false;
    const answer = (reason) => {
      if (answered) return;
      answered = true;
      kept.inFlight -= 1;
      settled(reason);
    };
    kept.inFlight += 1;
    let tx;
    try {
      if (!kept.db) throw new DOMException('the storage was closed by another page', 'InvalidStateError');
      tx = kept.db.transaction(names, 'readwrite', { durability: 'strict' });
      tx.oncomplete = () => answer('');
      tx.onabort = () => answer(describe(tx.error || new DOMException('the write was abandoned', 'AbortError')));
      change((name) => tx.objectStore(name));
    } catch (error) {
      try { if (tx) tx.abort(); } catch (ignored) { /* already finished */ }
      answer(describe(error));
    }
  };

  // batch: { clear, entries: [[key, value or null], ...], legacyMoved }.
  kept.writeProfile = function (batch, settled) {
    kept.write(['profile', 'meta'], (store) => {
      const profile = store('profile');
      if (batch.clear) profile.clear();
      // No destructuring here: emscripten's minifier mangles it.
      batch.entries.forEach((change) => {
        if (change[1] === null) profile.delete(change[0]); else profile.put(change[1], change[0]);
      });
      if (batch.legacyMoved) store('meta').put(true, 'legacyMoved');
    }, (reason) => {
      if (!reason && batch.legacyMoved) removeLegacy();
      settled(reason);
    });
  };

  kept.writeGameServicesImage = function (image, settled) {
    kept.write(['gameServices'], (store) => { store('gameServices').put(image, 'image'); }, settled);
  };

  function removeLegacy() {
    try {
      Object.keys(kept.legacy).forEach((key) => window.localStorage.removeItem(key));
    } catch (ignored) {
      // The mark is written: the old entries are never read again, removed or not.
    }
    kept.legacy = {};
  }
});
