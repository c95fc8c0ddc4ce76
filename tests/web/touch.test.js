// A player's fingers on the web build: taps through the menus into mission 1, drags to look,
// slides the zoom, holds breath with one finger while firing with another, and wins, by
// touch alone. The game's probe only says where things are on the screen; it moves nothing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe } from './support/browser.js';
import { Fingers, toPage, waitFor, tapLabel, tapPath } from './support/touch.js';

const head = 'Levels/Mission1/Characters/Target/Hips/Spine/Head';
const controls = 'Canvas/Gameplay/Controls';
const look = 1, breath = 2, fire = 3;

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

// Where the target sits once the game has seen the last input: the page's events reach it at
// the next frame, and a software-drawn frame takes a while, so this counts frames, not time.
async function settled(page, path, frames = 3) {
  const from = (await probe(page, 'scene')).frame;
  for (;;) {
    const now = await probe(page, `point ${path}`);
    if (now.frame >= from + frames) return now;
    await page.waitForTimeout(30);
  }
}

async function screenCentre(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { x: canvas.width / 2, y: canvas.height / 2 };
  });
}

// Drags on the open view until the target sits under the crosshair, learning how far the view
// turns per dragged pixel from the drags long enough to tell (the zoom and the sensitivity
// change it, and the scope's sway blurs short ones).
async function centreOn(fingers, path, gain, { tolerance, tries = 10 }) {
  const page = fingers.page;
  const centre = await screenCentre(page);
  const start = await toPage(page, { x: centre.x * 0.8, y: centre.y * 0.9 });
  let error;
  for (let i = 0; i < tries; ++i) {
    const target = await settled(page, path);
    assert.ok(target.inFront, `${path} is behind the view`);
    error = { x: target.x - centre.x, y: target.y - centre.y };
    if (process.env.SNIPER_WEB_DEBUG) console.error('aim', i, error, gain, target.fieldOfView);
    if (Math.hypot(error.x, error.y) <= tolerance) return error;
    const drag = {
      x: Math.max(-250, Math.min(250, error.x * gain.x)),
      y: Math.max(-250, Math.min(250, error.y * gain.y)),
    };
    await fingers.drag(look, start, { x: start.x + drag.x, y: start.y + drag.y }, 4);
    const after = await settled(page, path);
    const moved = { x: target.x - after.x, y: target.y - after.y };
    for (const axis of ['x', 'y']) {
      if (Math.abs(drag[axis]) >= 20 && Math.sign(moved[axis]) === Math.sign(drag[axis]) && Math.abs(moved[axis]) > 2) {
        gain[axis] = Math.abs(drag[axis] / moved[axis]);
      }
    }
  }
  return error;
}

// How many pixels to drag for each pixel the target should move, from one long drag there and
// back while the breath is held (a held breath stills the sway, but only for a few seconds).
async function measureGain(fingers, path) {
  const page = fingers.page;
  const centre = await screenCentre(page);
  const start = await toPage(page, { x: centre.x * 0.8, y: centre.y * 0.9 });
  const before = await settled(page, path);
  await fingers.drag(look, start, { x: start.x + 60, y: start.y + 60 }, 4);
  const after = await settled(page, path);
  await fingers.drag(look, start, { x: start.x - 60, y: start.y - 60 }, 4);
  return { x: Math.abs(60 / (before.x - after.x)), y: Math.abs(60 / (before.y - after.y)) };
}

async function slideZoom(fingers) {
  const page = fingers.page;
  const slider = await probe(page, `rect ${controls}/Zoom`);
  const handle = await probe(page, `rect ${controls}/Zoom/Handle Slide Area/Handle`);
  const before = (await probe(page, `point ${head}`)).fieldOfView;
  // To the far end of the track from where the handle rests.
  const top = slider.y + 4, bottom = slider.y + slider.height - 4;
  const to = Math.abs(handle.cy - top) > Math.abs(handle.cy - bottom) ? top : bottom;
  await fingers.drag(look, await toPage(page, { x: handle.cx, y: handle.cy }),
    await toPage(page, { x: handle.cx, y: to }), 12, 30);
  await page.waitForTimeout(600);
  const after = (await probe(page, `point ${head}`)).fieldOfView;
  return { before, after };
}

test('a fresh player wins mission 1 by touch alone', async () => {
  browser = await launch(profile);
  const { page } = browser;
  await page.goto(`${server.url}index.html`);
  await gameStarted(page);
  const fingers = await Fingers.on(page);

  await tapLabel(fingers, 'PLAY');
  await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
  await tapPath(fingers, 'Canvas/LevelSelection/Play');
  assert.equal((await waitFor(page, 'scene', { timeout: 30000, active: false })).scene !== undefined, true);
  await tapLabel(fingers, 'OK');
  await waitFor(page, `rect ${controls}/Fire`);

  const gain = { x: 1, y: 1 };
  await centreOn(fingers, head, gain, { tolerance: 12 });
  const zoom = await slideZoom(fingers);
  assert.ok(zoom.after < zoom.before, `the zoom slider narrows the view (${zoom.before} -> ${zoom.after})`);

  // One finger holds the breath while another looks, then a third fires.
  const breathButton = await probe(page, `rect ${controls}/Breath`);
  const fireButton = await probe(page, `rect ${controls}/Fire`);
  const breathAt = await toPage(page, { x: breathButton.cx, y: breathButton.cy });
  const fireAt = await toPage(page, { x: fireButton.cx, y: fireButton.cy });
  await fingers.press(breath, breathAt.x, breathAt.y);
  await page.waitForTimeout(1000);
  Object.assign(gain, await measureGain(fingers, head));
  await fingers.lift(breath);
  await page.waitForTimeout(300);
  await fingers.press(breath, breathAt.x, breathAt.y);
  await page.waitForTimeout(1000);
  const left = await centreOn(fingers, head, gain, { tolerance: 2.5, tries: 4 });
  assert.ok(Math.hypot(left.x, left.y) <= 2.5, `the head is under the crosshair (${left.x}, ${left.y} px off)`);
  await fingers.press(fire, fireAt.x, fireAt.y);
  await page.waitForTimeout(100);
  await fingers.lift(fire);
  await fingers.lift(breath);

  await waitFor(page, 'rect Canvas/LevelCompleted', { timeout: 30000 });
  assert.equal((await probe(page, 'pref Cash')).value, 300);
  assert.equal((await probe(page, 'pref LevelsOfStory_One')).value, 2);
});

test('the win is still there after a reload and after the browser restarts', async () => {
  const check = async (page) => {
    await gameStarted(page);
    assert.equal((await waitFor(page, 'pref Cash', { active: false })).value, 300);
    assert.equal((await probe(page, 'pref LevelsOfStory_One')).value, 2);
    const fingers = await Fingers.on(page);
    await tapLabel(fingers, 'PLAY');
    await waitFor(page, 'rect Canvas/LevelSelection/Pages/Page1/Mission2');
    const lock = await probe(page, 'rect Canvas/LevelSelection/Pages/Page1/Mission2/Lock');
    assert.equal(lock.active, false, 'mission 2 is open');
  };
  await browser.page.reload();
  await check(browser.page);
  await browser.context.close();
  browser = await launch(profile);
  await browser.page.goto(`${server.url}index.html`);
  await check(browser.page);
});
