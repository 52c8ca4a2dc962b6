// Installed on a phone, the game plays with no network: once the page has been opened, its
// service worker holds every file of the build, and a reload with the server gone still plays
// a level to its end.
import assert from 'node:assert/strict';
import test from 'node:test';
import { skipUnlessBuilt, serve, browserWith, watchConsole, framesDrawn, consoleLine } from './support/harness.mjs';

skipUnlessBuilt();

test('with the server stopped, a reload still plays from the cache', async () => {
  const server = await serve();
  const browser = await browserWith({ viewport: { width: 540, height: 960 } });
  try {
    const page = await browser.context.newPage();
    await page.goto(`${server.origin}/`);
    await framesDrawn(page, 1);
    // The worker has cached the build once it is active and controls the page.
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.active && registration.active.state === 'activated' &&
        navigator.serviceWorker.controller);
    }, null, { polling: 100 });
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'), 'an icon for a home screen');

    await server.stop();
    const seen = watchConsole(page);
    await page.goto(`${server.origin}/?autoplay&levels=1`);
    // The bot plays in real time here: on a busy machine it may lose, and either end is a level played.
    assert.match(await consoleLine(page, seen, /^level 1: /), /^level 1: (won|lost) in /);
    assert.deepEqual(seen.errors, [], 'no error in the console');
  } finally {
    await browser.close();
    await server.stop();
  }
});
