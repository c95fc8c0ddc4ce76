// The page as an app on the phone's home screen: installable, playable with no network, and
// brought to a new build whole at the next launch, with the player's profile untouched.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer, launch, newProfileDir, removeProfileDir, gameStarted, probe, pageDir, root } from './support/browser.js';

const winMission1 = 'index.html?script=/tests/e2e/m01_win_street.txt';

// Asks the page until the answer is true; the question may wait on the browser (a promise), and
// the page may be between two loads.
async function until(page, question, what, timeout = 60000, { orFalse = false } = {}) {
  for (const deadline = Date.now() + timeout; Date.now() < deadline; await page.waitForTimeout(250)) {
    try {
      if (await page.evaluate(question)) return true;
    } catch { /* the page is between two loads */ }
  }
  if (orFalse) return false;
  const seen = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return JSON.stringify({ waiting: Boolean(registration && registration.waiting), controlled: Boolean(navigator.serviceWorker.controller),
      caches: await caches.keys(), page: (document.querySelector('meta[name="sniper-build-id"]') || {}).content, state: document.body.dataset.state });
  }).catch((error) => String(error));
  assert.fail(`${what}: not within ${timeout / 1000} s (${seen})`);
}

// Until a page has been controlled once, nothing is kept: the first visit installs the worker.
async function keptForOffline(page) {
  await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration && registration.active && registration.active.state === 'activated');
  }, 'the offline worker is active');
}

// A player's first visit: the game starts, and the page is kept for the next launch.
async function firstVisit(page, server) {
  await page.goto(`${server.url}index.html`);
  await gameStarted(page);
  await keptForOffline(page);
}

async function runEnded(page) {
  await page.waitForFunction(() => document.body.dataset.exit || document.body.dataset.failed,
    null, { timeout: 240000, polling: 500 });
  return page.evaluate(() => ({ ...document.body.dataset }));
}

const pngSize = (bytes) => ({ width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) });

test('the page meets the browser\'s install criteria, with icons at the sizes phones ask for', async () => {
  const server = await startServer();
  const profile = newProfileDir();
  const browser = await launch(profile);
  try {
    await firstVisit(browser.page, server);
    const cdp = await browser.context.newCDPSession(browser.page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, 'fullscreen');
    assert.equal(parsed.orientation, 'landscape');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    for (const icon of parsed.icons) {
      const [width, height] = icon.sizes.split('x').map(Number);
      assert.deepEqual(pngSize(readFileSync(join(pageDir, icon.src))), { width, height }, icon.src);
    }
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
    await server.close();
  }
});

test('with no network the game starts and mission 1 is won', async () => {
  const server = await startServer();
  const profile = newProfileDir();
  const browser = await launch(profile);
  try {
    await firstVisit(browser.page, server);
    // The script is the test's, not the game's: fetched once online, it is kept like any of the
    // page's own files.
    await browser.page.goto(`${server.url}${winMission1}`);
    await gameStarted(browser.page);

    await browser.context.setOffline(true);
    await server.close();
    await browser.page.goto(`${server.url}${winMission1}`);
    const { exit, failed } = await runEnded(browser.page);
    assert.equal(exit, '0', `${failed || ''}\n${browser.log.join('\n')}`);
    assert.equal((await probe(browser.page, 'pref LevelsOfStory_One')).value, 2);
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
});

test('a new build is taken whole at the next launch, and the profile is kept', async () => {
  const site = mkdtempSync(join(tmpdir(), 'sniper-site-'));
  cpSync(pageDir, site, { recursive: true });
  const server = await startServer(site);
  const profile = newProfileDir();
  let browser = await launch(profile);
  try {
    await firstVisit(browser.page, server);
    await browser.page.goto(`${server.url}${winMission1}`);
    assert.equal((await runEnded(browser.page)).exit, '0');
    const firstBuild = await browser.page.evaluate(() => caches.keys());

    // A new build: its page differs, and so its worker.
    const html = readFileSync(join(site, 'index.html'), 'utf8');
    writeFileSync(join(site, 'index.html'), html.replace('<title>', '<meta name="sniper-build" content="second"><title>'));
    execFileSync(join(root, 'scripts', 'stamp-offline-worker'),
      [site, join(root, 'src', 'platform', 'app', 'web', 'page', 'offline-worker.js')]);

    // The launch that finds the new build still runs the old one, whole.
    await browser.page.goto(`${server.url}index.html`);
    await gameStarted(browser.page);
    assert.equal(await browser.page.$('meta[name="sniper-build"]'), null);
    await until(browser.page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.waiting);
    }, 'the new build is installed beside the old');

    // The next launch runs the new one, and the old build's files are gone. Here the same tab
    // loads again, where the old build's page would still hold the old worker, so the page asks
    // the new one to take over; on a machine too busy for that within its few seconds the page
    // plays the old build whole instead, and the launch after it (the browser started again, as
    // a phone does when the app is opened again) runs the new one.
    await browser.page.reload();
    const newBuild = () => Boolean(document.querySelector('meta[name="sniper-build"]'));
    if (!(await until(browser.page, newBuild, 'the new build runs', 20000, { orFalse: true }))) {
      await browser.page.waitForTimeout(2000);  // the browser writes the new worker down
      await browser.context.close();
      browser = await launch(profile);
      await browser.page.goto(`${server.url}index.html`);
      await until(browser.page, newBuild, 'the new build runs at the launch after');
    }
    await gameStarted(browser.page);
    const builds = await browser.page.evaluate(() => caches.keys());
    assert.equal(builds.length, 1);
    assert.notDeepEqual(builds, firstBuild);
    assert.equal((await probe(browser.page, 'pref LevelsOfStory_One')).value, 2, 'the win of the old build is kept');
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
    await server.close();
    rmSync(site, { recursive: true, force: true });
  }
});
