// The web build's benchmarks, side by side with the desktop build on the same machine:
// download size, navigation to the first drawn main menu, the median frame time of mission 17
// at 1280x720 and quality 0 (beside bench_render_game's under Mesa llvmpipe), and the peak
// JS heap plus wasm memory during that mission.
//   node bench/web-bench.mjs [DESKTOP_BUILD_DIR] [--rasteriser=swiftshader|llvmpipe|both] [--frames-only]
//   node bench/web-bench.mjs --adaptive-scale   (the render scale's figures alone: see adaptiveScale)
//   (make web-build first; the desktop figure needs DESKTOP_BUILD_DIR/bench/bench_render_game,
//   default build/release, and xvfb-run). The mission's frames are measured on each rasteriser
//   asked for (both unless told): the browser's own (SwiftShader) and Mesa's llvmpipe, the one the
//   desktop figure draws with. --frames-only leaves out the sizes and the start-up; --startup-only
//   gives only those.
import { existsSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe, pageDir, root, rasterisers } from '../tests/web/support/browser.js';

const options = process.argv.slice(2).filter((a) => a.startsWith('--'));
const desktopBuild = process.argv.slice(2).find((a) => !a.startsWith('--')) || join(root, 'build', 'release');
const rasteriserOption = (options.find((o) => o.startsWith('--rasteriser=')) || '--rasteriser=both').split('=')[1];
const chosenRasterisers = rasteriserOption === 'both' ? ['swiftshader', 'llvmpipe'] : [rasteriserOption];
for (const name of chosenRasterisers) {
  if (!rasterisers[name]) throw new Error(`--rasteriser=${name}: one of ${Object.keys(rasterisers).join(', ')} or both`);
}
const framesOnly = options.includes('--frames-only');
const startupOnly = options.includes('--startup-only');
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
const median = (values) => { const v = [...values].sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };
const percentile = (values, p) => { const v = [...values].sort((a, b) => a - b); return v[Math.min(v.length - 1, Math.floor(v.length * p))]; };

function sizes() {
  let raw = 0, gzip = 0;
  const files = ['sniper.wasm', 'sniper.data', 'sniper.js', 'index.html', 'offline.js', 'offline-worker.js', 'manifest.webmanifest'];
  for (const file of files.filter((name) => existsSync(join(pageDir, name)))) {
    const bytes = readFileSync(join(pageDir, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    console.log(`web-bench size ${file} raw=${mb(bytes.length)} gzip=${mb(packed)}`);
    raw += bytes.length;
    gzip += packed;
  }
  console.log(`web-bench size total raw=${mb(raw)} gzip=${mb(gzip)}`);
}

// Navigation to a tappable main menu (the PLAY label drawn) with the wait at 0, from a cold cache
// (a fresh profile: everything downloads), a warm one (the second launch, served by the offline
// worker) and offline (the third launch, the network off). The wait for the worker to be active
// comes between the first two, as a player's first visit ends before the next launch.
async function startupByCache(server) {
  for (let run = 0; run < 3; ++run) {
    const profile = newProfileDir();
    const browser = await launch(profile);
    const { page } = browser;
    const times = {};
    for (const cache of ['cold', 'warm', 'offline']) {
      if (cache === 'offline') await browser.context.setOffline(true);
      const started = Date.now();
      try {
        await page.goto(`${server.url}index.html?start-delay=0`);
        await gameStarted(page);
        await page.waitForFunction(() => { try { return JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['label PLAY'])).error === undefined; } catch { return false; } }, null, { polling: 'raf', timeout: 30000 });
        times[cache] = Date.now() - started;
      } catch (error) {
        times[cache] = `failed(${error.message.split('\n')[0].slice(0, 60)})`;  // a page with no offline worker
        break;
      }
      if (cache === 'cold') {
        for (const deadline = Date.now() + 10000; Date.now() < deadline; await page.waitForTimeout(100)) {
          if (await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated')) break;
        }
      }
    }
    console.log(`web-bench startup_by_cache run=${run + 1} cold_ms=${times.cold} warm_ms=${times.warm} offline_ms=${times.offline}`);
    await browser.context.close();
    removeProfileDir(profile);
  }
}

// Navigation to the first drawn main menu, fresh profile: as shipped (the start-up screen waits
// its three seconds) and with ?start-delay=0, as the desktop's bench_startup_game measures it.
// Each line also says where the time went: downloads, compilation, the runtime ready (code and
// data in), the first frame. Times are from the start of navigation.
async function startup(server) {
  for (const [label, query] of [['delay=0', '?start-delay=0'], ['as_shipped', '']]) {
    for (let run = 0; run < 3; ++run) {
      const profile = newProfileDir();
      const browser = await launch(profile);
      const { page } = browser;
      await page.addInitScript(() => {
        // When the code is compiled, and when the runtime is ready (code and data both in).
        for (const name of ['instantiateStreaming', 'instantiate']) {
          const original = WebAssembly[name];
          WebAssembly[name] = (...args) => original(...args).then((r) => { window.benchCompiled ??= performance.now(); return r; });
        }
        Object.defineProperty(window, 'Module', { configurable: true, set(value) {
          const ready = value.onRuntimeInitialized;
          value.onRuntimeInitialized = () => { window.benchReady = performance.now(); ready?.(); };
          Object.defineProperty(window, 'Module', { value, writable: true, configurable: true });
        } });
      });
      await page.goto(`${server.url}index.html${query}`);
      await gameStarted(page);
      await page.waitForFunction(() => { try { return JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['scene'])).frame >= 1; } catch { return false; } }, null, { polling: 'raf' });
      const firstFrame = await page.evaluate(() => performance.now());
      await page.waitForFunction(() => JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['label PLAY'])).error === undefined, null, { polling: 'raf', timeout: 30000 });
      const menu = await page.evaluate(() => performance.now());
      const at = await page.evaluate(() => {
        const loaded = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(name))?.responseEnd ?? NaN;
        return { wasm: loaded('sniper.wasm'), data: loaded('sniper.data'), compiled: window.benchCompiled, ready: window.benchReady };
      });
      const ms = (v) => Math.round(v);
      console.log(`web-bench startup ${label} run=${run + 1} wasm_downloaded_ms=${ms(at.wasm)} compiled_ms=${ms(at.compiled)} ` +
        `data_downloaded_ms=${ms(at.data)} runtime_ready_ms=${ms(at.ready)} first_frame_ms=${ms(firstFrame)} main_menu_ms=${ms(menu)}`);
      await browser.context.close();
      removeProfileDir(profile);
    }
  }
}

const mission17 = [
  'wait 4', 'set-pref int Map 1', 'set-pref int CurrentLevelOfStoryOne 16', 'set-pref int LevelsOfStory_One 17',
  'set-pref int Quality 0', 'load StoryOne_Levels', 'wait 3', 'click "OK"', 'wait 60',
].join('\n');

// In the page: how long each display callback (the game's frame) takes, in window.benchCallbacks.
function timeDisplayCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.benchCallbacks = [];
  window.requestAnimationFrame = (call) => request((t) => {
    const start = performance.now();
    call(t);
    window.benchCallbacks.push(performance.now() - start);
  });
}

// Frame to frame, as the desktop figure is: with vsync the page's display callbacks are the
// game's shown frames (the trace's swaps match them one for one), a frame cannot beat 16.7 ms and
// a median falls on a multiple of it, so the mean is given beside it. Unthrottled (no vsync) the
// browser calls back far more often than its GPU process shows a frame: there only the shown
// frames (three seconds over the traced swaps) mean anything.
// Where the time goes: the game's own frame (the display callback, wasm and WebGL calls), the
// WebGL calls alone and the draws among them (a second window of frames with every call
// counted, as the counting costs time itself), and the browser's GPU process, which draws
// what the calls asked for and composites the page (its swaps over three seconds, traced).
async function missionFrames(server, unthrottled, rasteriser) {
  const profile = newProfileDir();
  const extraArgs = unthrottled ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [];
  const browser = await launch(profile, { extraArgs, rasteriser });
  const { page } = browser;
  await page.addInitScript(timeDisplayCallbacks);
  await page.addInitScript(() => {
    // The game's main loop paced "immediate" schedules its next frame through setImmediate where
    // the page has one (else it posts itself a message): this one times each frame, and after
    // it waits, when asked, for the browser's GPU process to have drawn the whole frame. Not
    // with gl.finish(): the browser makes that a flush and returns at once (measured: a median
    // of 1.2 ms a frame on SwiftShader, whose frames take 20-35 ms to draw). Reading back one
    // pixel of the canvas waits for every call before it to be drawn; the bindings it needs
    // are put back as they were, so the game's own idea of the state holds.
    const channel = new MessageChannel();
    const queued = [];
    const pixel = new Uint8Array(4);
    const waitForTheDrawing = () => {
      const gl = GLctx;
      const framebuffer = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
      const pack = gl.getParameter(gl.PIXEL_PACK_BUFFER_BINDING);
      gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
      gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      gl.bindFramebuffer(gl.READ_FRAMEBUFFER, framebuffer);
      gl.bindBuffer(gl.PIXEL_PACK_BUFFER, pack);
    };
    window.benchImmediate = { starts: [], finish: false };
    channel.port1.onmessage = () => {
      const run = queued.shift();
      window.benchImmediate.starts.push(performance.now());
      run();
      if (window.benchImmediate.finish) waitForTheDrawing();
    };
    window.setImmediate = (run) => { queued.push(run); channel.port2.postMessage(0); };
  });
  server.serve('/bench-mission17.txt', mission17);
  await page.goto(`${server.url}index.html?script=/bench-mission17.txt`);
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
  const { intervals, callbacks } = await page.evaluate(() => new Promise((done) => {
    const times = [];
    window.benchCallbacks.length = 0;
    const step = (t) => {
      times.push(t);
      if (times.length <= 400) requestAnimationFrame(step);
      else done({ intervals: times.slice(1).map((v, i) => v - times[i]), callbacks: window.benchCallbacks.slice() });
    };
    requestAnimationFrame(step);
  }));
  await sample();
  const scene = await probe(page, 'scene');
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  const mode = unthrottled ? 'unthrottled' : 'vsync';
  console.log(`web-bench mission=17 quality=0 ${mode} scene=${scene.scene} frames=${intervals.length} ` +
    `median_ms=${median(intervals).toFixed(2)} mean_ms=${mean.toFixed(2)} p99_ms=${percentile(intervals, 0.99).toFixed(2)} ` +
    `rasteriser=${rasteriser}`);
  const calls = await page.evaluate(() => new Promise((done) => {
    const gl = GLctx;
    const counted = { ms: 0, calls: 0, draws: 0 };
    const proto = Object.getPrototypeOf(gl);
    for (const name of Object.getOwnPropertyNames(proto)) {
      const original = Object.getOwnPropertyDescriptor(proto, name).value;
      if (typeof original !== 'function' || name === 'constructor') continue;
      const draw = name.startsWith('draw');
      gl[name] = function (...args) {
        const start = performance.now();
        const result = original.apply(this, args);
        counted.ms += performance.now() - start;
        counted.calls += 1;
        if (draw) counted.draws += 1;
        return result;
      };
    }
    const canvas = Module.canvas;
    const frames = 100;
    let left = frames;
    const step = () => {
      if (--left > 0) { requestAnimationFrame(step); return; }
      // The counting costs time itself: the calls are the context's own again for what follows.
      for (const name of Object.getOwnPropertyNames(gl)) if (typeof gl[name] === 'function') delete gl[name];
      for (const name of Object.keys(counted)) counted[name] /= frames;
      done({ ...counted, width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth,
        pixelRatio: devicePixelRatio, attributes: gl.getContextAttributes(),
        renderer: gl.getParameter(gl.getExtension('WEBGL_debug_renderer_info')?.UNMASKED_RENDERER_WEBGL ?? gl.RENDERER) });
    };
    requestAnimationFrame(step);
  }));
  const gpu = await traceGpuProcess(page, cdp);
  const a = calls.attributes;
  console.log(`web-bench mission=17 ${mode} where canvas=${calls.width}x${calls.height} css_width=${calls.cssWidth} ` +
    `pixel_ratio=${calls.pixelRatio} depth=${a.depth} antialias=${a.antialias} alpha=${a.alpha} ` +
    `preserve_drawing_buffer=${a.preserveDrawingBuffer} desynchronized=${a.desynchronized} power=${a.powerPreference} ` +
    `callback_median_ms=${median(callbacks).toFixed(2)} webgl_ms_per_frame=${calls.ms.toFixed(2)} ` +
    `webgl_calls_per_frame=${calls.calls.toFixed(0)} draws_per_frame=${calls.draws.toFixed(1)} ` +
    `gpu_swaps_in_3s=${gpu.swaps} display_callbacks_in_3s=${gpu.callbacks} gpu_swap_ms=${gpu.swapMs.toFixed(2)} ` +
    `rasteriser=${rasteriser} renderer="${calls.renderer}"`);
  console.log(`web-bench memory js_heap_used=${mb(peak.js)} wasm_memory=${mb(peak.wasm)} total=${mb(peak.js + peak.wasm)} rasteriser=${rasteriser}`);
  const cost = await frameCost(page, cdp);
  const after = await probe(page, 'scene');
  console.log(`web-bench mission=17 quality=0 ${mode} cost scene=${after.scene} ` +
    `immediate_frames=${cost.free.length} immediate_median_ms=${median(cost.free).toFixed(2)} ` +
    `immediate_mean_ms=${cost.freeMean.toFixed(2)} gpu_swaps_in_3s=${cost.swaps} game_frames_in_3s=${cost.frames} ` +
    `finished_frames=${cost.finished.length} finished_median_ms=${median(cost.finished).toFixed(2)} ` +
    `finished_mean_ms=${cost.finishedMean.toFixed(2)} rasteriser=${rasteriser}`);
  await browser.context.close();
  removeProfileDir(profile);
  return { median: median(intervals), mean, shown: 3000 / Math.max(gpu.swaps, 1),
    immediate: cost.freeMean, finished: median(cost.finished) };
}

// The frame's cost without the display refresh's floor, as the desktop figure is taken (under
// Xvfb the desktop's swap waits for no refresh, and it ends each frame with glFinish): the
// game's loop paced "immediate", each frame started as soon as the last returned. Two windows:
// - free running: frame start to frame start. The page only queues the frame's WebGL calls and
//   the GPU process draws them behind it; once it falls behind, a full command buffer stops the
//   page until it catches up. Most frames return at once and some wait for several, so the
//   median says little and the mean (the window's length over its frames) is the rate the GPU
//   process draws at. The trace's count of the frames it showed meanwhile is given beside the
//   game's own: only some are shown, as the page hands the canvas over at most once a refresh.
// - finished: each frame waits at its end for the GPU process to have drawn it (a one-pixel
//   read back of the canvas), so each interval holds the page's work and the drawing of it one
//   after the other, as the desktop's frame does. No overlap between the two and one more round
//   trip a frame: the figure to hold against the desktop's; the free-running mean agreeing
//   with it shows the back-pressure at work.
async function frameCost(page, cdp) {
  const started = await page.evaluate(() => Module.ccall('sniper_frame_pacing', 'number', ['string'], ['immediate']));
  if (started !== 0) throw new Error('the page would not pace its frames immediate');
  const timeFrames = (frames, finish) => page.evaluate(({ frames, finish }) => new Promise((done) => {
    const bench = window.benchImmediate;
    bench.finish = finish;
    const settle = bench.starts.length + 30;
    const poll = () => {
      if (bench.starts.length < settle + frames + 1) { setTimeout(poll, 20); return; }
      const starts = bench.starts.slice(settle, settle + frames + 1);
      done(starts.slice(1).map((v, i) => v - starts[i]));
    };
    poll();
  }), { frames, finish });
  const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
  const free = await timeFrames(300, false);
  const framesBefore = await page.evaluate(() => window.benchImmediate.starts.length);
  const gpu = await traceGpuProcess(page, cdp);
  const framesAfter = await page.evaluate(() => window.benchImmediate.starts.length);
  const finished = await timeFrames(200, true);
  return { free, freeMean: mean(free), finished, finishedMean: mean(finished), swaps: gpu.swaps,
    frames: framesAfter - framesBefore };
}

// Three seconds of the browser's own trace: how many frames the GPU process swapped (shown
// frames, to hold against the page's callbacks) and how long each swap took.
async function traceGpuProcess(page, cdp) {
  const events = [];
  cdp.on('Tracing.dataCollected', (data) => events.push(...data.value));
  await cdp.send('Tracing.start', { categories: 'gpu,viz', transferMode: 'ReportEvents' });
  const before = await page.evaluate(() => window.benchCallbacks.length);
  await page.waitForTimeout(3000);
  const after = await page.evaluate(() => window.benchCallbacks.length);
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.end');
  await complete;
  const swaps = events.filter((e) => e.ph === 'X' && e.name === 'SkiaOutputSurfaceImplOnGpu::SwapBuffers');
  const swapMs = swaps.reduce((sum, e) => sum + e.dur, 0) / 1000 / Math.max(swaps.length, 1);
  return { swaps: swaps.length, callbacks: after - before, swapMs };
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

// Mission 3 on two phone-sized screens, the opening view and the scope, the CPU as it is and
// slowed four times (the driver's throttling), with the adaptive render scale off and on, each
// pair taken one after the other. Frame rate is display callback to callback; the game's own
// time is the callback's (its wasm and WebGL calls; the drawing itself is the GPU process's).
// The world's picture size is read from the off-screen target the game last made.
const mission3 = (adaptive, scope) => [
  'wait 4', 'set-pref int Map 1', 'set-pref int CurrentLevelOfStoryOne 2', 'set-pref int LevelsOfStory_One 3',
  `set-pref int AdaptiveScale ${adaptive ? 3 : 0}`, 'load StoryOne_Levels', 'wait 3', 'click "OK"',
  ...(scope ? ['slider Canvas/Gameplay/Controls/Zoom 6'] : []), 'wait 600',
].join('\n');

async function scaleFrames(server, screen, throttle, scope, adaptive) {
  const profile = newProfileDir();
  const browser = await launch(profile, { width: screen.width, height: screen.height, scale: screen.ratio });
  const { page } = browser;
  await page.addInitScript(timeDisplayCallbacks);
  await page.addInitScript(() => {
    const storage = WebGL2RenderingContext.prototype.renderbufferStorage;
    WebGL2RenderingContext.prototype.renderbufferStorage = function (target, format, width, height) {
      window.benchTarget = `${width}x${height}`;
      return storage.call(this, target, format, width, height);
    };
  });
  // Served from the page's own origin: its content policy lets it fetch nothing else (a data:
  // address fails to fetch).
  const script = `/bench-mission3-${scope ? 'scope' : 'opening'}-${adaptive ? 'on' : 'off'}.txt`;
  server.serve(script, mission3(adaptive, scope));
  // On the wall clock's frames: the scale follows what the frames really take.
  await page.goto(`${server.url}index.html?real-time&script=${encodeURIComponent(script)}`);
  await gameStarted(page);
  await page.waitForFunction(() => { try { return JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], ['rect Canvas/Gameplay/Controls/Fire'])).active === true; } catch { return false; } }, null, { timeout: 180000, polling: 250 });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  // Time for the scope to open and the scale to settle: every step down takes a second of misses.
  await page.waitForTimeout(10000);
  const { intervals, callbacks, target, canvas } = await page.evaluate(() => new Promise((done) => {
    const times = [];
    window.benchCallbacks.length = 0;
    const step = (t) => {
      times.push(t);
      if (times.length <= 300) requestAnimationFrame(step);
      else done({ intervals: times.slice(1).map((v, i) => v - times[i]), callbacks: window.benchCallbacks.slice(),
        target: window.benchTarget ?? 'window', canvas: `${Module.canvas.width}x${Module.canvas.height}` });
    };
    requestAnimationFrame(step);
  }));
  const scene = await probe(page, 'scene');
  await browser.context.close();
  removeProfileDir(profile);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  console.log(`web-bench adaptive_scale screen=${screen.width}x${screen.height}@${screen.ratio} cpu=${throttle}x ` +
    `view=${scope ? 'scope' : 'opening'} adaptive=${adaptive ? 'on' : 'off'} scene=${scene.scene} fps=${(1000 / mean).toFixed(1)} ` +
    `frame_mean_ms=${mean.toFixed(2)} frame_p99_ms=${percentile(intervals, 0.99).toFixed(2)} ` +
    `game_ms_median=${median(callbacks).toFixed(2)} game_ms_p90=${percentile(callbacks, 0.9).toFixed(2)} ` +
    `canvas=${canvas} world_target=${target}`);
}

async function adaptiveScale(server) {
  const screens = [{ width: 915, height: 412, ratio: 2.625 }, { width: 1180, height: 820, ratio: 2 }];
  for (const screen of screens) {
    for (const throttle of [1, 4]) {
      for (const scope of [false, true]) {
        for (const adaptive of [false, true]) await scaleFrames(server, screen, throttle, scope, adaptive);
      }
    }
  }
}

const server = await startServer();
if (options.includes('--adaptive-scale')) {
  await adaptiveScale(server);
  await server.close();
  process.exit(0);
}
if (!framesOnly) {
  sizes();
  await startup(server);
  await startupByCache(server);
}
if (startupOnly) {
  await server.close();
  process.exit(0);
}
// Interleaved: the desktop's figure is taken again before each rasteriser's, so each ratio holds
// two figures of the same minutes on a shared machine.
for (const rasteriser of chosenRasterisers) {
  const desktop = desktopFrames();
  const vsynced = await missionFrames(server, false, rasteriser);
  const unthrottled = await missionFrames(server, true, rasteriser);
  if (!desktop) continue;
  const ratio = (ms) => (ms / desktop).toFixed(2);
  console.log(`web-bench mission=17 web_over_desktop vsync_median=${ratio(vsynced.median)} ` +
    `vsync_mean=${ratio(vsynced.mean)} unthrottled_shown=${ratio(unthrottled.shown)} rasteriser=${rasteriser} ` +
    `vsync_immediate_mean=${ratio(vsynced.immediate)} vsync_finished_median=${ratio(vsynced.finished)} ` +
    `unthrottled_immediate_mean=${ratio(unthrottled.immediate)} unthrottled_finished_median=${ratio(unthrottled.finished)} ` +
    `desktop_median_ms=${desktop.toFixed(2)}`);
}
await server.close();
