// A phone that has only a touch screen, held upright and turned on its side: a tap on the level
// starts it, a held finger fires, and when the player stops the enemies get through and the
// level is lost, as on the desktop. The level's line ("level 1: lost in ..., N shots") says all
// three: the level ran, shots were fired, and it was lost.
import assert from 'node:assert/strict';
import test from 'node:test';
import { skipUnlessBuilt, serve, browserWith, watchConsole, framesDrawn, moreFrames, touchAt, consoleLine }
  from './support/harness.mjs';

skipUnlessBuilt();

// Where the bot taps to start a level too: the middle of the screen, 30 % above its bottom,
// away from every control.
const spot = (width, height) => ({ x: width / 2, y: height * 0.7 });

async function playByTouch(server, width, height) {
  const phone = await browserWith({ viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  try {
    const page = await phone.context.newPage();
    const seen = watchConsole(page);
    await page.goto(`${server.origin}/?levels=1`);
    await framesDrawn(page, 1);
    assert.equal(await page.evaluate(() => matchMedia('(any-pointer: fine)').matches), false, 'no mouse on this phone');
    const cdp = await phone.context.newCDPSession(page);
    const { x, y } = spot(width, height);
    // The level waits for a tap once it has loaded: tap now and then until the finger is held.
    for (let tap = 0; tap < 8; ++tap) {
      await touchAt(cdp, x, y, 'touchStart');
      await moreFrames(page, 2);
      await touchAt(cdp, x, y, 'touchEnd');
      await moreFrames(page, 60);
    }
    // Hold the finger on the level, moving it a little, for two seconds of frames.
    await touchAt(cdp, x, y, 'touchStart');
    for (let step = 0; step < 12; ++step) {
      await touchAt(cdp, x + (step % 4) * 6, y - (step % 3) * 6, 'touchMove');
      await moreFrames(page, 10);
    }
    await touchAt(cdp, x, y, 'touchEnd');
    // The player stops: the level ends lost.
    const line = await consoleLine(page, seen, /^level 1: /);
    const result = /^level 1: (won|lost) in [\d.]+ s, (\d+) shots$/.exec(line);
    assert.ok(result, `a level line: ${line}`);
    assert.equal(result[1], 'lost', `stopped, the player loses: ${line}`);
    assert.ok(Number(result[2]) > 0, `the held finger fired: ${line}`);
    assert.deepEqual(seen.errors, [], 'no error in the console');
  } finally {
    await phone.close();
  }
}

test('a touch-only phone starts, fires and loses a level by touch, upright and on its side', async () => {
  const server = await serve();
  try {
    for (const [width, height] of [[540, 960], [960, 540]]) await playByTouch(server, width, height);
  } finally {
    await server.stop();
  }
});
