// What every browser test of the web build shares: the built page served on 127.0.0.1 by
// scripts/serve-web (a free port each time), Debian's chromium driven by playwright-core with
// WebGL 2 on its software rasteriser, and the page's console kept for the test to read.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createInterface } from 'node:readline';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..', '..');
export const webDir = process.env.LIFTSHOT_WEB_DIR || path.join(repoRoot, 'build', 'web');

// CTest reads this exit code as "skipped" (SKIP_RETURN_CODE).
export const kSkipped = 77;

/// Ends the process as skipped, with one line saying why, when there is no built page.
export function skipUnlessBuilt() {
  if (existsSync(path.join(webDir, 'index.html')) && existsSync(path.join(webDir, 'liftshot.js'))) return;
  console.log(`skipped: ${webDir} holds no web build (scripts/web makes it)`);
  process.exit(kSkipped);
}

/// Serves `dir` with scripts/serve-web on 127.0.0.1 at a free port; resolves to
/// { origin, stop() } once it listens.
export function serve(dir = webDir) {
  const child = spawn('python3', [path.join(repoRoot, 'scripts', 'serve-web'), '--dir', dir, '--port', '0', '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    child.once('exit', (code) => reject(new Error(`scripts/serve-web ended (exit code ${code}) before it served`)));
    lines.on('line', (line) => {
      const found = /at (http:\/\/127\.0\.0\.1:\d+)\//.exec(line);
      if (!found) return;
      child.removeAllListeners('exit');
      const stopped = new Promise((done) => child.once('exit', done));
      resolve({
        origin: found[1],
        async stop() {
          if (child.exitCode === null) child.kill('SIGTERM');
          await stopped;
        },
      });
    });
  });
}

/// Debian's chromium, from PATH or its usual place.
export function chromiumPath() {
  const candidates = (process.env.PATH || '').split(':').map((dir) => path.join(dir, 'chromium'));
  candidates.push('/usr/bin/chromium');
  const found = candidates.find((file) => existsSync(file));
  if (!found) throw new Error('chromium is not installed (scripts/deps installs it)');
  return found;
}

// WebGL 2 on the software rasteriser, and nothing that reaches for the network on its own.
const kBrowserFlags = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  '--autoplay-policy=no-user-gesture-required',
];

/// A fresh browser with one context; `options` are the context's (viewport, hasTouch, ...).
export async function browserWith(options = {}) {
  const { chromium } = await import('playwright-core');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: kBrowserFlags });
  const context = await browser.newContext(options);
  return { browser, context, async close() { await browser.close(); } };
}

/// Keeps what the page writes to its console, and any error it throws, for the test to read.
export function watchConsole(page) {
  const seen = { lines: [], errors: [] };
  page.on('console', (message) => {
    const entry = { type: message.type(), text: message.text() };
    seen.lines.push(entry);
    if (entry.type === 'error') seen.errors.push(entry.text);
  });
  page.on('pageerror', (error) => seen.errors.push(`uncaught: ${error.message}`));
  return seen;
}

/// Resolves to the first console line (text) that matches `pattern`, seen before or after the call.
export async function consoleLine(page, seen, pattern, timeout = kWaitLimitMs) {
  const found = seen.lines.find((entry) => pattern.test(entry.text));
  if (found) return found.text;
  const message = await page.waitForEvent('console', { predicate: (m) => pattern.test(m.text()), timeout });
  return message.text();
}

// How long a test waits for something before it gives up: a guard against a hung browser
// (the software rasteriser is slow on a busy machine), never a measure of speed.
export const kWaitLimitMs = 240_000;

/// Resolves once the page has drawn `frames` frames of the game.
export async function framesDrawn(page, frames = 1) {
  await page.waitForFunction((n) => window.liftshotPage && window.liftshotPage.frames >= n, frames,
    { timeout: kWaitLimitMs, polling: 50 });
}

/// Resolves once `more` frames follow the ones drawn so far.
export async function moreFrames(page, more) {
  const now = await page.evaluate(() => window.liftshotPage.frames);
  await framesDrawn(page, now + more);
}

// A hidden tab stops drawing: the browser runs no animation frame until it is shown again.
// Headless chromium has no tab to switch away from, so a test hides the page as a browser
// does: the document reports itself hidden, tells the page so, and its frames wait.
const kHideablePage = () => {
  const held = [];
  let hidden = false;
  const request = window.requestAnimationFrame.bind(window);
  // A frame asked for before the page was hidden does not run while it is hidden either.
  const run = (callback) => (time) => (hidden ? held.push(callback) : callback(time));
  window.requestAnimationFrame = (callback) => {
    if (!hidden) return request(run(callback));
    held.push(callback);
    return 0;
  };
  const report = (state) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => state === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  };
  window.liftshotTestHide = () => {
    hidden = true;
    report('hidden');
  };
  window.liftshotTestShow = () => {
    hidden = false;
    report('visible');
    for (const callback of held.splice(0)) request(run(callback));
  };
};

/// Lets the test hide and show `page` (call before it loads).
export async function makeHideable(page) {
  await page.addInitScript(kHideablePage);
}

/// The pixels of the game's canvas (a PNG).
export async function canvasShot(page) {
  return page.locator('#canvas').screenshot();
}

/// Taps (a touch) at `x`, `y` in page pixels.
export async function touchAt(cdp, x, y, type) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

/// The store's file as the browser keeps it in IndexedDB (bytes), or null without one.
export async function storedSaveFile(page) {
  const bytes = await page.evaluate(async () => {
    const folder = '/home/web_user/.local/share/liftshot';
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open(folder);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    if (!db.objectStoreNames.contains('FILE_DATA')) return null;
    const entry = await new Promise((resolve, reject) => {
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(`${folder}/save.db`);
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(get.error);
    });
    db.close();
    return entry && entry.contents ? Array.from(new Uint8Array(entry.contents)) : null;
  });
  return bytes ? Buffer.from(bytes) : null;
}

/// The key-value pairs of a store file (save.db's bytes), read with python3's sqlite3.
export function storeValues(fileBytes) {
  const dir = mkdtempSync(path.join(tmpdir(), 'liftshot-save-'));
  try {
    const file = path.join(dir, 'save.db');
    writeFileSync(file, fileBytes);
    const read = spawnSync('python3', ['-c',
      'import json, sqlite3, sys\n' +
      'db = sqlite3.connect(sys.argv[1])\n' +
      'print(json.dumps({k: v for k, _, v in db.execute("SELECT key, kind, value FROM kv")}))', file],
    { encoding: 'utf8' });
    if (read.status !== 0) throw new Error(`the stored save is no readable store: ${read.stderr.trim()}`);
    return JSON.parse(read.stdout);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/// Resolves once every copy of the save folder asked for so far has reached IndexedDB.
export async function savesDurable(page) {
  await page.waitForFunction(() => {
    const saves = window.Module && Module.liftshotSaves;
    return saves && saves.loaded && !saves.copying && saves.durable === saves.asked;
  }, null, { timeout: kWaitLimitMs, polling: 50 });
}
