// A hidden tab (the player switched away, the phone locked) pauses the level like a lost window
// focus on the desktop: when the page is shown again the level stands still under the pause
// window, and only closing that window (Escape, as the Resume button does) lets it go on. The
// bot plays the level; it never presses on a window, so it leaves the pause window alone.
import assert from 'node:assert/strict';
import test from 'node:test';
import { skipUnlessBuilt, serve, browserWith, watchConsole, framesDrawn, moreFrames, makeHideable, canvasShot,
  consoleLine, savesDurable } from './support/harness.mjs';

skipUnlessBuilt();

// Two pictures of the canvas `frames` frames apart.
async function twoShots(page, frames) {
  const first = await canvasShot(page);
  await moreFrames(page, frames);
  return [first, await canvasShot(page)];
}

test('a hidden page comes back paused under the pause window', async () => {
  const server = await serve();
  const phone = await browserWith({ viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true });
  try {
    const page = await phone.context.newPage();
    const seen = watchConsole(page);
    await makeHideable(page);
    await page.goto(`${server.origin}/?autoplay&levels=1&seed=1`);
    await framesDrawn(page, 1);
    await moreFrames(page, 240); // the bot has started the level and fights
    let [before, after] = await twoShots(page, 20);
    assert.notDeepEqual(before, after, 'the level is in play');
    assert.equal(seen.lines.some((entry) => /^level 1: /.test(entry.text)), false, 'and has not ended');

    // Hidden, the page draws no frame, and copies the save folder to IndexedDB; shown again,
    // its first frame sees both.
    const asked = await page.evaluate(() => Module.liftshotSaves.asked);
    await page.evaluate(() => window.liftshotTestHide());
    await savesDurable(page);
    assert.equal(await page.evaluate(() => Module.liftshotSaves.asked), asked + 1, 'hidden, the saves are copied');
    await page.evaluate(() => window.liftshotTestShow());
    await moreFrames(page, 90); // the pause window has opened
    [before, after] = await twoShots(page, 30);
    assert.deepEqual(before, after, 'the level stands still after the page was hidden');
    assert.equal(seen.lines.some((entry) => /^level 1: /.test(entry.text)), false, 'the level waits');

    await page.keyboard.press('Escape'); // closes the topmost window: the pause window
    assert.match(await consoleLine(page, seen, /^level 1: /), /^level 1: won in /, 'closed, the level goes on');
    assert.deepEqual(seen.errors, [], 'no error in the console');
  } finally {
    await phone.close();
    await server.stop();
  }
});
