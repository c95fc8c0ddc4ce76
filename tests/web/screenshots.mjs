// Takes the web build's screenshots for docs/screens/web/, through the browser at a phone's
// sizes: the main menu and mission 1 through the scope, held sideways and upright; on two
// phones at their own pixel ratios, also the play screen and the same with a notch.
//   node tests/web/screenshots.mjs [OUTPUT_DIR]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe, root } from './support/browser.js';
import { Fingers, toPage, waitFor, tapLabel, tapPath } from './support/touch.js';

const out = process.argv[2] || join(root, 'docs', 'screens', 'web');
mkdirSync(out, { recursive: true });
const server = await startServer();

// Drags the view until the target is near the crosshair, learning the drag's reach as it goes.
async function lookAt(fingers, path, width, height) {
  const page = fingers.page;
  const start = { x: width * 0.4, y: height * 0.45 };
  const gain = { x: 1, y: 1 };
  for (let i = 0; i < 8; ++i) {
    const before = await probe(page, `point ${path}`);
    const error = { x: before.x - width / 2, y: before.y - height / 2 };
    if (Math.hypot(error.x, error.y) < 20) return;
    const drag = { x: Math.max(-300, Math.min(300, error.x * gain.x)), y: Math.max(-300, Math.min(300, error.y * gain.y)) };
    await fingers.drag(1, start, { x: start.x + drag.x, y: start.y + drag.y }, 6);
    await page.waitForTimeout(400);
    const after = await probe(page, `point ${path}`);
    for (const axis of ['x', 'y']) {
      const moved = before[axis] - after[axis];
      if (Math.abs(drag[axis]) > 20 && Math.abs(moved) > 5 && Math.sign(moved) === Math.sign(drag[axis])) {
        gain[axis] = Math.abs(drag[axis] / moved);
      }
    }
  }
}

async function shoot(width, height, { scale = 1, notch = 0 } = {}) {
  const profile = newProfileDir();
  const browser = await launch(profile, { width, height, scale });
  const { page } = browser;
  const name = `${width}x${height}` + (notch ? '-notch' : '');
  try {
    if (notch) {
      const devtools = await browser.context.newCDPSession(page);
      await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: notch, bottom: 21 } });
    }
    await page.goto(`${server.url}index.html`);
    await gameStarted(page);
    const fingers = await Fingers.on(page);
    await waitFor(page, 'label PLAY');
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(out, `menu-${name}.png`) });
    await tapLabel(fingers, 'PLAY');
    await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
    await tapPath(fingers, 'Canvas/LevelSelection/Play');
    await tapLabel(fingers, 'OK');
    const controls = 'Canvas/Gameplay/Controls';
    await waitFor(page, `rect ${controls}/Fire`);
    if (scale > 1) {
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(out, `play-${name}.png`) });
    }
    await lookAt(fingers, 'Levels/Mission1/Characters/Target/Hips/Spine/Head', width, height);
    const slider = await probe(page, `rect ${controls}/Zoom`);
    const handle = await probe(page, `rect ${controls}/Zoom/Handle Slide Area/Handle`);
    const top = slider.y + 4, bottom = slider.y + slider.height - 4;
    const to = Math.abs(handle.cy - top) > Math.abs(handle.cy - bottom) ? top : bottom;
    await fingers.drag(1, await toPage(page, { x: handle.cx, y: handle.cy }), await toPage(page, { x: handle.cx, y: to }), 12, 30);
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(out, `scope-${name}.png`) });
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
}

await shoot(2400, 1080);
await shoot(915, 412, { scale: 2.625 });
await shoot(844, 390, { scale: 3 });
await shoot(844, 390, { scale: 3, notch: 44 });
// Upright, the page asks for the phone to be turned; the game waits underneath.
const profile = newProfileDir();
const browser = await launch(profile, { width: 1080, height: 2400 });
await browser.page.goto(`${server.url}index.html`);
await gameStarted(browser.page);
await waitFor(browser.page, 'label PLAY');
await browser.page.screenshot({ path: join(out, 'portrait-1080x2400.png') });
await browser.context.close();
removeProfileDir(profile);
await server.close();
console.log('screenshots in ' + out);
