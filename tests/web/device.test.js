// What the web build says and offers on a touch screen: no Exit (a page cannot close its tab),
// touch words where a text names the input, and a pinch that zooms the shop's rifle.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe } from './support/browser.js';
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

// How long the rifle looks on screen, from the stock to the barrel.
async function rifleLength(page) {
  const model = 'ShopStage/GunsRoot/Gun0/Model';
  const stock = await probe(page, `point ${model}/Stock`);
  const barrel = await probe(page, `point ${model}/Barrel`);
  return Math.hypot(barrel.x - stock.x, barrel.y - stock.y);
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
    await page.waitForTimeout(500);
    const start = await rifleLength(page);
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
      await page.waitForTimeout(600);
      return rifleLength(page);
    };
    const nearer = await spread(30, 200);
    assert.ok(nearer > start * 1.15, `spreading brings the rifle nearer (${start} -> ${nearer} px long)`);
    const away = await spread(200, 30);
    assert.ok(away < nearer / 1.15, `pinching takes it away again (${nearer} -> ${away} px long)`);

    await tapPath(fingers, 'Canvas/GearSelection/Back');
    await tapLabel(fingers, 'PLAY');
    await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
    await tapPath(fingers, 'Canvas/LevelSelection/Play');
    const hint = 'Look for the red jacket on the porch across the street. Hold your breath with the HOLD BREATH button, then fire.';
    await waitFor(page, `shown ${hint}`, { timeout: 60000, active: false, until: (a) => a.shown });
  });
});
