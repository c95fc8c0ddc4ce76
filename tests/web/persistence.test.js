// The profile and the game-services records in the browser's storage: a write the browser has
// confirmed survives the tab's renderer or the whole browser being killed at once, storage that
// is blocked or full leaves the game playable in memory with the same messages as the desktop
// store, a full one takes the held-back changes by itself once it has room, and a profile the
// earlier builds kept in local storage is moved over once.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  root, startServer, launch, launchKillable, newProfileDir, removeProfileDir, gameStarted, probe,
} from './support/browser.js';
import { Fingers, waitFor, tapPath, tapLabel } from './support/touch.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });


test('a setting written just before the renderer is killed is there after a relaunch', async () => {
  const profile = newProfileDir();
  try {
    let browser = await launch(profile);
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    const fingers = await Fingers.on(browser.page);
    await waitFor(browser.page, 'label PLAY');
    assert.equal((await probe(browser.page, 'pref AmbientSound')).value, 3);
    await tapPath(fingers, 'Canvas/MainMenu/Settings');
    await tapPath(fingers, 'Canvas/SettingsPanel/Window/Switches/Sound');
    await waitFor(browser.page, 'pref AmbientSound', { active: false });
    assert.equal((await probe(browser.page, 'pref AmbientSound')).value, 0);
    // The renderer dies the moment the game has written: no unload, no flush of its own.
    const cdp = await browser.page.context().newCDPSession(browser.page);
    const crashed = browser.page.waitForEvent('crash', { timeout: 15000 });
    cdp.send('Page.crash').catch(() => {});  // never answered: the renderer is gone
    await crashed;
    await browser.context.close();

    browser = await launch(profile);
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    assert.equal((await waitFor(browser.page, 'pref AmbientSound', { active: false })).value, 0);
    await browser.context.close();
  } finally {
    removeProfileDir(profile);
  }
});

// Storage made to refuse, the way a blocked site or a full disk refuses. A full one takes
// writes again when the page sets window.storageHasRoom.
const refusals = {
  blocked: () => {
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('access to storage is denied', 'SecurityError'); },
    });
  },
  full: () => {
    window.storageHasRoom = false;
    for (const name of ['put', 'delete', 'clear']) {
      const real = IDBObjectStore.prototype[name];
      IDBObjectStore.prototype[name] = function (...args) {
        if (!window.storageHasRoom) throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
        return real.apply(this, args);
      };
    }
  },
};

// Until the browser has confirmed every write the game handed it.
async function storageSettled(page) {
  await page.waitForFunction(() => Module.gameStorage && Module.gameStorage.inFlight === 0, null, { timeout: 15000 });
}

for (const [kind, message, notice] of [
  ['blocked', /Profile in the browser's storage cannot be written \(SecurityError: access to storage is denied\); this session's progress will not be kept/,
    'Progress cannot be saved right now: the browser does not let the game keep anything, and nothing of this session will be kept.'],
  ['full', /Profile in the browser's storage: a write failed \(QuotaExceededError: the quota has been exceeded\); changes are kept in memory and written as soon as the storage takes them/,
    "Progress cannot be saved right now: the browser's storage for the game is full."],
]) {
  test(`${kind} storage is told to the player and logged once, and play goes on in memory`, async () => {
    const profile = newProfileDir();
    try {
      const browser = await launch(profile);
      await browser.page.addInitScript(refusals[kind]);
      await browser.page.goto(`${server.url}index.html`);
      await gameStarted(browser.page);
      await waitFor(browser.page, 'label PLAY');
      // Start-up wrote the first-run values: they are kept for the session.
      assert.equal((await probe(browser.page, 'pref Cash')).value, 100);
      const said = browser.log.filter((line) => message.test(line));
      assert.equal(said.length, 1, browser.log.join('\n'));
      await waitFor(browser.page, `shown ${notice}`, { active: false, until: (answer) => answer.shown });
      await browser.context.close();
    } finally {
      removeProfileDir(profile);
    }
  });
}

test('a full storage takes the held-back changes by itself once it has room, with no further change', async () => {
  const profile = newProfileDir();
  try {
    let browser = await launch(profile);
    await browser.page.addInitScript(refusals.full);
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    const fingers = await Fingers.on(browser.page);
    await waitFor(browser.page, "shown Progress cannot be saved right now: the browser's storage for the game is full.",
      { active: false, until: (answer) => answer.shown });
    await tapLabel(fingers, 'OK');
    await tapPath(fingers, 'Canvas/MainMenu/Settings');
    await tapPath(fingers, 'Canvas/SettingsPanel/Window/Switches/Sound');
    await waitFor(browser.page, 'pref AmbientSound', { active: false, until: (answer) => answer.value === 0 });
    await browser.page.evaluate(() => { window.storageHasRoom = true; });
    const retried = /the storage takes writes again; every change is saved/;
    for (let waited = 0; waited < 10000 && !browser.log.some((line) => retried.test(line)); waited += 100) {
      await browser.page.waitForTimeout(100);
    }
    assert.ok(browser.log.some((line) => retried.test(line)), browser.log.join('\n'));
    await storageSettled(browser.page);
    await browser.context.close();

    browser = await launch(profile);
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    assert.equal((await waitFor(browser.page, 'pref AmbientSound', { active: false })).value, 0);
    assert.equal((await probe(browser.page, 'pref Cash')).value, 100, 'the first-run values went with it');
    await browser.context.close();
  } finally {
    removeProfileDir(profile);
  }
});

test('a profile kept in local storage by an earlier build is moved over once', async () => {
  const profile = newProfileDir();
  try {
    let browser = await launch(profile);
    await browser.page.goto(`${server.url}tests/e2e/m01_win_street.txt`);
    await browser.page.evaluate(() => {
      localStorage.setItem('sniper:sFirstRun', 'i3');
      localStorage.setItem('sniper:sCash', 'i4321');
      localStorage.setItem('sniper:sLevelsOfStory_One', 'i3');
      localStorage.setItem('sniper:sSensitivity', 'f4.5');
      localStorage.setItem('elsewhere', 'not the game\'s');
    });
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    await waitFor(browser.page, 'label PLAY');
    assert.equal((await probe(browser.page, 'pref Cash')).value, 4321);
    assert.equal((await probe(browser.page, 'pref Sensitivity')).value, 4.5);
    await storageSettled(browser.page);
    const left = await browser.page.evaluate(() => Object.keys(localStorage).sort());
    assert.deepEqual(left, ['elsewhere'], 'the old entries go once they are moved, and only the game\'s');
    // Put back as an old build would have left it: the move is not made a second time.
    await browser.page.evaluate(() => localStorage.setItem('sniper:sCash', 'i1'));
    await browser.context.close();

    browser = await launch(profile);
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    await waitFor(browser.page, 'label PLAY');
    assert.equal((await probe(browser.page, 'pref Cash')).value, 4321);
    assert.equal((await probe(browser.page, 'pref LevelsOfStory_One')).value, 3);
    await browser.context.close();
  } finally {
    removeProfileDir(profile);
  }
});

// The day the first session plays on: two days back, so a record made again today reads otherwise.
const shiftBack = 2 * 86400000;
const dayOf = (time) => {
  const date = new Date(time);
  const days = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
  const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
  return `${days[date.getDay()]} ${String(date.getDate()).padStart(2, ' ')} ${months[date.getMonth()]} ${date.getFullYear()}`;
};

test('a win survives the whole browser killed 0.1 s after the write, achievements and scores with it', async () => {
  const profile = newProfileDir();
  try {
    const win = readFileSync(join(root, 'tests/e2e/m01_win_street.txt'), 'utf8') + '\nwait 600\n';
    server.serve('/win-and-stay.txt', win);
    const first = await launchKillable(profile);
    await first.page.addInitScript((shift) => {
      const now = Date.now.bind(Date);
      Date.now = () => now() - shift;
    }, shiftBack);
    await first.page.goto(`${server.url}index.html?script=/win-and-stay.txt`);
    await gameStarted(first.page);
    await waitFor(first.page, 'pref LevelsOfStory_One', { active: false, timeout: 120000, until: (answer) => answer.value === 2 });
    assert.equal((await probe(first.page, 'pref Cash')).value, 200);
    await storageSettled(first.page);
    await new Promise((done) => setTimeout(done, 100));
    await first.kill();

    const browser = await launch(profile);
    try {
      await browser.page.goto(`${server.url}index.html`);
      await gameStarted(browser.page);
      assert.equal((await waitFor(browser.page, 'pref Cash', { active: false })).value, 200);
      assert.equal((await probe(browser.page, 'pref LevelsOfStory_One')).value, 2);
      const fingers = await Fingers.on(browser.page);
      const then = dayOf(Date.now() - shiftBack);
      await tapLabel(fingers, 'Leaderboards');
      const heads = await waitFor(browser.page, 'text GameServicesScreen/List/Row0/Detail');
      assert.match(heads.text, new RegExp(`^Best [1-9]\\d* on ${then} `), heads.text);
      await tapPath(fingers, 'GameServicesScreen/Close');
      await tapLabel(fingers, 'Achievements');
      // Signing in today reports the login again; the unlock kept is the first one.
      const login = await waitFor(browser.page, 'text GameServicesScreen/List/Row0/Detail');
      assert.match(login.text, new RegExp(`Unlocked ${then} `), login.text);
    } finally {
      await browser.context.close();
    }
  } finally {
    removeProfileDir(profile);
  }
});
