// The page around the game in a browser: it turns the address's query string into the
// game's command line, shows the download on the loading screen, keeps a phone's browser
// from scrolling, zooming or refreshing under a finger, goes fullscreen on a tap where the
// browser allows it, lets sound start with the first touch, hands the game's output to the
// console and registers the service worker that keeps the game playable offline.
//
// The game itself (liftshot.js, liftshot.wasm, liftshot.data) reads the canvas's size and
// the window's events on its own: the canvas is sized by page.css, and a resize, a turn of
// the phone or a hidden tab reaches the game as a window event.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const overlay = document.getElementById('overlay');
  const statusLine = document.getElementById('status');
  const bar = document.getElementById('bar');
  const barTrack = bar.parentElement;

  // Where a replay named by the address (?replay=URL) is put for the game to read.
  const kReplayDir = '/replay';
  const kReplayFile = 'trace.txt';
  // Frames whose step time is kept for a look from outside (a ring: the newest win).
  const kKeptFrames = 1 << 15;

  // What the page knows about the run, for a person at the console and for the browser
  // tests and the speed script (scripts/web-speed).
  const page = {
    state: 'loading', // then 'running', 'stopped' (the game exited) or 'failed'
    args: [],
    error: null,
    exitCode: null,
    startedAt: null, // performance.now() when the game's main began
    endedAt: null, // performance.now() when the game exited
    lines: [], // what the game wrote to standard output (the level lines), with the frame count then
    firstFrameAt: null, // performance.now() after the first frame was drawn
    frames: 0,
    stepMs: new Float32Array(kKeptFrames), // time each frame's step took, by frame number
    frameAt: new Float64Array(kKeptFrames), // performance.now() at each frame's start
    // A file of the game's file system (a screenshot the run wrote, say), or null.
    readFile(file) {
      const fs = window.Module && Module.FS;
      try {
        return fs ? fs.readFile(file) : null;
      } catch (e) {
        return null;
      }
    },
    // The kept frames from `first` on (frame numbers count from 0).
    frameTimes(first = 0) {
      const out = [];
      for (let n = Math.max(first, this.frames - kKeptFrames); n < this.frames; ++n)
        out.push({ frame: n, at: this.frameAt[n % kKeptFrames], stepMs: this.stepMs[n % kKeptFrames] });
      return out;
    },
  };
  window.liftshotPage = page;

  // ---- the address's query string as the command line ------------------------------------

  // "?autoplay&levels=3&seed=1" -> ["--autoplay", "--levels", "3", "--seed", "1"]: a key alone
  // is a switch, a key with a value an option. "replay=URL" names a trace to fetch first; the
  // game gets the path it is stored at.
  function commandLineFrom(search) {
    const args = [];
    let replayUrl = null;
    for (const [key, value] of new URLSearchParams(search)) {
      if (!/^[a-z][a-z0-9-]*$/.test(key)) {
        console.error(`liftshot: the address holds '${key}', which is no flag name; it is left out`);
        continue;
      }
      if (key === 'replay') {
        replayUrl = value;
        args.push('--replay', `${kReplayDir}/${kReplayFile}`);
        continue;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return { args, replayUrl };
  }

  // ---- the loading screen -------------------------------------------------------------------

  // Bytes seen of the two large downloads: `total` as the download reports it (0 while unknown;
  // a compressed response hides it), `size` the file's own size as the build wrote it down
  // (build.json, written by scripts/stamp-web; 0 without it).
  const downloads = { wasm: { loaded: 0, total: 0, size: 0 }, data: { loaded: 0, total: 0, size: 0 } };

  function showStatus(text) {
    statusLine.textContent = text;
  }

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }

  // The share of a download done, or null while nothing tells.
  function shareOf(part) {
    const whole = part.total || part.size;
    return whole > 0 ? Math.min(1, part.loaded / whole) : null;
  }

  function downloadsDone() {
    return Object.values(downloads).every((part) => shareOf(part) === 1);
  }

  function showDownloads() {
    const parts = Object.values(downloads);
    const shares = parts.map(shareOf);
    const weights = parts.map((part) => part.size || part.total);
    if (shares.every((share) => share !== null) && weights.every((weight) => weight > 0)) {
      const whole = weights.reduce((sum, weight) => sum + weight, 0);
      const share = parts.reduce((sum, part, i) => sum + shares[i] * weights[i], 0) / whole;
      barTrack.classList.remove('waiting');
      bar.style.width = `${(share * 100).toFixed(1)}%`;
      showStatus(`Loading… ${Math.round(share * 100)} % (${megabytes(share * whole)} of ${megabytes(whole)} MB)`);
      return;
    }
    const loaded = parts.reduce((sum, part) => sum + part.loaded, 0);
    if (loaded > 0) showStatus(`Loading… ${megabytes(loaded)} MB`);
  }

  // The sizes of this build's files; a page without them shows a bar that only moves.
  async function readSizes() {
    try {
      const response = await fetch('build.json', { cache: 'no-cache' });
      if (!response.ok) return;
      const build = await response.json();
      downloads.wasm.size = Number(build.sizes['liftshot.wasm']) || 0;
      downloads.data.size = Number(build.sizes['liftshot.data']) || 0;
    } catch (e) {
      // An old or hand-copied page has none.
    }
  }

  function showOverlay(text, kind) {
    overlay.classList.remove('gone');
    overlay.classList.toggle('failed', kind === 'failed');
    overlay.classList.toggle('stopped', kind === 'failed' || kind === 'stopped');
    showStatus(text);
  }

  function fail(message) {
    if (page.state === 'failed') return;
    page.state = 'failed';
    page.error = message;
    console.error(`liftshot: ${message}`);
    showOverlay(message, 'failed');
  }

  // ---- downloads ----------------------------------------------------------------------------

  // A response whose body counts its bytes into `part` as it is read. A compressed response's
  // length does not count the bytes the reader sees, so its total stays unknown.
  async function fetchCounted(url, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status} ${response.statusText}`);
    const length = Number(response.headers.get('Content-Length')) || 0;
    part.total = response.headers.get('Content-Encoding') ? 0 : length;
    if (!response.body) return response;
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          part.total = part.loaded;
          showDownloads();
          controller.close();
          return;
        }
        part.loaded += value.byteLength;
        showDownloads();
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
    return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  }

  async function instantiate(url, imports) {
    // The counted response carries the WebAssembly type whatever the server sent, so the
    // module compiles while it downloads.
    const response = await fetchCounted(url, downloads.wasm);
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  // ---- the game's output --------------------------------------------------------------------

  // The game writes its results (the level lines) to standard output and its log, as
  // "[info] ...", "[warning] ..." and "[error] ..." lines, to standard error.
  function printLog(text) {
    if (text.startsWith('[error]')) console.error(text);
    else if (text.startsWith('[warning]')) console.warn(text);
    else console.log(text);
  }

  // ---- the frame loop's edges ---------------------------------------------------------------

  let stepStart = 0;
  function beforeFrame() {
    stepStart = performance.now();
    page.frameAt[page.frames % kKeptFrames] = stepStart;
  }

  function afterFrame() {
    const now = performance.now();
    page.stepMs[page.frames % kKeptFrames] = now - stepStart;
    ++page.frames;
    if (page.firstFrameAt === null) {
      page.firstFrameAt = now;
      performance.mark('liftshot-first-frame');
      if (page.state === 'loading') page.state = 'running';
      overlay.classList.add('gone');
      offerUpdate();
    }
  }

  // ---- touch, fullscreen, sound -------------------------------------------------------------

  function standalone() {
    return matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches ||
      navigator.standalone === true;
  }

  // Fullscreen needs a tap (a user activation); a browser without it (some phones' browsers) or
  // one that refuses simply stays as it is.
  function goFullscreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || standalone() || !document.fullscreenEnabled || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  }

  // The sound device is an audio context that browsers keep suspended until the player
  // touches the page; it may also be made after the first touch, so every touch tries.
  function audioContext() {
    return window.Module && Module.SDL2 ? Module.SDL2.audioContext : undefined;
  }

  let audioHeldForHiddenPage = false;
  function resumeAudio() {
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume().catch(() => {});
  }

  function onPointer(event) {
    resumeAudio();
    if (event.type === 'pointerup' && event.pointerType === 'touch') goFullscreen();
  }

  // A hidden tab plays no sound; it comes back as it was when the page is shown again.
  function onVisibility() {
    const context = audioContext();
    if (!context) return;
    if (document.hidden && context.state === 'running') {
      audioHeldForHiddenPage = true;
      context.suspend().catch(() => {});
    } else if (!document.hidden && audioHeldForHiddenPage) {
      audioHeldForHiddenPage = false;
      context.resume().catch(() => {});
    }
  }

  function guardThePage() {
    canvas.addEventListener('pointerdown', onPointer);
    canvas.addEventListener('pointerup', onPointer);
    window.addEventListener('keydown', resumeAudio);
    document.addEventListener('visibilitychange', onVisibility);
    // No scrolling, pinch zoom, double-tap zoom, pull to refresh or long-press menu.
    const stop = (e) => e.preventDefault();
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop);
    document.addEventListener('dblclick', stop);
    document.addEventListener('contextmenu', stop);
  }

  // ---- offline: the service worker ----------------------------------------------------------

  let registration = null;

  // A new build that installed while this page ran takes over once the game is running: by
  // then the page has every file it needs, so nothing it loads can come from two builds.
  function offerUpdate() {
    if (page.firstFrameAt === null || !registration || !registration.waiting) return;
    registration.waiting.postMessage({ type: 'take-over' });
  }

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then((reg) => {
      registration = reg;
      reg.addEventListener('updatefound', () => {
        const worker = reg.installing;
        if (worker) worker.addEventListener('statechange', offerUpdate);
      });
      offerUpdate();
    }, (e) => console.warn(`liftshot: offline play is not available: ${e.message}`));
  }

  // ---- start --------------------------------------------------------------------------------

  function hasWebGL2() {
    const probe = document.createElement('canvas').getContext('webgl2');
    if (!probe) return false;
    const lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return true;
  }

  async function fetchReplay(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`HTTP ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
  }

  function storeReplay(bytes) {
    const fs = Module.FS;
    if (fs) {
      fs.mkdirTree(kReplayDir);
      fs.writeFile(`${kReplayDir}/${kReplayFile}`, bytes);
    } else {
      Module.FS_createPath('/', kReplayDir.slice(1), true, true);
      Module.FS_createDataFile(kReplayDir, kReplayFile, bytes, true, false, false);
    }
  }


  async function start() {
    guardThePage();
    registerServiceWorker();
    const { args, replayUrl } = commandLineFrom(location.search);
    page.args = args;
    const headless = args.includes('--headless');
    if (!headless && !hasWebGL2()) {
      fail('This browser cannot draw the game: it has no WebGL 2.');
      return;
    }
    readSizes(); // the bar waits for it, the download does not
    let replay = null;
    if (replayUrl !== null) {
      showStatus('Loading the replay…');
      try {
        replay = await fetchReplay(new URL(replayUrl, location.href).href);
      } catch (e) {
        fail(`Cannot load the replay '${replayUrl}': ${e.message}`);
        return;
      }
    }

    window.Module = {
      canvas,
      arguments: args,
      print(text) {
        page.lines.push({ frame: page.frames, text });
        console.log(text);
      },
      printErr: printLog,
      preRun: [() => {
        if (replay) storeReplay(replay);
      }],
      onRuntimeInitialized() {
        page.startedAt = performance.now();
        if (headless) {
          page.state = 'running';
          showOverlay('Running without a window: the results are in the console.', 'stopped');
        }
      },
      instantiateWasm(imports, receive) {
        instantiate('liftshot.wasm', imports).then(
          (result) => receive(result.instance, result.module),
          (e) => fail(`Cannot load the game: ${e.message}`));
        return {};
      },
      // The data package reports its download as "Downloading data... (loaded/total)".
      setStatus(text) {
        const got = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
        if (got && /download/i.test(text)) {
          downloads.data.loaded = Number(got[1]);
          downloads.data.total = Number(got[2]);
          showDownloads();
        }
      },
      monitorRunDependencies(left) {
        if (left > 0 && page.state === 'loading' && downloadsDone()) showStatus('Starting…');
      },
      preMainLoop: beforeFrame,
      postMainLoop: afterFrame,
      onExit(code) {
        page.endedAt = performance.now();
        page.exitCode = code;
        if (page.state === 'failed') return;
        page.state = 'stopped';
        showOverlay(code === 0 ? 'The run has ended. Reload the page to play again.'
          : `The game stopped (exit code ${code}); its reason is in the console.`, 'stopped');
      },
      onAbort(what) {
        fail(`The game stopped with an error: ${what}`);
      },
    };

    const script = document.createElement('script');
    script.src = 'liftshot.js';
    script.onerror = () => fail('Cannot load the game (liftshot.js). Check the connection and reload.');
    document.body.appendChild(script);
  }

  // An uncaught error in the game's own scripts ends the run; others (a browser extension's)
  // are not the game's.
  window.addEventListener('error', (e) => {
    if (/\/(liftshot|page)\.js$/.test(e.filename || '')) fail(`The game stopped with an error: ${e.message}`);
  });

  start();
})();
