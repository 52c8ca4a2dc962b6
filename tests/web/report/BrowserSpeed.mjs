// Reports how the browser build runs in headless chromium on its software rasteriser, at a
// phone's 540x960 (run by scripts/web-speed, which pins it to four cores). It reports and
// asserts nothing; its figures go beside the desktop's (bench/, scripts/startup-times).
//
//   - the three levels of seed 1 played by the bot in the page, frame by frame: the time the
//     game's step takes on the page's thread (its draw calls included; the rasteriser works
//     beside it) and the time from one frame to the next;
//   - from the navigation to the first frame the game draws, over loopback: a first visit
//     (nothing cached) and a return (the service worker's copy);
//   - the download: liftshot.wasm, .js and .data as a server sends them, gzip-compressed;
//   - the bot without drawing (?headless&autoplay&levels=3&seed=1): the run's time in the page.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, browserWith, webDir, consoleLine, watchConsole, kWaitLimitMs } from '../support/harness.mjs';

const kFrameBudgetMs = 1000 / 60;
// A frame that came a quarter of a refresh or more late missed its refresh (the display
// showed the one before twice).
const kMissedMs = kFrameBudgetMs * 1.25;

function quantile(sorted, q) {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = sorted.reduce((s, v) => s + v, 0) / Math.max(1, sorted.length);
  return {
    frames: sorted.length,
    mean,
    median: quantile(sorted, 0.5),
    p90: quantile(sorted, 0.9),
    p99: quantile(sorted, 0.99),
    max: sorted[sorted.length - 1],
    over: sorted.filter((v) => v > kFrameBudgetMs).length,
    missed: sorted.filter((v) => v > kMissedMs).length,
  };
}

const ms = (v) => `${v.toFixed(1)} ms`;

function printSummary(label, s, count) {
  console.log(`  ${label.padEnd(22)} median ${ms(s.median)}, mean ${ms(s.mean)}, 90 % ${ms(s.p90)}, ` +
    `99 % ${ms(s.p99)}, max ${ms(s.max)}; ${count(s)}`);
}

async function levelFrames(server) {
  const browser = await browserWith({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  try {
    const page = await browser.context.newPage();
    const seen = watchConsole(page);
    await page.goto(`${server.origin}/?autoplay&levels=3&seed=1`);
    await consoleLine(page, seen, /^level 3: /, kWaitLimitMs * 2);
    const { lines, frames } = await page.evaluate(() => ({
      lines: window.liftshotPage.lines,
      frames: window.liftshotPage.frameTimes(0),
    }));
    console.log('The three levels of seed 1, played by the bot at 540x960:');
    let from = 0;
    for (const line of lines.filter((l) => /^level \d: /.test(l.text))) {
      const level = frames.filter((f) => f.frame >= from && f.frame < line.frame);
      const intervals = level.slice(1).map((f, i) => f.at - level[i].at);
      console.log(` ${line.text} (frames ${from} to ${line.frame})`);
      printSummary('step of a frame', summary(level.map((f) => f.stepMs)), (x) => `${x.over} of ${x.frames} over 16.7 ms`);
      printSummary('frame to frame', summary(intervals), (x) => `${x.missed} of ${x.frames} missed ` +
        `their refresh (over ${ms(kMissedMs)})`);
      from = line.frame;
    }
  } finally {
    await browser.close();
  }
}

async function firstFrame(server) {
  const browser = await browserWith({ viewport: { width: 540, height: 960 } });
  try {
    const page = await browser.context.newPage();
    const visits = [];
    for (const visit of ['first visit', 'second visit', 'third visit']) {
      await page.goto(`${server.origin}/`);
      await page.waitForFunction(() => window.liftshotPage && window.liftshotPage.firstFrameAt !== null, null,
        { timeout: kWaitLimitMs, polling: 10 });
      const at = await page.evaluate(() => ({
        first: window.liftshotPage.firstFrameAt,
        main: window.liftshotPage.startedAt,
        // The page itself came through the service worker (a visit after the first).
        controlled: performance.getEntriesByType('navigation')[0].workerStart > 0,
      }));
      visits.push(at.first);
      console.log(`  ${visit.padEnd(13)} first frame ${ms(at.first)} after the navigation (the game's main at ` +
        `${ms(at.main)}; ${at.controlled ? "the service worker's copy" : 'nothing cached, all from the server'})`);
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.active);
      }, null, { timeout: kWaitLimitMs, polling: 50 });
    }
  } finally {
    await browser.close();
  }
}

function download() {
  let raw = 0, six = 0, nine = 0;
  console.log('The download, gzip-compressed as a server sends it:');
  for (const name of ['liftshot.wasm', 'liftshot.js', 'liftshot.data']) {
    const bytes = readFileSync(path.join(webDir, name));
    const level6 = gzipSync(bytes, { level: 6 }).length, level9 = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length; six += level6; nine += level9;
    console.log(`  ${name.padEnd(14)} ${(bytes.length / 1e6).toFixed(2)} MB, ${(level6 / 1e6).toFixed(2)} MB at gzip -6, ` +
      `${(level9 / 1e6).toFixed(2)} MB at gzip -9`);
  }
  console.log(`  ${'together'.padEnd(14)} ${(raw / 1e6).toFixed(2)} MB, ${(six / 1e6).toFixed(2)} MB at gzip -6, ` +
    `${(nine / 1e6).toFixed(2)} MB at gzip -9 (at most 6 MB wanted)`);
}

async function headlessBot(server) {
  const browser = await browserWith({ viewport: { width: 540, height: 960 } });
  try {
    const page = await browser.context.newPage();
    const seen = watchConsole(page);
    await page.goto(`${server.origin}/?headless&autoplay&levels=3&seed=1`);
    await page.waitForFunction(() => window.liftshotPage.exitCode !== null, null, { timeout: kWaitLimitMs * 2, polling: 50 });
    const run = await page.evaluate(() => ({ started: window.liftshotPage.startedAt, ended: window.liftshotPage.endedAt }));
    console.log('The bot without drawing (?headless&autoplay&levels=3&seed=1):');
    for (const entry of seen.lines.filter((l) => /^level \d: |^\[info\] Stopped after/.test(l.text)))
      console.log(`  ${entry.text}`);
    console.log(`  from main to the end: ${ms(run.ended - run.started)}`);
  } finally {
    await browser.close();
  }
}

const server = await serve();
try {
  download();
  console.log('From the navigation to the first drawn frame (loopback, 540x960):');
  await firstFrame(server);
  await headlessBot(server);
  await levelFrames(server);
} finally {
  await server.stop();
}
