// The page around the game: what a browser without WebGL 2 shows.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir } from './support/browser.js';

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
