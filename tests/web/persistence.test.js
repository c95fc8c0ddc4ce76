// The profile in the browser's storage: a write that returned survives the tab's renderer being
// killed at once, and storage that is blocked or full leaves the game playable in memory with
// the same messages as the desktop store.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe } from './support/browser.js';
import { Fingers, waitFor, tapPath } from './support/touch.js';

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

// Storage made to refuse, the way a blocked site or a full disk refuses.
const refusals = {
  blocked: () => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('access to storage is denied', 'SecurityError'); },
    });
  },
  full: () => {
    Storage.prototype.setItem = function () {
      throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
    };
  },
};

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
