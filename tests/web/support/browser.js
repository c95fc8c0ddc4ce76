// The browser side of the web tests: a small static server for the page folder (and the
// automation scripts), and Debian's Chromium, headless, driven through playwright-core.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve, sep } from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
import { after } from 'node:test';
import { chromium } from 'playwright-core';

// Whatever a failed test left open (a browser, a server) would keep its file's process alive and
// the whole run waiting; each test file's end closes it all.
const leftOpen = new Set();
function closeAtTheEnd(close) {
  const entry = async () => { leftOpen.delete(entry); await close(); };
  leftOpen.add(entry);
  return entry;
}
if (process.env.NODE_TEST_CONTEXT) {
  after(async () => { await Promise.allSettled([...leftOpen].map((close) => close())); });
}

export const root = resolve(new URL('../../..', import.meta.url).pathname);
export const pageDir = process.env.SNIPER_WEB_DIR || join(root, 'build', 'web');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ttf': 'font/ttf',
};

// "/" is the page folder (the built one unless told), "/tests/e2e/" the automation scripts of
// the repository; a test's own texts (`serve(path, text)`) answer at their paths. `close` ends
// the open connections too, so a page is offline at once.
export async function startServer(page = pageDir) {
  const texts = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (texts.has(path)) {
      response.writeHead(200, { 'Content-Type': types['.txt'], 'Cache-Control': 'no-store' }).end(texts.get(path));
      return;
    }
    const base = path.startsWith('/tests/e2e/') ? root : page;
    const file = resolve(base, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(base + sep)) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length, 'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    server, url: `http://127.0.0.1:${server.address().port}/`, serve: (path, text) => texts.set(path, text),
    close: closeAtTheEnd(() => new Promise((d) => { server.close(d); server.closeAllConnections(); })),
  };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('which', [name], { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian package chromium; scripts/install-deps installs it) or in $CHROMIUM');
}

// Software WebGL 2 in headless mode, and none of the browser's own network calls, which this
// machine's closed network refuses. The rasteriser is the browser's own (SwiftShader) unless
// told otherwise: 'llvmpipe' draws through the system's EGL on Mesa's software rasteriser, the
// one the desktop build draws with under Xvfb, so the benchmarks can hold the two side by side.
export const rasterisers = {
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  llvmpipe: ['--use-angle=gl-egl'],
};
const flags = [
  '--headless=new', '--ignore-gpu-blocklist', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--disable-default-apps', '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
];

export function newProfileDir() {
  return mkdtempSync(join(tmpdir(), 'sniper-web-'));
}

export function removeProfileDir(dir) {
  if (dir && existsSync(dir)) rmSync(dir, { recursive: true, force: true });
}

// A browser with its own profile folder (kept across launches, so storage survives a restart),
// shaped like a phone held sideways unless told otherwise.
export async function launch(profileDir, { width = 1280, height = 720, scale = 1, touch = true, extraArgs = [], rasteriser = 'swiftshader' } = {}) {
  if (!rasterisers[rasteriser]) throw new Error(`no rasteriser ${rasteriser} (${Object.keys(rasterisers).join(', ')})`);
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(), headless: true, args: [...flags, ...rasterisers[rasteriser], ...extraArgs], ignoreDefaultArgs: ['--headless'],
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: false,
  });
  context.close = closeAtTheEnd(context.close.bind(context));
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  return { context, page, log };
}

// A browser of our own starting, in its own process group, so a test can kill the whole of it at
// once (SIGKILL: no shutdown, no flush) and launch again on the same profile folder.
export async function launchKillable(profileDir, { width = 1280, height = 720 } = {}) {
  const child = spawn(chromiumPath(), [
    ...flags, ...rasterisers.swiftshader, '--no-sandbox', `--user-data-dir=${profileDir}`,
    `--window-size=${width},${height}`, '--remote-debugging-port=0', 'about:blank',
  ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((done, fail) => {
    let said = '';
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (found) done(found[1]);
    });
    child.on('exit', (code) => fail(new Error(`chromium ended (${code}) before it listened:\n${said}`)));
  });
  const browser = await chromium.connectOverCDP(address);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  const ended = new Promise((done) => child.on('exit', done));
  const kill = closeAtTheEnd(async () => {
    if (child.exitCode === null && child.signalCode === null) process.kill(-child.pid, 'SIGKILL');
    await ended;
  });
  return { browser, context, page, log, kill };
}

// Runs one automation script of tests/e2e in the page with a fresh profile, as the desktop's
// run-script does headless. Resolves to the run's exit status and the console's lines.
export async function runScript(server, name, { timeout = 240000 } = {}) {
  const profile = newProfileDir();
  const browser = await launch(profile);
  try {
    await browser.page.goto(`${server.url}index.html?script=/tests/e2e/${name}`);
    await browser.page.waitForFunction(() => document.body.dataset.exit || document.body.dataset.failed,
      null, { timeout, polling: 500 });
    const { exit, failed } = await browser.page.evaluate(() => ({ ...document.body.dataset }));
    return { status: exit === undefined ? null : Number(exit), failed, log: browser.log };
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
}

// Asks the running game's probe (where things are on screen, what the profile holds).
export async function probe(page, request) {
  const answer = await page.evaluate((r) => JSON.parse(Module.ccall('sniper_probe', 'string', ['string'], [r])), request);
  if (answer.error) throw new Error(`probe "${request}": ${answer.error}`);
  return answer;
}

// Waits until the page has started the game and the probe answers.
export async function gameStarted(page, timeout = 60000) {
  await page.waitForFunction(() => document.body.dataset.state === 'running' || document.body.dataset.failed,
    null, { timeout });
  const failed = await page.evaluate(() => document.body.dataset.failed);
  if (failed) throw new Error('the page stopped: ' + failed);
}
