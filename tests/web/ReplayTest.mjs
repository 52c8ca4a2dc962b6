// The address's flags reach the game: a trace recorded by the desktop build, named by
// ?replay=URL, is fetched by the page and replayed by the browser build to the desktop's level
// line and frame count (the same game from the same pointer, frame for frame).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, symlinkSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import test from 'node:test';
import { skipUnlessBuilt, serve, browserWith, watchConsole, webDir, kWaitLimitMs } from './support/harness.mjs';

skipUnlessBuilt();

const desktop = process.env.LIFTSHOT_BIN;

// The lines that say what a run did: its level lines and its frame count.
const outcome = (lines) => lines.filter((line) => /^level \d+: |Stopped after \d+ frames/.test(line));

test('a desktop trace named in the address replays in the browser to the desktop\'s lines', { skip: !desktop && 'LIFTSHOT_BIN names no desktop build' }, async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'liftshot-replay-'));
  try {
    const site = path.join(dir, 'site');
    mkdirSync(site);
    const recorded = spawnSync(desktop, ['--headless', '--autoplay', '--levels', '1', '--seed', '1',
      '--record', path.join(site, 'run.trace'), '--save-dir', path.join(dir, 'save')], { encoding: 'utf8' });
    assert.equal(recorded.status, 0, recorded.stderr);
    const expected = outcome([...recorded.stdout.split('\n'), ...recorded.stderr.split('\n')]);
    assert.equal(expected.length, 2, `the desktop run's lines: ${expected}`);
    // The built page and the trace, served from one folder.
    for (const name of readdirSync(webDir)) symlinkSync(path.join(webDir, name), path.join(site, name));

    const server = await serve(site);
    const browser = await browserWith({ viewport: { width: 540, height: 960 } });
    try {
      const page = await browser.context.newPage();
      const seen = watchConsole(page);
      await page.goto(`${server.origin}/?headless&replay=run.trace&levels=1`);
      await page.waitForFunction(() => window.liftshotPage.exitCode !== null || window.liftshotPage.state === 'failed',
        null, { timeout: kWaitLimitMs, polling: 50 });
      assert.equal(await page.evaluate(() => window.liftshotPage.exitCode), 0);
      const got = outcome(seen.lines.map((entry) => entry.text.replace(/^\[info\] /, '')));
      assert.deepEqual(got, expected.map((line) => line.replace(/^\[info\] /, '')));
      assert.deepEqual(seen.errors, [], 'no error in the console');
    } finally {
      await browser.close();
      await server.stop();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
