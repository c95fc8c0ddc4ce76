// Tilt to aim and the buzz of a shot, on a phone held sideways: the browser's own sensor
// emulation turns the device, and the view must turn with it by the angle the zoom allows;
// with the switch off it must stay still. navigator.vibrate is stood in for by a recorder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe } from './support/browser.js';
import { Fingers, toPage, waitFor, tapLabel, tapPath } from './support/touch.js';

const controls = 'Canvas/Gameplay/Controls';
const look = 1, fire = 3;
const tiltSwitch = 'Canvas/SettingsPanel/Window/Tilt/Switch';
// Held sideways, turned counter-clockwise from portrait, upright: the screen's content is turned
// 90 degrees and gamma reads -90. Alpha grows as the player turns to the left.
const upright = { alpha: 0, beta: 0, gamma: -90 };

let server, profile, browser, cdp;
before(async () => {
  server = await startServer();
  profile = newProfileDir();
});
after(async () => {
  if (browser) await browser.context.close();
  await server.close();
  removeProfileDir(profile);
});

// A phone held sideways, as the browser's emulation makes one: a page screenshot would put the
// screen back to its natural angle, so this test takes none.
async function phone() {
  if (browser) await browser.context.close();
  browser = await launch(profile, { width: 915, height: 412 });
  await browser.context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  });
  cdp = await browser.context.newCDPSession(browser.page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: 915, height: 412, deviceScaleFactor: 1, mobile: false,
    screenOrientation: { type: 'landscapePrimary', angle: 90 },
  });
  await turnTo(upright);
  await browser.page.goto(`${server.url}index.html`);
  await gameStarted(browser.page);
  return Fingers.on(browser.page);
}

async function turnTo(pose) {
  await cdp.send('DeviceOrientation.setDeviceOrientationOverride', pose);
}

// The player's view once the game has run a few frames past the last change.
async function settledView(page, frames = 4) {
  const from = (await probe(page, 'scene')).frame;
  for (;;) {
    const view = await probe(page, 'view');
    if (view.frame >= from + frames) return view;
    await page.waitForTimeout(30);
  }
}

async function intoMission1(fingers) {
  await tapLabel(fingers, 'PLAY');
  await tapPath(fingers, 'Canvas/LevelSelection/Pages/Page1/Mission1');
  await tapPath(fingers, 'Canvas/LevelSelection/Play');
  await tapLabel(fingers, 'OK');
  await waitFor(fingers.page, `rect ${controls}/Fire`);
  await settledView(fingers.page);
}

// The zoom slider pulled to the far end of its track: the scope comes up at its narrowest.
async function raiseTheScope(fingers) {
  const page = fingers.page;
  const slider = await probe(page, `rect ${controls}/Zoom`);
  const handle = await probe(page, `rect ${controls}/Zoom/Handle Slide Area/Handle`);
  const top = slider.y + 4, bottom = slider.y + slider.height - 4;
  const to = Math.abs(handle.cy - top) > Math.abs(handle.cy - bottom) ? top : bottom;
  if (process.env.SNIPER_WEB_DEBUG) console.error('zoom', slider, handle, to);
  // From just inside the track: the handle's centre at rest lies on the track's very end.
  const grab = Math.min(Math.max(handle.cy, top), bottom);
  await fingers.drag(look, await toPage(page, { x: handle.cx, y: grab }),
    await toPage(page, { x: handle.cx, y: to }), 12, 30);
  // The field of view eases to the scope's: wait until the zoom stops changing.
  await page.waitForTimeout(600);
  let last = await settledView(page);
  for (;;) {
    const now = await settledView(page, 10);
    if (Math.abs(now.zoom - last.zoom) < 1e-4) return now;
    last = now;
  }
}

// How far the view turns when the phone turns `degrees` to the right (alpha falls as it does).
async function turnRight(page, from, degrees) {
  const before = await settledView(page);
  const pose = { ...upright, alpha: (((from - degrees) % 360) + 360) % 360 };
  await turnTo(pose);
  const after = await settledView(page);
  if (process.env.SNIPER_WEB_DEBUG) console.error('tilt', JSON.stringify(await page.evaluate(() => ({ ...Module.tilt, listener: !!Module.tilt?.listener }))), before, after);
  return { yaw: after.yaw - before.yaw, pitch: after.pitch - before.pitch, zoom: after.zoom, alpha: pose.alpha };
}

test('with the switch off a turn of the phone leaves the view still; a shot buzzes', async () => {
  const fingers = await phone();
  const { page } = browser;
  assert.equal((await probe(page, 'pref TiltAim')).value, null, 'off on a fresh profile');
  await intoMission1(fingers);
  const still = await turnRight(page, 0, 12);
  assert.ok(Math.abs(still.yaw) < 1e-3 && Math.abs(still.pitch) < 1e-3, `the view moved by ${JSON.stringify(still)}`);

  const fireButton = await probe(page, `rect ${controls}/Fire`);
  const fireAt = await toPage(page, { x: fireButton.cx, y: fireButton.cy });
  await fingers.press(fire, fireAt.x, fireAt.y);
  await page.waitForTimeout(100);
  await fingers.lift(fire);
  await settledView(page);
  const vibrations = await page.evaluate(() => window.vibrations.length);
  assert.ok(vibrations >= 1, 'the shot asked the browser for a buzz');
});

test('switched on, the view turns with the phone by the angle times the zoom, opening view and scope', async () => {
  const fingers = await phone();
  const { page } = browser;
  await tapPath(fingers, 'Canvas/MainMenu/Settings');
  // Chromium asks nobody but has requestPermission: the tap's answer is 'granted'.
  await tapPath(fingers, tiltSwitch);
  await waitFor(page, `rect ${tiltSwitch}/Background/Checkmark`);
  assert.equal((await waitFor(page, 'pref TiltAim', { active: false, until: (p) => p.value === 3 })).value, 3);
  await tapPath(fingers, 'Canvas/SettingsPanel/Window/Close');
  await intoMission1(fingers);

  const open = await turnRight(page, 0, 10);
  assert.equal(open.zoom, 1);
  assert.ok(Math.abs(open.yaw - 10) < 0.2, `opening view turned ${open.yaw} for 10 degrees of phone`);
  assert.ok(Math.abs(open.pitch) < 0.2, `and tipped ${open.pitch}`);

  const scoped = await raiseTheScope(fingers);
  assert.ok(scoped.zoom < 0.5, `the scope narrows the view (zoom ${scoped.zoom})`);
  const through = await turnRight(page, open.alpha, 10);
  const expected = 10 * scoped.zoom;
  assert.ok(Math.abs(through.yaw - expected) < 0.05 + 0.05 * expected,
    `through the scope ${through.yaw} for 10 degrees of phone (expected ${expected})`);
});

test('a browser that asks the player and hears no: the switch says so and stays off', async () => {
  await phone();
  const { page } = browser;
  await page.evaluate(() => { DeviceOrientationEvent.requestPermission = () => Promise.resolve('denied'); });
  const fingers = await Fingers.on(page);
  await tapPath(fingers, 'Canvas/MainMenu/Settings');
  await tapPath(fingers, tiltSwitch);
  await waitFor(page, 'shown Sensor not allowed', { until: (a) => a.shown });
  assert.equal((await probe(page, `rect ${tiltSwitch}/Background/Checkmark`)).active, false);
  assert.equal((await probe(page, 'pref TiltAim')).value, 0);
});
