// A phone with a notch: the page asks for the whole screen and hands the game the safe-area insets,
// and every control of the menus, a dialog, the briefing and the play screen stays inside them,
// with the notch on the left and then on the right. Sizes are read in the page's CSS pixels.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe } from './support/browser.js';
import { Fingers, waitFor, tapLabel, tapPath } from './support/touch.js';

const notch = 44; // CSS pixels, as a phone's camera cut-out takes
const bottomBar = 21; // the bar a phone without a home button keeps along the bottom

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

// Every control the probe lists lies inside the safe area, and none is under 44 points.
async function controlsInside(page, where) {
  const answer = await probe(page, 'controls');
  const { width, height, safe, pixelsPerPoint } = answer;
  const inside = { left: safe.left - 1, top: safe.top - 1, right: width - safe.right + 1, bottom: height - safe.bottom + 1 };
  const shown = answer.controls.filter((c) => c.active);
  assert.ok(shown.length > 0, `${where}: no controls`);
  for (const c of shown) {
    // The view a finger drags fills the whole screen on purpose.
    if (c.width >= width - 1 && c.height >= height - 1) continue;
    const what = `${where}: ${c.path} at ${JSON.stringify([c.x, c.y, c.width, c.height])}`;
    assert.ok(c.x >= inside.left && c.x + c.width <= inside.right, `${what} leaves the safe area (${JSON.stringify(safe)})`);
    assert.ok(c.y >= inside.top && c.y + c.height <= inside.bottom, `${what} leaves the safe area (${JSON.stringify(safe)})`);
    assert.ok(Math.min(c.width, c.height) / pixelsPerPoint >= 44 - 0.5, `${what} is under 44 points`);
  }
  return shown.length;
}

for (const side of ['left', 'right']) {
  test(`with a notch on the ${side}, every control of every screen stays clear of it`, { timeout: 240000 }, async () => {
    const profile = newProfileDir();
    const browser = await launch(profile, { width: 844, height: 390, scale: 3 });
    const { page, context } = browser;
    try {
      const devtools = await context.newCDPSession(page);
      await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: { [side]: notch, bottom: bottomBar } });
      await page.goto(`${server.url}index.html?windowed`);
      await gameStarted(page);
      const fingers = await Fingers.on(page);
      await waitFor(page, 'label PLAY');
      // The insets reach the game in canvas pixels.
      const screen = await waitFor(page, 'controls', { active: false, until: (a) => a.safe[side] > 0 });
      assert.ok(Math.abs(screen.safe[side] - notch * screen.pixelsPerPoint) < 1, JSON.stringify(screen));
      assert.ok(Math.abs(screen.safe.bottom - bottomBar * screen.pixelsPerPoint) < 1, JSON.stringify(screen));
      const other = side === 'left' ? 'right' : 'left';
      assert.equal(screen.safe[other], 0);

      await controlsInside(page, 'main menu');
      await tapLabel(fingers, 'Settings');
      await waitFor(page, 'rect Canvas/SettingsPanel/Window');
      await controlsInside(page, 'settings');
      await tapPath(fingers, 'Canvas/SettingsPanel/Window/Close');
      await tapLabel(fingers, 'PLAY');
      await waitFor(page, 'rect Canvas/LevelSelection/Pages/Page1/Mission1');
      await controlsInside(page, 'mission selection');
      await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
      await tapPath(fingers, 'Canvas/LevelSelection/Play');
      await waitFor(page, 'label OK', { timeout: 60000 });
      await controlsInside(page, 'briefing');
      await tapLabel(fingers, 'OK');
      await waitFor(page, 'rect Canvas/Gameplay/Controls/Fire');
      await page.waitForTimeout(500);
      const onThePlayScreen = await controlsInside(page, 'play screen');
      assert.ok(onThePlayScreen >= 5, `the play screen lists ${onThePlayScreen} controls`);
    } finally {
      await context.close();
      removeProfileDir(profile);
    }
  });
}
