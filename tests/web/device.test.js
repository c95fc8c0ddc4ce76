// What the web build says and offers on a touch screen: no Exit (a page cannot close its tab),
// touch words where a text names the input, and a pinch that zooms the shop's rifle.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe, root } from './support/browser.js';
import { Fingers, toPage, waitFor, tapLabel, tapPath } from './support/touch.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

async function withGame(run) {
  const profile = newProfileDir();
  const browser = await launch(profile);
  try {
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    await run(browser.page, await Fingers.on(browser.page));
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
}

// How far the preview camera stands from the rifle, once it has settled (it is made anew when the
// shop opens and coasts after a drag).
async function cameraDistance(page) {
  const reading = async () => (await probe(page, 'point ShopStage/GunsRoot')).distance;
  let last = await reading();
  for (let i = 0; i < 40; ++i) {
    await page.waitForTimeout(250);
    const now = await reading();
    if (Math.abs(now - last) < 0.001) return now;
    last = now;
  }
  throw new Error(`the preview camera never settled (last ${last} m away)`);
}

test('the main menu offers no Exit and the back key leaves the game running', async () => {
  await withGame(async (page) => {
    await waitFor(page, 'label PLAY');
    assert.equal((await probe(page, 'rect Canvas/MainMenu/Exit')).active, false);
    const before = (await probe(page, 'scene')).frame;
    await page.keyboard.press('Escape');
    await page.waitForFunction((from) => JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['scene'])).frame > from + 10,
      before, { timeout: 15000 });
    const state = await page.evaluate(() => ({ ...document.body.dataset }));
    assert.equal(state.exit, undefined, 'the game did not end');
    assert.equal(state.state, 'running');
    assert.equal((await probe(page, 'scene')).scene, 'Menus');
  });
});

test('texts name touches, and two fingers pinch the shop rifle nearer and away', async () => {
  await withGame(async (page, fingers) => {
    await waitFor(page, 'label PLAY');
    await waitFor(page, 'shown \u25C0 Tap your name to choose one', { active: false, until: (a) => a.shown });

    await tapPath(fingers, 'Canvas/MainMenu/Column/Snipers');
    await waitFor(page, 'shown Drag to turn the rifle, pinch to zoom', { active: false, until: (a) => a.shown });
    const start = await cameraDistance(page);
    // Two fingers on the open stage, below the rifle, spreading apart and then pinching together.
    const centre = await toPage(page, await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { x: canvas.width / 2, y: canvas.height * 0.7 };
    }));
    const spread = async (from, to) => {
      await fingers.press(1, centre.x - from, centre.y);
      await fingers.press(2, centre.x + from, centre.y);
      for (let i = 1; i <= 8; ++i) {
        const apart = from + ((to - from) * i) / 8;
        await fingers.move(1, centre.x - apart, centre.y);
        await fingers.move(2, centre.x + apart, centre.y);
        await page.waitForTimeout(30);
      }
      await fingers.lift(1);
      await fingers.lift(2);
      return cameraDistance(page);
    };
    const nearer = await spread(30, 200);
    assert.ok(nearer < start - 0.2, `spreading brings the camera nearer (${start} -> ${nearer} m)`);
    const away = await spread(200, 30);
    assert.ok(away > nearer + 0.2, `pinching takes it away again (${nearer} -> ${away} m)`);

    await tapPath(fingers, 'Canvas/GearSelection/Back');
    await tapLabel(fingers, 'PLAY');
    await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
    await tapPath(fingers, 'Canvas/LevelSelection/Play');
    // Mission 1's hint as the data gives it, with each {touch|keys} choice taken on its touch side.
    const written = JSON.parse(readFileSync(join(root, 'data', 'gamedata.json'), 'utf8')).levelHints[0];
    const hint = written.replace(/\{([^|}]*)\|[^}]*\}/g, '$1');
    assert.ok(hint.includes('HOLD BREATH button') && !hint.includes('Left Shift'), hint);
    await waitFor(page, `shown ${hint}`, { timeout: 60000, active: false, until: (a) => a.shown });
  });
});
