// The desktop's automation scripts, run by the web build in headless Chromium: the same
// runner, the same steps, the result reported to the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, runScript } from './support/browser.js';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

for (const script of ['startup_fresh_install.txt', 'startup_sign_in_keeps_soldier.txt', 'm01_win_street.txt', 'm01_lose_reaches_car.txt']) {
  test(`the script ${script} passes in the browser`, async () => {
    const run = await runScript(server, script);
    assert.equal(run.status, 0, `${script} ended with ${run.status}${run.failed ? ' (' + run.failed + ')' : ''}:\n` +
      run.log.filter((line) => !line.startsWith('[info]')).join('\n'));
  });
}

test('a failing step fails the run in the browser too, with its line', async () => {
  const run = await runScript(server, 'expect_fail_pref_mismatch.txt');
  assert.equal(run.status, 1);
  assert.ok(run.log.some((line) => /script:\d+:/.test(line)), run.log.join('\n'));
});
