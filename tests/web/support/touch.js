// Fingers on the page through the browser's own touch input (CDP Input.dispatchTouchEvent).
// Each event names only the fingers it presses, moves or lifts; the others stay where they are,
// so one finger can hold a button while another drags.
import { probe } from './browser.js';

export class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }

  async send(type, id, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: [{ x, y, id, radiusX: 4, radiusY: 4, force: 1 }] });
  }

  async press(id, x, y) {
    this.at = { ...this.at, [id]: { x, y } };
    await this.send('touchStart', id, x, y);
  }

  async move(id, x, y) {
    this.at = { ...this.at, [id]: { x, y } };
    await this.send('touchMove', id, x, y);
  }

  async lift(id) {
    const { x, y } = this.at[id];
    await this.send('touchEnd', id, x, y);
  }

  // A drag in steps, so the game sees a moving finger over several frames.
  async drag(id, from, to, steps = 8, pause = 16) {
    await this.press(id, from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
      await this.page.waitForTimeout(pause);
    }
    await this.lift(id);
  }

  async tap(x, y, id = 1) {
    await this.press(id, x, y);
    await this.page.waitForTimeout(60);
    await this.lift(id);
  }
}

// The canvas's pixels to the page's CSS pixels, which is what touches are given in.
export async function toPage(page, point) {
  const scale = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.clientWidth / canvas.width;
  });
  return { x: point.x * scale, y: point.y * scale };
}

// Waits until the probe finds what the request names (a label shown, a node active).
export async function waitFor(page, request, { timeout = 30000, active = true, until: accept = () => true } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const answer = await probe(page, request);
      if ((!active || answer.active !== false) && accept(answer)) return answer;
      last = new Error(`${request}: not yet (${JSON.stringify(answer)})`);
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) throw last;
    await page.waitForTimeout(100);
  }
}

// Taps the centre of the one control that reads `label`, as a player would.
export async function tapLabel(fingers, label) {
  const control = await waitFor(fingers.page, `label ${label}`);
  const at = await toPage(fingers.page, { x: control.cx, y: control.cy });
  await fingers.tap(at.x, at.y);
  await fingers.page.waitForTimeout(150);
}

export async function tapPath(fingers, path) {
  const control = await waitFor(fingers.page, `rect ${path}`);
  const at = await toPage(fingers.page, { x: control.cx, y: control.cy });
  await fingers.tap(at.x, at.y);
  await fingers.page.waitForTimeout(150);
}
