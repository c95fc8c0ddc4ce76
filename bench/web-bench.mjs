// The web build's benchmarks, side by side with the desktop build on the same machine:
// download size, navigation to the first drawn main menu, the median frame time of mission 17
// at 1280x720 and quality 0 (beside bench_render_game's under Mesa llvmpipe), and the peak
// JS heap plus wasm memory during that mission.
//   node bench/web-bench.mjs [DESKTOP_BUILD_DIR]    (make web-build first; the desktop
//   figure needs DESKTOP_BUILD_DIR/bench/bench_render_game, default build/release, and xvfb-run)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe, pageDir, root } from '../tests/web/support/browser.js';

const desktopBuild = process.argv[2] || join(root, 'build', 'release');
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
const median = (values) => { const v = [...values].sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };
const percentile = (values, p) => { const v = [...values].sort((a, b) => a - b); return v[Math.min(v.length - 1, Math.floor(v.length * p))]; };

function sizes() {
  let raw = 0, gzip = 0;
  for (const file of ['sniper.wasm', 'sniper.data', 'sniper.js', 'index.html']) {
    const bytes = readFileSync(join(pageDir, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    console.log(`web-bench size ${file} raw=${mb(bytes.length)} gzip=${mb(packed)}`);
    raw += bytes.length;
    gzip += packed;
  }
  console.log(`web-bench size total raw=${mb(raw)} gzip=${mb(gzip)}`);
}

async function startup(server) {
  for (let run = 0; run < 3; ++run) {
    const profile = newProfileDir();
    const browser = await launch(profile);
    const { page } = browser;
    const started = Date.now();
    await page.goto(`${server.url}index.html`);
    await gameStarted(page);
    const running = Date.now() - started;
    await page.waitForFunction(() => { try { return JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['scene'])).frame >= 1; } catch { return false; } }, null, { polling: 'raf' });
    const firstFrame = Date.now() - started;
    await page.waitForFunction(() => JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['label PLAY'])).error === undefined, null, { polling: 'raf', timeout: 30000 });
    const menu = Date.now() - started;
    console.log(`web-bench startup run=${run + 1} runtime_ready_ms=${running} first_frame_ms=${firstFrame} main_menu_ms=${menu}`);
    await browser.context.close();
    removeProfileDir(profile);
  }
}

const mission17 = [
  'wait 4', 'set-pref int Map 1', 'set-pref int CurrentLevelOfStoryOne 16', 'set-pref int LevelsOfStory_One 17',
  'set-pref int Quality 0', 'load StoryOne_Levels', 'wait 3', 'click "OK"', 'wait 40',
].join('\n');

// Frame to frame, as the desktop figure is: the page's display callbacks are the game's frames.
// Unthrottled (no 60 Hz vsync) the browser may call back before a frame is shown, so the mean
// over the run is the figure that counts there; with vsync a frame cannot beat 16.7 ms.
async function missionFrames(server, unthrottled) {
  const profile = newProfileDir();
  const extraArgs = unthrottled ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [];
  const browser = await launch(profile, { extraArgs });
  const { page } = browser;
  await page.goto(`${server.url}index.html?script=${encodeURIComponent('data:text/plain,' + encodeURIComponent(mission17))}`);
  await gameStarted(page);
  await page.waitForFunction(() => { try { return JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['rect Canvas/Gameplay/Controls/Fire'])).active === true; } catch { return false; } }, null, { timeout: 120000, polling: 250 });
  await page.waitForTimeout(1000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  let peak = { js: 0, wasm: 0 };
  const sample = async () => {
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    peak = { js: Math.max(peak.js, metrics.JSHeapUsedSize), wasm: Math.max(peak.wasm, wasm) };
  };
  const intervals = await page.evaluate(() => new Promise((done) => {
    const times = [];
    const step = (t) => { times.push(t); if (times.length <= 400) requestAnimationFrame(step); else done(times.slice(1).map((v, i) => v - times[i])); };
    requestAnimationFrame(step);
  }));
  await sample();
  const scene = await probe(page, 'scene');
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  console.log(`web-bench mission=17 quality=0 ${unthrottled ? 'unthrottled' : 'vsync'} scene=${scene.scene} frames=${intervals.length} ` +
    `median_ms=${median(intervals).toFixed(2)} mean_ms=${mean.toFixed(2)} p99_ms=${percentile(intervals, 0.99).toFixed(2)}`);
  console.log(`web-bench memory js_heap_used=${mb(peak.js)} wasm_memory=${mb(peak.wasm)} total=${mb(peak.js + peak.wasm)}`);
  await browser.context.close();
  removeProfileDir(profile);
  return unthrottled ? mean : median(intervals);
}

function desktopFrames() {
  const binary = join(desktopBuild, 'bench', 'bench_render_game');
  try {
    const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', binary, '--mission', '16', '--quality', '0'],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], timeout: 300000 });
    const line = out.split('\n').find((l) => l.includes('quality=0'));
    console.log('web-bench desktop ' + line);
    return Number(/median_ms=([\d.]+)/.exec(line)[1]);
  } catch (error) {
    console.log(`web-bench desktop figure missing (${binary}: ${error.message.split('\n')[0]})`);
    return null;
  }
}

sizes();
const server = await startServer();
await startup(server);
const vsynced = await missionFrames(server, false);
const unthrottled = await missionFrames(server, true);
const desktop = desktopFrames();
if (desktop) {
  console.log(`web-bench mission=17 web_over_desktop vsync_median=${(vsynced / desktop).toFixed(2)} ` +
    `unthrottled_mean=${(unthrottled / desktop).toFixed(2)}`);
}
await server.close();
