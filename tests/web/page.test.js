// The page around the game: what a browser without WebGL 2 shows, one tab playing at a time,
// and a page that loads nothing from elsewhere.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted } from './support/browser.js';
import { Fingers, waitFor, tapPath } from './support/touch.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

test('without WebGL 2 the page says why and downloads nothing', async () => {
  const profile = newProfileDir();
  const browser = await launch(profile, { extraArgs: ['--disable-webgl', '--disable-3d-apis'] });
  try {
    const asked = [];
    browser.page.on('request', (request) => asked.push(new URL(request.url()).pathname));
    await browser.page.goto(`${server.url}index.html`);
    await browser.page.waitForFunction(() => document.body.dataset.state === 'no-webgl2', null, { timeout: 15000 });
    assert.ok(await browser.page.isVisible('text=This browser cannot run the game'));
    assert.ok(!asked.some((path) => /sniper\.(js|wasm|data)$/.test(path)), asked.join(', '));
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
});

test('a second tab says the game is open in another and starts on what the first kept once it closes', async () => {
  const profile = newProfileDir();
  const browser = await launch(profile);
  try {
    const first = browser.page;
    await first.goto(`${server.url}index.html`);
    await gameStarted(first);
    await waitFor(first, 'label PLAY');

    const second = await browser.context.newPage();
    await second.goto(`${server.url}index.html`);
    await second.waitForFunction(() => document.body.dataset.state === 'other-tab', null, { timeout: 15000 });
    assert.ok(await second.isVisible('text=The game is open in another tab'));
    assert.equal(await second.evaluate(() => typeof Module === 'undefined' || !Module.gameStorage), true,
      'the second tab has not read the profile');

    // The first tab plays on and writes while the second waits.
    const fingers = await Fingers.on(first);
    await tapPath(fingers, 'Canvas/MainMenu/Settings');
    await tapPath(fingers, 'Canvas/SettingsPanel/Window/Switches/Sound');
    await waitFor(first, 'pref AmbientSound', { active: false, until: (answer) => answer.value === 0 });
    await first.waitForFunction(() => Module.gameStorage.inFlight === 0, null, { timeout: 15000 });
    await first.close();

    await gameStarted(second);
    assert.equal(await second.isVisible('text=The game is open in another tab'), false);
    assert.equal((await waitFor(second, 'pref AmbientSound', { active: false })).value, 0);
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
});

test('the page loads and runs the game under a policy that refuses anything from elsewhere', async () => {
  const profile = newProfileDir();
  const browser = await launch(profile);
  try {
    await browser.page.addInitScript(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (e) => window.refused.push(e.violatedDirective + ' ' + e.blockedURI));
    });
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    await waitFor(browser.page, 'label PLAY');
    assert.deepEqual(await browser.page.evaluate(() => window.refused), [], 'the game itself needs nothing refused');
    const policy = await browser.page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
    assert.match(policy, /default-src 'self'/);
    const elsewhere = server.url.replace('127.0.0.1', 'localhost');
    const outcome = await browser.page.evaluate(async (address) => {
      try { await fetch(address + 'index.html'); return 'fetched'; } catch (error) { return 'refused'; }
    }, elsewhere);
    assert.equal(outcome, 'refused');
    assert.ok((await browser.page.evaluate(() => window.refused)).some((line) => line.startsWith('connect-src')));
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
});
