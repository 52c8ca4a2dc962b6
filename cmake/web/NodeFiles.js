// Under node (the headless bot, the replay check, benchmarks), the host's folders appear at
// their own paths in the game's file system, so files named on the command line are the
// host's, the game's own environment variables (LIFTSHOT_*) reach it, and the host's locale
// stands for the browser's preferred language. In a browser
// nothing is mounted: the page decides where saves live.
if (typeof process === 'object' && typeof process.versions === 'object' && process.versions.node) {
  // The page's preferred language, as SDL asks the browser for it: node before version 21
  // has no navigator, so it comes from the host's locale variables, read as the desktop
  // build reads them (the first one set decides; C and POSIX name no language).
  if (typeof globalThis.navigator === 'undefined') {
    var locale = [process.env.LC_ALL, process.env.LC_MESSAGES, process.env.LANG].find(function (v) { return v; });
    var tag = locale && !/^(C|POSIX)([.@]|$)/.test(locale) ? locale.split(/[.@]/)[0].replace('_', '-') : '';
    globalThis.navigator = { languages: tag ? [tag] : [], language: tag || undefined };
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    var fs = require('fs');
    fs.readdirSync('/').forEach(function (name) {
      var host = '/' + name;
      // The game's own folders stay its own: its package under /assets, the device files,
      // and /home, where its default save folder is (so a run without --save-dir keeps
      // nothing on the host, as in a browser).
      if (['assets', 'dev', 'home', 'proc', 'sys'].indexOf(name) >= 0) return;
      var stat;
      try { stat = fs.statSync(host); } catch (e) { return; }
      if (!stat.isDirectory()) return;
      try {
        if (!FS.analyzePath(host).exists) FS.mkdir(host);
        FS.mount(NODEFS, { root: host }, host);
      } catch (e) {
        // A folder that cannot be mounted (not readable) is simply not seen.
      }
    });
    Object.keys(process.env).forEach(function (name) {
      if (name.indexOf('LIFTSHOT_') === 0) ENV[name] = process.env[name];
    });
    try { FS.chdir(process.cwd()); } catch (e) { /* a working folder not seen stays "/" */ }
  });
}
