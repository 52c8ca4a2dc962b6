// The page as a player opens it: the game starts with no error in the console, draws with
// WebGL 2, fills the whole screen at the device's pixel density in portrait and in landscape,
// follows the screen when it turns, and gives a finger nothing to scroll or zoom.
import assert from 'node:assert/strict';
import test from 'node:test';
import { skipUnlessBuilt, serve, browserWith, watchConsole, framesDrawn, moreFrames } from './support/harness.mjs';

skipUnlessBuilt();

// The canvas's drawing buffer and its size on the page, and what the page lets a finger do.
function canvasState() {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  const gl = canvas.getContext('webgl2');
  return {
    buffer: [canvas.width, canvas.height],
    box: [box.width, box.height],
    viewport: [innerWidth, innerHeight],
    webgl2: gl !== null && /WebGL 2/.test(gl.getParameter(gl.VERSION)),
    touchAction: getComputedStyle(canvas).touchAction,
    overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
    scrollable: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
    viewportMeta: document.querySelector('meta[name=viewport]').content,
  };
}

test('the page starts the game with WebGL 2, no console error, and fits the screen as it turns', async () => {
  const server = await serve();
  const phone = await browserWith({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  try {
    const page = await phone.context.newPage();
    const seen = watchConsole(page);
    await page.goto(`${server.origin}/`);
    await framesDrawn(page, 60);

    let state = await page.evaluate(canvasState);
    assert.equal(state.webgl2, true, 'the game draws with WebGL 2');
    assert.deepEqual(state.box, [540, 960], 'the canvas covers the viewport');
    assert.deepEqual(state.buffer, [1080, 1920], 'at the device pixel ratio');
    assert.equal(state.touchAction, 'none');
    assert.equal(state.overscroll, 'none', 'no pull to refresh');
    assert.equal(state.scrollable, false, 'nothing to scroll');
    assert.match(state.viewportMeta, /user-scalable=no/);
    assert.equal(await page.evaluate(() => document.getElementById('overlay').classList.contains('gone')), true,
      'the loading screen is gone once the game draws');

    // The phone turns: the canvas and its drawing buffer follow.
    await page.setViewportSize({ width: 960, height: 540 });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1920, null, { polling: 50 });
    await moreFrames(page, 30);
    state = await page.evaluate(canvasState);
    assert.deepEqual(state.box, [960, 540]);
    assert.deepEqual(state.buffer, [1920, 1080]);

    assert.deepEqual(seen.errors, [], 'no error in the console');
    assert.equal(await page.evaluate(() => window.liftshotPage.state), 'running');
  } finally {
    await phone.close();
    await server.stop();
  }
});
