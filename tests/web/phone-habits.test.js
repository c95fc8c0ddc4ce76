// What a phone game does around the play: its sound stops while the page is hidden and comes
// back with it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted } from './support/browser.js';
import { Fingers } from './support/touch.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

// Headless pages are never hidden by the browser itself: the page is told it is, as a phone's
// browser tells it when the player switches apps.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const audioState = (page) => page.evaluate(() => Module.sniperAudio && Module.sniperAudio.context.state);

test('the sound is suspended while the page is hidden and resumes when it is shown', async () => {
  const profile = newProfileDir();
  const browser = await launch(profile, { width: 915, height: 412, scale: 2.625 });
  try {
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    const fingers = await Fingers.on(browser.page);
    await fingers.tap(450, 200);  // the first touch lets the page play sound
    await browser.page.waitForFunction(() => Module.sniperAudio.context.state === 'running', null, { timeout: 10000 });

    await setHidden(browser.page, true);
    await browser.page.waitForFunction(() => Module.sniperAudio.context.state === 'suspended', null, { timeout: 10000 });
    await setHidden(browser.page, false);
    await browser.page.waitForFunction(() => Module.sniperAudio.context.state === 'running', null, { timeout: 10000 });
    assert.equal(await audioState(browser.page), 'running');
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
});
