// The save lasts in the browser: the bot wins level 1 on a fresh save (no gold yet), the store's
// file reaches IndexedDB with the next level and the reward's gold in it, and after a reload the
// game goes on from level 2. The bot plays without drawing, in fixed steps, so its levels are
// the desktop's (seed 1 wins both); the save goes the same way with a window.
import assert from 'node:assert/strict';
import test from 'node:test';
import { skipUnlessBuilt, serve, browserWith, watchConsole, consoleLine, savesDurable, storedSaveFile, storeValues }
  from './support/harness.mjs';

skipUnlessBuilt();

test('a won level is kept in IndexedDB and the reloaded page plays the next one', async () => {
  const server = await serve();
  const browser = await browserWith({ viewport: { width: 540, height: 960 } });
  try {
    const page = await browser.context.newPage();
    const seen = watchConsole(page);
    await page.goto(`${server.origin}/?headless&autoplay&levels=1&seed=1`);
    assert.match(await consoleLine(page, seen, /^level 1: /), /^level 1: won in /);
    await page.waitForFunction(() => window.liftshotPage.exitCode !== null, null, { polling: 50 });
    await savesDurable(page);

    const stored = await storedSaveFile(page);
    assert.ok(stored, 'the store file is in IndexedDB');
    const values = storeValues(stored);
    assert.equal(values.level, 2, 'the next level is stored');
    assert.ok(values.Gold > 0, `level 1's reward is stored (gold ${values.Gold})`);

    await page.goto(`${server.origin}/?headless&autoplay&levels=1&seed=1`);
    assert.match(await consoleLine(page, seen, /^level 2: /), /^level 2: won in /, 'the reloaded game goes on at level 2');
    assert.deepEqual(seen.errors, [], 'no error in the console');
  } finally {
    await browser.close();
    await server.stop();
  }
});
