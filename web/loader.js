// The page's loading, before the game runs: fetches the code and the clip library with a progress
// bar (bytes of the bundle, as bundle.json lists them), hands them to escape.js, and shows a clear
// message with a retry button when anything fails. Also installs the service worker that keeps the
// bundle for offline play, and asks the browser to keep the saved game (persistent storage).
(function () {
  'use strict';
  // What the game needs before its first frame; the pictures and sounds follow as they are drawn.
  const kStartFiles = ['escape.wasm', 'escape.data', 'escape.js'];

  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const failure = document.getElementById('failure');
  let failed = false;

  function showProgress(done, total) {
    bar.style.width = (total > 0 ? Math.min(100, 100 * done / total) : 0).toFixed(1) + '%';
  }

  function fail(reason) {
    if (failed) return;
    failed = true;
    if (window.console) console.warn('the game could not start: ' + reason);
    loading.hidden = true;
    failure.hidden = false;
  }

  // The body of `url` as an ArrayBuffer, reporting each received chunk's length.
  function fetchBytes(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (all) { onBytes(all.byteLength); return all; });
      }
      const reader = response.body.getReader();
      const chunks = [];
      let length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            const all = new Uint8Array(length);
            let at = 0;
            for (const c of chunks) { all.set(c, at); at += c.length; }
            return all.buffer;
          }
          chunks.push(part.value);
          length += part.value.length;
          onBytes(part.value.length);
          return pump();
        });
      }
      return pump();
    });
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

  function load() {
    return fetch('bundle.json').then(function (response) {
      if (!response.ok) throw new Error('bundle.json: HTTP ' + response.status);
      return response.json();
    }).then(function (bundle) {
      const total = kStartFiles.reduce(function (sum, f) { return sum + (bundle.files[f] || 0); }, 0);
      let done = 0;
      const count = function (n) { done += n; showProgress(done, total); };
      return Promise.all([fetchBytes('escape.wasm', count), fetchBytes('escape.data', count)]).then(function (parts) {
        Module.wasmBinary = parts[0];
        const data = parts[1];
        Module.getPreloadedPackage = function (name) { return /escape\.data$/.test(name) ? data : null; };
        return addScript('escape.js').then(function () { count(bundle.files['escape.js'] || 0); });
      });
    });
  }

  window.Module = window.Module || {};
  Module.canvas = document.getElementById('stage');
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
