// Pictures of the browser build for a person to look at beside the desktop's: the game's own
// capture (--screenshot) of one fixed-step frame, at the menu, in a fight and at the result
// window, upright and on its side, each made in the page at the size of the viewport; and the
// page's loading screen as the browser shows it. Run by scripts/web-shots.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { serve, browserWith, kWaitLimitMs } from '../support/harness.mjs';

const out = process.argv[2] || 'build/web-shots';
// The frames of seed 1 that show each moment (the same on the desktop: liftshot --screenshot).
const kMoments = [
  { name: 'menu', frames: 90, flags: '' },
  { name: 'fight', frames: 400, flags: '&autoplay' },
  { name: 'result', frames: 760, flags: '&autoplay' },
];
const kSizes = [{ name: 'portrait', width: 540, height: 960 }, { name: 'landscape', width: 960, height: 540 }];

mkdirSync(out, { recursive: true });
const server = await serve();
try {
  for (const size of kSizes) {
    const browser = await browserWith({ viewport: { width: size.width, height: size.height }, deviceScaleFactor: 1 });
    try {
      for (const moment of kMoments) {
        const page = await browser.context.newPage();
        await page.goto(`${server.origin}/?seed=1&width=${size.width}&height=${size.height}` +
          `&frames=${moment.frames}&screenshot=/shot.png${moment.flags}`);
        if (moment.name === 'menu') {
          const loading = path.join(out, `web-${size.name}-loading.png`);
          await page.screenshot({ path: loading });
          console.log(loading);
        }
        await page.waitForFunction(() => window.liftshotPage.exitCode !== null, null, { timeout: kWaitLimitMs, polling: 50 });
        const png = await page.evaluate(() => {
          const bytes = window.liftshotPage.readFile('/shot.png');
          return bytes ? Array.from(bytes) : null;
        });
        if (!png) throw new Error(`the ${moment.name} run wrote no picture (exit code ${await page.evaluate(() => window.liftshotPage.exitCode)})`);
        const file = path.join(out, `web-${size.name}-${moment.name}.png`);
        writeFileSync(file, Buffer.from(png));
        console.log(file);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
