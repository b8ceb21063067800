// Browser measures of the web build beside its peer pages, in headless Chromium on this machine:
// bytes fetched (compressed, as a server that gzips text sends them) before the title screen is
// drawn complete, page load to the first complete frame, the script time of an animation frame
// that drew (and how many pictures it drew), and the page's main thread over 10 s idle: the
// processor time it took (from /proc, so that other work on the machine does not count) and the
// time its tasks ran (which does). Idle starts once the page has fetched nothing for a second.
//
//   node browser_bench.mjs [WEB_BUNDLE [ASSETS_DIR [PICTURE_LIST]]] [--quick] [--first-frame N] [--help]
//
// The paths default to web/build, assets and build/web/pictures.json of this checkout.
// PICTURE_LIST is the game's list of its pictures that the web build writes (build/web/pictures.json).
// --first-frame N: only page load -> first complete frame, N fresh loads each of the game and of
// the Canvas2D peer, taken in turn, with every load's figure and the medians: a look at one change,
// as the figure is noisy.
//
// Peers: the title's pictures drawn with plain Canvas2D (bench/peers/canvas2d), once (static) and
// with the same falling snow, and drawn once with PixiJS (bench/peers/pixi, the bench's pinned npm
// package) for the bytes and the first frame. Prints a table with the ratio game / peer for each
// figure.
import { createServer } from 'node:http';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { titlePictures } from '../peers/title_pictures.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
if (process.argv.includes('--help') || process.argv.includes('-h')) {
  // The usage is this file's opening comment.
  const head = readFileSync(fileURLToPath(import.meta.url), 'utf8').split('\n');
  console.log(head.slice(0, head.findIndex((line) => !line.startsWith('//')))
    .map((line) => line.replace(/^\/\/ ?/, '')).join('\n'));
  process.exit(0);
}
const firstFrameAt = process.argv.indexOf('--first-frame');
const firstFrameLoads = firstFrameAt > 0 ? Number(process.argv[firstFrameAt + 1]) || 7 : 0;
// The paths given in order; options and the number after --first-frame are not among them.
const positional = process.argv.slice(2)
  .filter((arg, i) => !arg.startsWith('--') && !(firstFrameAt > 0 && i + 2 === firstFrameAt + 1));
const bundle = resolve(positional[0] || join(here, '..', '..', 'web', 'build'));
const assets = resolve(positional[1] || join(here, '..', '..', 'assets'));
const pictureList = resolve(positional[2] || join(here, '..', '..', 'build', 'web', 'pictures.json'));
const quick = process.argv.includes('--quick');
// Each peer's page folder, served under /NAME/ with title.json and the pictures at assets/.
const peerDirs = { peer: resolve(here, '..', 'peers', 'canvas2d'), pixi: resolve(here, '..', 'peers', 'pixi') };
const pixiScript = resolve(here, 'node_modules', 'pixi.js', 'dist', 'pixi.min.js');
const viewport = { width: 800, height: 480 };
const kIdleMs = quick ? 3000 : 10000;
const kFramesMs = quick ? 2000 : 5000;
const kLoads = quick ? 1 : 3;
const kScreenTimeoutMs = 90000;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.ttf': 'font/ttf',
  '.wav': 'audio/wav', '.json': 'application/json', '.xml': 'application/xml',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.svg', '.json', '.xml', '.ttf']);
const gzipped = new Map();

// Serves the game's bundle at /, the peers at /peer/ and /pixi/ (their pictures from the assets
// folder), gzipping what a web server would.
function serve() {
  const title = JSON.stringify(titlePictures(pictureList));
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const peer = Object.keys(peerDirs).find((name) => path.startsWith(`/${name}/`));
    if (peer && path === `/${peer}/title.json`) {
      res.writeHead(200, { 'Content-Type': 'application/json' }).end(title);
      return;
    }
    let root = bundle, rel = path, file;
    if (peer && path.startsWith(`/${peer}/assets/`)) [root, rel] = [assets, path.slice(`/${peer}/assets`.length)];
    else if (peer) [root, rel] = [peerDirs[peer], path.slice(`/${peer}`.length)];
    if (peer === 'pixi' && rel === '/pixi.min.js') file = pixiScript;
    else file = normalize(join(root, rel.endsWith('/') ? rel + 'index.html' : rel));
    if (file !== pixiScript && !file.startsWith(root + sep)) return res.writeHead(403).end();
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      const ext = extname(file);
      const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-store' };
      let body;
      if (compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file)) gzipped.set(file, gzipSync(readFileSync(file), { level: 9 }));
        body = gzipped.get(file);
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = readFileSync(file);
      }
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Counts the script time of each animation frame and the pictures it drew, before the page runs.
function instrument() {
  performance.setResourceTimingBufferSize(10000);
  const frames = [];
  window.benchFrames = frames;
  const proto = CanvasRenderingContext2D.prototype;
  const drawImage = proto.drawImage;
  let draws = 0;
  proto.drawImage = function (...args) {
    if (this.canvas.id === 'stage') draws++;
    return drawImage.apply(this, args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    draws = 0;
    const start = performance.now();
    callback(time);
    frames.push({ ms: performance.now() - start, draws });
  });
}

const median = (xs) => {
  if (xs.length === 0) return NaN;
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
};
const percentile = (xs, p) => {
  if (xs.length === 0) return NaN;
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(s.length * p))];
};

async function open(browser, url) {
  const context = await browser.newContext({ viewport });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  return { context, page, cdp };
}

const markTime = (page, name, timeout) =>
  page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name, { timeout, polling: 20 })
    .then(() => page.evaluate((n) => performance.getEntriesByName(n)[0].startTime, name));

// Compressed bytes of the page and of every resource that started before `until` ms, by kind.
const bytesBefore = (page, until) => page.evaluate((limit) => {
  const kinds = {};
  const add = (name, bytes) => {
    const ext = (new URL(name).pathname.match(/\.([a-z0-9]+)$/) || [, 'html'])[1];
    kinds[ext] = (kinds[ext] || 0) + bytes;
  };
  const nav = performance.getEntriesByType('navigation')[0];
  add(nav.name, nav.encodedBodySize);
  for (const r of performance.getEntriesByType('resource'))
    if (r.startTime <= limit) add(r.name, r.encodedBodySize);
  return kinds;
}, until);

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Processor seconds so far of each renderer main thread of the browsers this program started, by
// process: its run time in /proc/PID/task/PID/schedstat. Empty where /proc cannot tell.
function rendererMainSeconds() {
  const parentOf = (pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {
      return 0;
    }
  };
  const ours = (pid) => {
    for (let p = pid, hops = 0; p > 1 && hops < 8; p = parentOf(p), hops++) if (p === process.pid) return true;
    return false;
  };
  const seconds = new Map();
  let pids = [];
  try {
    pids = readdirSync('/proc').filter((name) => /^\d+$/.test(name));
  } catch {
    return seconds;
  }
  for (const pid of pids) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer') || !ours(Number(pid))) continue;
      // The renderer's main thread is its first (its thread id is the process id).
      seconds.set(pid, Number(readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ')[0]) / 1e9);
    } catch {
      // the process ended meanwhile
    }
  }
  return seconds;
}

// Waits until the page has fetched nothing for a second (pictures of later screens come in the
// background after the first), at most a minute.
async function quiet(page) {
  const end = Date.now() + 60000;
  let count = -1, since = Date.now();
  while (Date.now() < end) {
    const now = await page.evaluate(() => performance.getEntriesByType('resource').length);
    if (now !== count) [count, since] = [now, Date.now()];
    else if (Date.now() - since >= 1000) return;
    await page.waitForTimeout(200);
  }
}

// Over the idle period, in percent: the processor time of the page's main thread (`cpu`, NaN where
// /proc cannot tell) and the time its tasks ran (`busy`); and the animation frames the page ran and
// drew in it, per second.
async function idleCpu(page, cdp) {
  await quiet(page);
  await page.waitForTimeout(500);
  await page.evaluate(() => { window.benchFrames.length = 0; });
  const before = await taskSeconds(cdp);
  const cpuBefore = rendererMainSeconds();
  await page.waitForTimeout(kIdleMs);
  const cpuAfter = rendererMainSeconds();
  const busy = (await taskSeconds(cdp) - before) * 100000 / kIdleMs;
  let cpu = cpuAfter.size > 0 ? 0 : NaN;
  for (const [thread, seconds] of cpuAfter) cpu += seconds - (cpuBefore.get(thread) || 0);
  const frames = await page.evaluate(() => window.benchFrames);
  return { busy, cpu: cpu * 100000 / kIdleMs, frames: frames.length * 1000 / kIdleMs,
           drawn: frames.filter((f) => f.draws > 0).length * 1000 / kIdleMs,
           scriptMs: frames.reduce((sum, f) => sum + f.ms, 0) * 1000 / kIdleMs };
}

// Script time and pictures drawn of the frames that drew something, over a while.
async function changedFrames(page) {
  await page.evaluate(() => { window.benchFrames.length = 0; });
  await page.waitForTimeout(kFramesMs);
  const frames = (await page.evaluate(() => window.benchFrames)).filter((f) => f.draws > 0);
  const ms = frames.map((f) => f.ms);
  return { count: frames.length, median: median(ms), p99: percentile(ms, 0.99), draws: median(frames.map((f) => f.draws)) };
}

const query = (page, q) => page.evaluate((text) => window.escapeQuery(text), q);
const waitForLabel = (page, label) =>
  page.waitForFunction((want) => window.escapeQuery && window.escapeQuery('label') === want, label,
                       { timeout: kScreenTimeoutMs, polling: 100 });
async function tap(page, path) {
  const point = await query(page, `point ${path}`);
  if (!point) return false;
  const [x, y] = point.split(',').map(Number);
  await page.mouse.click(x * viewport.width / 800, y * viewport.height / 480);
  return true;
}
async function closeAdverts(page) {
  for (const card of ['houseInterstitial', 'houseVideo'])
    if (await query(page, `point overlay.${card}.close`)) await tap(page, `overlay.${card}.close`);
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
              '--no-first-run', '--disable-sync', '--disable-renderer-backgrounding'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
// A fresh load's time to the page's mark of its first complete frame.
async function loadTime(url, mark) {
  const { context, page } = await open(browser, url);
  const time = await markTime(page, mark, 30000);
  await context.close();
  return time;
}
if (firstFrameLoads > 0) {
  const game = [], peer = [];
  try {
    for (let i = 0; i < firstFrameLoads; i++) {
      game.push(await loadTime(`${base}?arch=x86`, 'escape-complete-frame'));
      peer.push(await loadTime(`${base}peer/`, 'peer-complete-frame'));
    }
  } finally {
    await browser.close();
    server.close();
  }
  const list = (xs) => xs.map((x) => x.toFixed(0)).join(' ');
  console.log(`page load -> first complete frame, ms: game median ${median(game).toFixed(0)} (${list(game)}), ` +
              `Canvas2D median ${median(peer).toFixed(0)} (${list(peer)})`);
  process.exit(0);
}
const rows = [];
const row = (what, game, peer, peerName, unit) => rows.push({ what, game, peer, peerName, unit });
try {
  // Load to the first complete frame, the median of a few fresh loads each.
  const firstFrame = async (url, mark) => {
    const times = [];
    for (let i = 0; i < kLoads; i++) times.push(await loadTime(url, mark));
    return median(times);
  };
  const gameFirst = await firstFrame(`${base}?arch=x86`, 'escape-complete-frame');
  const peerFirst = await firstFrame(`${base}peer/`, 'peer-complete-frame');
  const pixiFirst = await firstFrame(`${base}pixi/`, 'peer-complete-frame');

  // One visit of the game: bytes until the title is complete, its snow frames and idle time, then
  // the first scene's idle time.
  const { context, page, cdp } = await open(browser, `${base}?arch=x86`);
  await waitForLabel(page, 'playpage');
  // A build without the per-screen marks: the moment the title's label was seen.
  const titleAt = await markTime(page, 'escape-screen-2', 3000).catch(() => page.evaluate(() => performance.now()));
  const gameBytes = await bytesBefore(page, titleAt);
  await closeAdverts(page);
  await quiet(page);
  const gameSnow = await changedFrames(page);
  const gameTitleIdle = await idleCpu(page, cdp);
  await tap(page, 'play_btn');
  await waitForLabel(page, 'instrcutionpage');
  await page.waitForTimeout(300);
  await tap(page, 'next_btns');
  await waitForLabel(page, 'main');
  await page.waitForTimeout(1500);
  await closeAdverts(page);
  const gameSceneIdle = await idleCpu(page, cdp);
  // The same screen the next while: by then the one-off work after the screen came (the browser's
  // own for each picture decoded for it and the next screen, some 10 s after the decoding, and a
  // collection of garbage) is over, and what is left is the cost of the screen standing still.
  const gameSceneLater = await idleCpu(page, cdp);
  await context.close();

  const staticPeer = await open(browser, `${base}peer/`);
  await markTime(staticPeer.page, 'peer-complete-frame', 30000);
  const peerBytes = await bytesBefore(staticPeer.page, Infinity);
  const peerIdle = await idleCpu(staticPeer.page, staticPeer.cdp);
  await staticPeer.context.close();
  const pixiPeer = await open(browser, `${base}pixi/`);
  await markTime(pixiPeer.page, 'peer-complete-frame', 30000);
  const pixiBytes = await bytesBefore(pixiPeer.page, Infinity);
  await pixiPeer.context.close();
  const snowPeer = await open(browser, `${base}peer/?snow=1`);
  await markTime(snowPeer.page, 'peer-complete-frame', 30000);
  const peerSnow = await changedFrames(snowPeer.page);
  const peerSnowIdle = await idleCpu(snowPeer.page, snowPeer.cdp);
  await snowPeer.context.close();

  const kb = (kinds) => Object.values(kinds).reduce((a, b) => a + b, 0) / 1024;
  row('bytes before the title, KB (gzip)', kb(gameBytes), kb(peerBytes), 'Canvas2D', 'KB');
  row('bytes before the title, KB (gzip)', kb(gameBytes), kb(pixiBytes), 'PixiJS', 'KB');
  row('page load -> first complete frame, ms', gameFirst, peerFirst, 'Canvas2D', 'ms');
  row('page load -> first complete frame, ms', gameFirst, pixiFirst, 'PixiJS', 'ms');
  row('title snow frame script time, median ms', gameSnow.median, peerSnow.median, 'Canvas2D snow', 'ms');
  row('title snow frame script time, p99 ms', gameSnow.p99, peerSnow.p99, 'Canvas2D snow', 'ms');
  row('title snow frames drawn in 1 s', gameSnow.count * 1000 / kFramesMs, peerSnow.count * 1000 / kFramesMs,
      'Canvas2D snow', '');
  row('pictures drawn per changed frame, title', gameSnow.draws, peerSnow.draws, 'Canvas2D snow', '');
  row('idle CPU, title with snow, %', gameTitleIdle.cpu, peerSnowIdle.cpu, 'Canvas2D snow', '%');
  row('idle CPU, first scene, %', gameSceneIdle.cpu, peerIdle.cpu, 'Canvas2D static', '%');
  row('idle CPU, first scene, the next 10 s, %', gameSceneLater.cpu, peerIdle.cpu, 'Canvas2D static', '%');
  row('idle main-thread task time, title with snow, %', gameTitleIdle.busy, peerSnowIdle.busy, 'Canvas2D snow', '%');
  row('idle main-thread task time, first scene, %', gameSceneIdle.busy, peerIdle.busy, 'Canvas2D static', '%');
  row('animation frames run in 1 s, first scene', gameSceneIdle.frames, peerIdle.frames, 'Canvas2D static', '');
  row('frames that drew in 1 s, first scene', gameSceneIdle.drawn, peerIdle.drawn, 'Canvas2D static', '');
  row('animation-frame script ms in 1 s, first scene', gameSceneIdle.scriptMs, peerIdle.scriptMs, 'Canvas2D static', 'ms');
  row('animation frames run in 1 s, title', gameTitleIdle.frames, peerSnowIdle.frames, 'Canvas2D snow', '');
  console.log('bytes before the title by kind (KB): ' +
              Object.entries(gameBytes).map(([k, v]) => `${k} ${(v / 1024).toFixed(1)}`).join(', '));
} finally {
  await browser.close();
  server.close();
}

const fmt = (v) => (Number.isFinite(v) ? (Math.abs(v) >= 100 ? v.toFixed(0) : v.toFixed(2)) : 'n/a');
const width = Math.max(...rows.map((r) => r.what.length));
console.log(`${'browser (headless Chromium)'.padEnd(width)}  ${'game'.padStart(8)}  ${'peer'.padStart(8)}  ratio  peer`);
for (const r of rows) {
  const ratio = r.peer > 0 ? (r.game / r.peer).toFixed(2) + 'x' : 'n/a';
  console.log(`${r.what.padEnd(width)}  ${fmt(r.game).padStart(8)}  ${fmt(r.peer).padStart(8)}  ${ratio.padStart(5)}  ${r.peerName}`);
}
