// A player moves FIRE where the right thumb wants it, by touch, on a 915x412 phone: the settings'
// Controls button opens the layout editor, a finger drags FIRE to the bottom centre, Save keeps it.
// After the page is closed and opened again, mission 1's play screen has FIRE there: a press
// where it used to be fires nothing, a press at the new place fires a round.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe } from './support/browser.js';
import { Fingers, toPage, waitFor, tapLabel, tapPath } from './support/touch.js';

const phone = { width: 915, height: 412, scale: 2.625 };
const fire = 'Canvas/Gameplay/Controls/Fire';
const ammo = 'Canvas/Gameplay/Controls/Ammo';

let server, profile, browser;
before(async () => {
  server = await startServer();
  profile = newProfileDir();
});
after(async () => {
  if (browser) await browser.context.close();
  await server.close();
  removeProfileDir(profile);
});

async function canvasSize(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height };
  });
}

async function press(fingers, at, hold = 150) {
  const point = await toPage(fingers.page, at);
  await fingers.press(3, point.x, point.y);
  await fingers.page.waitForTimeout(hold);
  await fingers.lift(3);
  await fingers.page.waitForTimeout(400);
}

test('FIRE moved by touch stays moved after a relaunch and fires from its new place', { timeout: 240000 }, async () => {
  browser = await launch(profile, phone);
  let { page } = browser;
  await page.goto(`${server.url}index.html`);
  await gameStarted(page);
  let fingers = await Fingers.on(page);

  await tapLabel(fingers, 'Settings');
  await tapPath(fingers, 'Canvas/SettingsPanel/Window/ControlLayout');
  const before = await waitFor(page, 'rect ControlLayout/Controls/Fire');
  const screen = await canvasSize(page);
  // To the bottom centre, below the toolbar and clear of the other controls.
  const target = { x: screen.width / 2, y: screen.height * 0.68 };
  await fingers.drag(1, await toPage(page, { x: before.cx, y: before.cy }), await toPage(page, target), 12, 30);
  const moved = await waitFor(page, 'rect ControlLayout/Controls/Fire', {
    until: (r) => Math.abs(r.cx - target.x) < 4 && Math.abs(r.cy - target.y) < 4,
  });
  assert.equal((await probe(page, 'text ControlLayout/Toolbar/Status')).text,
    'Drag a control to move it. Tap one, then Smaller or Bigger.');
  await tapPath(fingers, 'ControlLayout/Toolbar/Save');
  await waitFor(page, 'rect ControlLayout', { active: false, until: (r) => r.active === false });
  const saved = await waitFor(page, 'pref ControlLayout', { active: false, until: (p) => p.value !== '' });
  // Every write is answered by the page's storage before the page goes.
  await page.waitForFunction(() => Module.gameStorage.inFlight === 0, null, { timeout: 10000 });

  await browser.context.close();
  browser = await launch(profile, phone);
  page = browser.page;
  await page.goto(`${server.url}index.html`);
  await gameStarted(page);
  assert.equal((await waitFor(page, 'pref ControlLayout', { active: false })).value, saved.value);
  fingers = await Fingers.on(page);

  await tapLabel(fingers, 'PLAY');
  await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
  await tapPath(fingers, 'Canvas/LevelSelection/Play');
  await tapLabel(fingers, 'OK');
  const placed = await waitFor(page, `rect ${fire}`);
  assert.ok(Math.abs(placed.cx - moved.cx) < 4 && Math.abs(placed.cy - moved.cy) < 4,
    `FIRE stands where it was put (${placed.cx}, ${placed.cy} for ${moved.cx}, ${moved.cy})`);
  await page.waitForTimeout(500);
  const full = (await probe(page, `text ${ammo}`)).text;

  // Where FIRE used to stand (its usual place on this phone) is the view now: nothing fires.
  const usual = { x: screen.width - 185 * (screen.height / 618), y: screen.height - 225 * (screen.height / 618) };
  await press(fingers, usual);
  assert.equal((await probe(page, `text ${ammo}`)).text, full, 'a press at the old place fires nothing');

  await press(fingers, { x: placed.cx, y: placed.cy });
  const after = await waitFor(page, `text ${ammo}`, { until: (t) => t.text !== full, timeout: 10000 });
  const count = (text) => Number(text.split('/')[0]);
  assert.equal(count(after.text), count(full) - 1, `one round fired (${full} -> ${after.text})`);
});
