// The page's loading, before the game runs: shows the code (which holds the clip library) coming
// in on a progress bar, hands it to escape.js, and shows a clear message with a retry button when
// anything fails. Also installs the service worker that keeps the bundle for offline play, and
// asks the browser to keep the saved game (persistent storage).
(function () {
  'use strict';
  // What the game needs before its first frame, with their sizes in bytes for the loading bar
  // (tools/web_bundle.py writes them in); the pictures and sounds follow as they are drawn.
  const kStartFiles = @START_FILES@;

  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const failure = document.getElementById('failure');
  let failed = false;

  // The page's language, the loading bar's label and the failure come before the game's text
  // table, so their German is the page's own, chosen by the browser's first language as the game
  // chooses its own; the game sets the page's language once it runs (web_page.js).
  const tag = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  const german = /^de([-_.]|$)/i.test(tag);
  if (german) {
    document.documentElement.lang = 'de';
    loading.setAttribute('aria-label', 'Wird geladen');
  }

  function fail(reason) {
    if (failed) return;
    failed = true;
    if (window.console) console.warn('the game could not start: ' + reason);
    if (german) {
      const plaque = failure.querySelector('.plaque');
      plaque.textContent = 'Das Spiel konnte nicht geladen werden.';
      plaque.appendChild(document.createElement('br'));
      plaque.appendChild(document.createTextNode('Pr\u00fcfe die Verbindung und versuche es erneut.'));
      document.getElementById('retry').textContent = 'Erneut versuchen';
    }
    loading.hidden = true;
    failure.hidden = false;
  }

  const total = Object.keys(kStartFiles).reduce(function (sum, f) { return sum + kStartFiles[f]; }, 0);
  let done = 0;
  function count(bytes) {
    done += bytes;
    bar.style.width = (total > 0 ? Math.min(100, 100 * done / total) : 0).toFixed(1) + '%';
  }

  function addScript(src) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(src + ' does not load')); };
      document.body.appendChild(script);
    });
  }

  // The code (which the page's head fetches and compiles) and escape.js (preloaded by the page)
  // come in at once. escape.js runs as soon as it is in and instantiates the compiled code, at
  // once where it is compiled already (no task between, in which the page would draw its loading
  // screen again).
  function load() {
    const early = window.escapeEarly;
    count(early.codeBytes);
    early.onCodeBytes = count;
    const code = early.code;
    code.catch(function (error) { fail(String(error && error.message || error)); });
    Module.instantiateWasm = function (imports, receive) {
      code.then(function (module) {
        receive(new WebAssembly.Instance(module, imports), module);
      }).catch(function (error) { fail(String(error && error.message || error)); });
      return {};
    };
    return addScript('escape.js').then(function () { count(kStartFiles['escape.js'] || 0); });
  }

  window.Module = window.Module || {};
  Module.canvas = document.getElementById('stage');
  // The stage's drawing context, made while the code downloads rather than in the game's launch.
  Module.canvas.getContext('2d');
  Module.onGameStarted = function () {
    loading.hidden = true;
  };
  Module.onGameFailed = function () { fail('the game failed to start'); };
  Module.onAbort = function (what) { fail('aborted: ' + what); };

  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  load().catch(function (error) { fail(String(error && error.message || error)); });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    // A new version installs in the background and takes over at the next launch (the worker
    // waits for every page of the old one to close), so a game is never switched mid-play.
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        if (window.console) console.warn('offline play is not available: ' + error);
      });
    });
  }
  // Without this the browser may evict the saved game when storage runs low.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
})();
