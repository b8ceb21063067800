// The service worker of the web bundle: keeps every file the game can fetch in a cache named after
// the bundle's version, so that after one visit the game starts and plays with no network.
// tools/web_bundle.py writes the version and the file list in. A new version installs in the
// background into a cache of its own and waits; it takes over at the next launch, when no page of
// the old one is open, and removes the old cache then. The saved game (localStorage) is not a file
// here and survives every update.
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = 'escape-' + kVersion;

self.addEventListener('install', function (event) {
  // Fresh from the network, not from the browser's HTTP cache, so the version is the one listed.
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kFiles.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) { return key.startsWith('escape-') && key !== kCache; })
      .map(function (key) { return caches.delete(key); }));
  }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page under any address of the folder (?arch=ARM and the like) is the one index.html.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(key, {ignoreSearch: true}).then(function (hit) { return hit || fetch(request); });
  }));
});
