// The browser side of the save folder, run with the game's script before it starts.
//
// The store's folder is mounted from the browser's IndexedDB and filled from it before the
// game's main begins, so the store opens on what the last visit left. The game's file system
// lives in the page's memory: a commit reaches IndexedDB only when a copy of the folder
// (FS.syncfs) has finished. The store asks for one after every commit (SaveMedium.cpp); the
// page asks for one when it is hidden, the last moment a phone reliably gives before it may
// end the page. Copies run one at a time; a commit made while one runs gets another after it.
//
// Module.liftshotSaves tells how far it got: `asked` counts the copies asked for, `durable`
// is the count the last finished copy covers (everything asked up to it is in IndexedDB), and
// a 'liftshot-saved' event on window follows every finished copy.
(function () {
  const kFolder = '/home/web_user/.local/share/liftshot'; // the store's folder, SaveMedium.cpp
  const kDependency = 'liftshot-saves';
  const browser = typeof window !== 'undefined' && typeof indexedDB !== 'undefined';

  const saves = {
    folder: kFolder,
    kept: false, // the folder is mounted from IndexedDB (false: in memory only, lost on close)
    loaded: false, // the folder holds what IndexedDB had when the page opened
    copying: false,
    again: false, // asked for while a copy ran: one more copy follows it
    asked: 0,
    durable: 0,
    failures: 0,
    error: null,
    flush(reason) {
      ++saves.asked;
      if (!saves.kept || !saves.loaded) return;
      if (saves.copying) {
        saves.again = true;
        return;
      }
      copy(reason);
    },
  };
  Module.liftshotSaves = saves;

  function report(text) {
    (Module.printErr || console.error)(text);
  }

  function copy(reason) {
    saves.copying = true;
    saves.again = false;
    const covers = saves.asked;
    FS.syncfs(false, (err) => {
      saves.copying = false;
      if (err) {
        ++saves.failures;
        saves.error = String(err.message || err.name || err);
        report(`[error] The save could not be written to the browser's storage after ${reason}: ${saves.error}`);
      } else {
        saves.durable = Math.max(saves.durable, covers);
        askToKeep();
      }
      window.dispatchEvent(new CustomEvent('liftshot-saved', { detail: { durable: saves.durable, error: err || null } }));
      if (saves.again) copy('later commits');
    });
  }

  // A browser short of space may clear a site's storage unless the site asked to keep it
  // (an installed game is usually granted this without a question).
  let keepAsked = false;
  function askToKeep() {
    if (keepAsked) return;
    keepAsked = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  function mount() {
    FS.mkdirTree(kFolder);
    if (!browser) return;
    try {
      FS.mount(IDBFS, {}, kFolder);
    } catch (e) {
      report(`[error] The browser keeps no saves (${e.message || e}): progress lasts until the page closes`);
      return;
    }
    saves.kept = true;
    addRunDependency(kDependency);
    FS.syncfs(true, (err) => {
      if (err) {
        saves.kept = false;
        report(`[error] The saves kept by the browser could not be read (${err.message || err.name || err}); ` +
          'progress lasts until the page closes');
      }
      saves.loaded = true;
      removeRunDependency(kDependency);
    });
  }

  if (!Module.preRun) Module.preRun = [];
  else if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(mount);

  if (browser) {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') saves.flush('the page was hidden');
    });
    window.addEventListener('pagehide', () => saves.flush('the page was closed'));
  }
})();
