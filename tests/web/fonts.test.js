// The page ships the faces cut to the game's own letters, and fetches the whole ones only when a
// player's name needs a letter outside them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { startServer, launch, newProfileDir, removeProfileDir, pageDir } from './support/browser.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

async function runWatchingRequests(script, settled = async () => {}) {
  const profile = newProfileDir();
  const browser = await launch(profile);
  const asked = [];
  browser.page.on('request', (request) => asked.push(new URL(request.url()).pathname));
  try {
    await browser.page.goto(`${server.url}index.html?script=/tests/e2e/${script}`);
    await browser.page.waitForFunction(() => document.body.dataset.exit || document.body.dataset.failed,
      null, { timeout: 240000, polling: 500 });
    const { exit, failed } = await browser.page.evaluate(() => ({ ...document.body.dataset }));
    assert.equal(Number(exit), 0, `${script}: ${failed || ''}\n${browser.log.join('\n')}`);
    await settled(browser.page);
    return { asked, log: browser.log };
  } finally {
    await browser.context.close();
    removeProfileDir(profile);
  }
}

test('the packed data holds the cut faces, not the whole ones', () => {
  const packed = statSync(join(pageDir, 'sniper.data')).size;
  const whole = statSync(join(pageDir, 'fonts', 'DejaVuSans.ttf')).size + statSync(join(pageDir, 'fonts', 'DejaVuSans-Bold.ttf')).size;
  assert.ok(packed < whole / 4, `sniper.data is ${packed} bytes; the whole faces alone are ${whole}`);
});

test('names in the game\'s letters never fetch the whole faces', async () => {
  const run = await runWatchingRequests('menu_top_bar_names.txt');
  assert.deepEqual(run.asked.filter((path) => path.includes('/fonts/')), []);
});

test('a name in other letters fetches the whole faces once, and they arrive', async () => {
  const run = await runWatchingRequests('menu_name_outside_the_game_letters.txt',
    (page) => page.waitForFunction(() => Module.sniperWholeFonts === 'loaded', null, { timeout: 30000 }));
  const fetched = run.asked.filter((path) => path.includes('/fonts/')).sort();
  assert.deepEqual(fetched, ['/fonts/DejaVuSans-Bold.ttf', '/fonts/DejaVuSans.ttf']);
  assert.ok(run.log.some((line) => line.includes('The whole fonts arrived')), run.log.join('\n'));
});
