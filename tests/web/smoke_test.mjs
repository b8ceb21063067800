// Browser smoke test of the web build: serves web/build on the loopback address, opens it in
// headless Chromium as a touch device told it runs on ARM, waits for the title screen, taps play
// and next as a player would, checks that the canvas shows a picture, hides the page (the
// deactivation saves), then leaves the page (the exit path saves) and checks that the title screen
// offers to continue the saved game. Then as a phone (844 x 390 at devicePixelRatio 3): the
// manifest and its icons, the service worker and an offline reload, the backing store's density,
// the portrait prompt holding the clock, the back gesture, a refused save write, save and continue
// across a reload, the closing screen; and a slow and a failed load (the loading bar, the retry).
// Then a browser set to German: the game and the page speak German (English once the settings
// say so), and a pick-up vibrates. Last, a new version of the bundle reaching a phone that played
// before.
//
//   node smoke_test.mjs [BUNDLE_DIR] [SCREENSHOT_DIR]
//
// BUNDLE_DIR defaults to web/build, SCREENSHOT_DIR to build/web/screenshots. Prints
// "N passed, N failed" and exits 1 when a check failed.
import { createServer } from 'node:http';
import { mkdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
const bundle = resolve(process.argv[2] || join(here, '..', '..', 'web', 'build'));
const shots = resolve(process.argv[3] || join(here, '..', '..', 'build', 'web', 'screenshots'));
const viewport = { width: 960, height: 540 };  // not the stage's 5:3, so the stretch shows
// The intro clip runs about 17 s before the title screen.
const kScreenTimeoutMs = 60000;

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.wav': 'audio/wav', '.mp3': 'audio/mpeg',
  '.xml': 'application/xml', '.json': 'application/json',
};

// Texts served instead of the bundle's files of these paths: a check stands in for a new version.
const overrides = new Map();

function serve(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (overrides.has(path)) {
      res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
      res.end(overrides.get(path));
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!statSync(file).isFile()) throw new Error('not a file');
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${!ok && detail ? ': ' + detail : ''}`);
}

const query = (page, q) => page.evaluate((text) => window.escapeQuery(text), q);

async function waitForQuery(page, q, answer, timeout) {
  try {
    await page.waitForFunction(([text, want]) => window.escapeQuery && window.escapeQuery(text) === want, [q, answer],
                               { timeout, polling: 100 });
    return true;
  } catch {
    return false;
  }
}

const waitForLabel = (page, label) => waitForQuery(page, 'label', label, kScreenTimeoutMs);

// The page position of a clip's centre, or null when it is not on the stage.
async function pageAt(page, path) {
  const point = await query(page, `point ${path}`);
  if (!point) return null;
  const [x, y] = point.split(',').map(Number);
  const box = await page.evaluate(() => {
    const r = document.getElementById('stage').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + x * box.width / 800, y: box.top + y * box.height / 480 };
}

// Taps the centre of a clip as a finger would, through the page's touch input.
async function tap(page, path) {
  const at = await pageAt(page, path);
  if (at) await page.touchscreen.tap(at.x, at.y);
  return at !== null;
}

// A house advert or the rating prompt (from the third launch) covers the stage: close it as a
// player would.
async function closeAdverts(page) {
  for (const control of ['houseInterstitial.close', 'houseVideo.close', 'houseRating.later']) {
    if (await query(page, `point overlay.${control}`)) await tap(page, `overlay.${control}`);
  }
}

// The page's visibility as the browser would report it when the player switches away and back.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// How many different colours a grid of samples over the canvas shows.
function canvasColours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('stage');
    const g = canvas.getContext('2d');
    const seen = new Set();
    for (let i = 1; i < 16; i++) {
      for (let j = 1; j < 10; j++) {
        const d = g.getImageData(Math.floor(canvas.width * i / 16), Math.floor(canvas.height * j / 10), 1, 1).data;
        seen.add(`${d[0]},${d[1]},${d[2]}`);
      }
    }
    return seen.size;
  });
}

// The browser's XML reader gives what the native one gives (tests/xml_elements_test.cpp).
async function checkXmlReader(page) {
  const good = [
    [`<list><a url="x&amp;y.svg" note='&quot;q&quot;'><inner url="not read"/></a><?pi skipped?> text <b/></list>`,
     [{ name: 'a', attributes: { note: '"q"', url: 'x&y.svg' } }, { name: 'b', attributes: {} }]],
    ['<?xml version="1.0"?><list/>', []],
  ];
  for (const [xml, want] of good) {
    const got = await query(page, `xml ${xml}`);
    let same = false;
    try {
      same = isDeepStrictEqual(JSON.parse(got), want);
    } catch {
      // not JSON: an error answer
    }
    check(`the XML reader reads ${xml}`, same, got);
  }
  for (const bad of ['', '<a><b url="x"></a>', '<a url="x', 'just text']) {
    const got = await query(page, `xml ${bad}`);
    check(`the XML reader refuses "${bad}"`, got.startsWith('error: ') && got.length > 7, got);
  }
}

// A phone held sideways: the size the game is played at, and its density.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const storeKey = 'escape.store.tarnwick';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const shown = (page, id) => page.evaluate((which) => !document.getElementById(which).hidden, id);
const waitShown = (page, id, timeout = 5000) =>
  page.waitForFunction((which) => !document.getElementById(which).hidden, id, { timeout }).then(() => true, () => false);
const clockOf = async (page) => Number(await query(page, 'var timerunss'));

// A standing screen redraws only the tiles that changed (the clock's seconds), from the parts that
// meet them, its pictures copied from the rasters the page keeps of them; what it shows must be
// what a whole draw shows, to the pixel. Compares the canvas after a few ticks with the same
// second drawn whole (the page changes size and back, which draws everything afresh, each picture
// for the first time): a part left out of a changed tile leaves a block of background there, and
// a raster smoothed otherwise than a picture's first draw a seam of edge pixels along the tile.
async function checkChangedTilesMatchWholeDraw(page, where) {
  const size = page.viewportSize();
  const snapshot = () => page.evaluate(() => {
    const canvas = document.getElementById('stage');
    window.tilesSnapshot = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  });
  // How many pixels differ, and by how many levels at most.
  const differing = () => page.evaluate(() => {
    const canvas = document.getElementById('stage');
    const now = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const before = window.tilesSnapshot;
    if (before.length !== now.length) return 'the canvas changed size';
    let pixels = 0, most = 0;
    for (let i = 0; i < now.length; i += 4) {
      const off = Math.max(Math.abs(now[i] - before[i]), Math.abs(now[i + 1] - before[i + 1]),
                           Math.abs(now[i + 2] - before[i + 2]));
      if (off > 0) pixels++;
      most = Math.max(most, off);
    }
    return `${pixels} pixels differ, by up to ${most} levels`;
  });
  let found = null;
  for (let attempt = 0; attempt < 4 && found === null; attempt++) {
    await page.waitForTimeout(2300);  // a few seconds on the clock, each redrawing its tiles
    // Just after a tick, so that the clock stands while the page is drawn whole.
    const ticked = await clockOf(page);
    await page.waitForFunction((from) => Number(window.escapeQuery('var timerunss')) !== from, ticked,
                               { timeout: 3000, polling: 20 }).catch(() => {});
    await page.waitForTimeout(100);  // the tick's frame drawn
    const second = await clockOf(page);
    await snapshot();
    await page.setViewportSize({ width: size.width + 16, height: size.height });
    await page.waitForTimeout(150);
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    const pixels = await differing();
    if ((await clockOf(page)) === second) found = pixels;  // else the clock moved meanwhile: again
  }
  check(`${where}, a redraw of the changed tiles shows what a whole draw shows`,
        found === '0 pixels differ, by up to 0 levels', String(found));
}

// The main-timeline screens that had a frame lacking a picture still loading (the canvas marks
// each screen once): a screen a press or step leads to is decoded before it shows.
const lackingScreens = (page) => page.evaluate(() => performance.getEntriesByType('mark')
  .filter((m) => m.name.startsWith('escape-lacking-')).map((m) => `${m.name} (${m.detail.join(' ')})`));
const decodedPictures = (page) => page.evaluate(() => Module.escapeCanvas.decodedPictures());

// From a fresh page to the first scene, as a player: past the intro's advert, play, next.
async function playToFirstScene(page) {
  if (!await waitForLabel(page, 'playpage')) return false;
  await closeAdverts(page);
  await tap(page, 'play_btn');
  // With a saved game, play asks first whether to discard it.
  if (await waitForQuery(page, 'clip new_game_card visible', 'true', 1000)) await tap(page, 'new_game_card.yes');
  if (!await waitForLabel(page, 'instrcutionpage')) return false;
  await tap(page, 'next_btns');
  if (!await waitForLabel(page, 'main')) return false;
  await page.waitForTimeout(800);
  await closeAdverts(page);
  return true;
}

// The manifest parses, is linked from the page, and each icon it names is a picture of its size.
async function checkManifest(page) {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const response = await fetch(link.href);
    const json = await response.json();
    const icons = [];
    for (const icon of json.icons) {
      const bytes = new DataView(await (await fetch(new URL(icon.src, link.href))).arrayBuffer());
      const png = bytes.byteLength > 24 && bytes.getUint32(0) === 0x89504e47;
      icons.push({ ...icon, size: png ? `${bytes.getUint32(16)}x${bytes.getUint32(20)}` : 'svg' });
    }
    return { ...json, icons };
  }).catch((e) => ({ error: String(e) }));
  check('the manifest parses', !manifest.error && manifest.name === 'Escape', manifest.error);
  if (manifest.error) return;
  check('the manifest asks for full screen in landscape',
        manifest.display === 'fullscreen' && manifest.orientation === 'landscape');
  const png = manifest.icons.filter((i) => i.type === 'image/png');
  check('the manifest names icons of 192 and 512 pixels',
        ['192x192', '512x512'].every((size) => png.some((i) => i.sizes === size && i.purpose === 'any')) &&
        png.some((i) => i.purpose === 'maskable'), JSON.stringify(manifest.icons));
  const wrong = png.filter((i) => i.size !== i.sizes);
  check('every icon is a picture of its size', wrong.length === 0, JSON.stringify(wrong));
}

async function phoneChecks(context, url, shots) {
  const page = await context.newPage();
  watch(page);
  await page.goto(`${url}?arch=ARM`);
  check('the phone shows the title screen', await waitForLabel(page, 'playpage'));
  const store = await page.evaluate(() => {
    const c = document.getElementById('stage');
    return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight], ratio: devicePixelRatio };
  });
  check('the backing store is the CSS size times devicePixelRatio 3',
        store.ratio === 3 && store.width === store.css[0] * 3 && store.height === store.css[1] * 3,
        JSON.stringify(store));
  await checkManifest(page);

  const ready = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state))
    .catch((e) => String(e));
  check('the service worker installs', ready === 'activated' || ready === 'activating', ready);
  // The page sends the launch notice after its first frame: the rating's count of launches still
  // grows by one a launch.
  const launches = () => page.evaluate(() => JSON.parse(localStorage.getItem('escape.store.rating') || '{}').launches);
  const launchesBefore = await launches();
  await page.reload();
  const counted = await page.waitForFunction((before) =>
    JSON.parse(localStorage.getItem('escape.store.rating') || '{}').launches === before + 1, launchesBefore,
  { timeout: 10000 }).then(() => true, () => false);
  check('each launch counts once for the rating prompt', counted && launchesBefore >= 1,
        `${launchesBefore} -> ${await launches()}`);
  check('the service worker controls the page after a reload',
        await page.evaluate(() => navigator.serviceWorker.controller !== null));

  check('the phone reaches the first scene', await playToFirstScene(page), await query(page, 'label'));
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, 'scene_dpr3.png') });
  const before = await clockOf(page);
  await page.waitForTimeout(2500);
  check('in landscape the clock runs', (await clockOf(page)) > before);
  await checkChangedTilesMatchWholeDraw(page, 'on a phone at devicePixelRatio 3');

  await page.setViewportSize({ width: 390, height: 844 });
  check('upright, the turn-your-device prompt shows', await waitShown(page, 'rotate'));
  const held = await clockOf(page);
  await page.waitForTimeout(2500);
  check('under the prompt the clock holds', (await clockOf(page)) === held, `${held} -> ${await clockOf(page)}`);
  await page.screenshot({ path: join(shots, 'rotate.png') });
  await page.setViewportSize(phone.viewport);
  check('turned back, the prompt goes', await page.waitForFunction(() => document.getElementById('rotate').hidden, null,
                                                                   { timeout: 5000 }).then(() => true, () => false));
  await page.waitForTimeout(2500);
  check('and the clock goes on', (await clockOf(page)) > held);
  const lackingAtMain = await lackingScreens(page);
  check('landscape plays: the right arrow leads to the next scene', await tap(page, 'Right_btn') &&
        await waitForQuery(page, 'label', 'f1', 5000), await query(page, 'label'));
  await page.waitForTimeout(800);  // the scene's fade over
  const lackingAtF1 = (await lackingScreens(page)).filter((name) => !lackingAtMain.includes(name));
  check('the scene an arrow leads to is drawn whole from its first frame on', lackingAtF1.length === 0,
        lackingAtF1.join(', '));
  await page.keyboard.press('h');
  const glints = await query(page, 'var glints');
  check('the H key makes the spots of the view glint', glints.includes('dor2.dor.'), glints);

  await page.goBack();
  check('the back gesture reaches the game as its back key',
        await page.waitForFunction(() => window.escapeQuery('log').includes('device key: back'), null,
                                   { timeout: 3000 }).then(() => true, () => false));
  check('and the page stays', (await query(page, 'running')) === 'true' && page.url().startsWith(url));

  // A full store refuses the write: the game logs it, plays on, and the next save writes.
  await page.evaluate((key) => {
    const write = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (k === key) {
        Storage.prototype.setItem = write;
        throw new DOMException('full', 'QuotaExceededError');
      }
      return write.call(this, k, v);
    };
    localStorage.removeItem(key);
  }, storeKey);
  await setHidden(page, true);
  await setHidden(page, false);
  check('a refused save write is logged', (await query(page, 'log')).includes('refused the write'));
  check('and play goes on', (await query(page, 'running')) === 'true');
  await setHidden(page, true);
  const retried = await page.evaluate((key) => localStorage.getItem(key), storeKey);
  check('the next save writes the game', retried !== null && retried.includes('"lastFrame"'), String(retried));
  await setHidden(page, false);

  await page.reload();
  check('after a reload the saved game is offered', await waitForLabel(page, 'playpage') &&
        (await query(page, 'clip loadbtn frame')) === '2');
  await closeAdverts(page);
  await tap(page, 'loadbtn');
  check('and continues in the scene it was saved in', await waitForQuery(page, 'label', 'f1', 5000),
        await query(page, 'label'));

  await context.setOffline(true);
  await page.reload();
  check('offline, a reload starts the game and plays the first scene', await playToFirstScene(page),
        await query(page, 'label').catch(String));
  const colours = await canvasColours(page);
  check('offline, the scene shows its pictures', colours >= 4, `${colours} colours sampled`);
  check('the offline popup covers the game', await waitForQuery(page, 'clip popUp visible', 'true', 6000));
  await tap(page, 'popUp.okBtn');
  const ended = await waitShown(page, 'ended') && await page.isVisible('#again');
  check('ending the game shows the closing page with a button to start again', ended);
  if (ended) {
    await page.screenshot({ path: join(shots, 'ended.png') });
    await page.waitForTimeout(700);
    await page.tap('#again');
    check('the button starts the game again', await waitForLabel(page, 'playpage'));
  }
  await context.setOffline(false);
  if (failed > 0) console.log('debug log of the phone:\n' + await query(page, 'log').catch(String));
  await page.close();
}

// A game finished on the closing screen: continued, it shows the escape, the time and the best, and
// the page after the exit says the same.
async function endingChecks(browser, url, shots) {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  const finished = JSON.stringify({ lastFrame: 5, TopCount: 5, HitClip: true, key1_hit: true, timerunss: 215,
                                    score: 1505, min: '03', sec: '35' });
  await context.addInitScript(([key, text]) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, text);
  }, [storeKey, finished]);
  const page = await context.newPage();
  watch(page);
  await page.goto(`${url}?arch=ARM`);
  await waitForLabel(page, 'playpage');
  await closeAdverts(page);
  await tap(page, 'loadbtn');
  check('a finished game continues on the closing screen', await waitForLabel(page, 'finalpages'),
        await query(page, 'label'));
  const words = [];
  for (const name of ['escaped_txt', 'time_txt', 'best_txt']) words.push(await query(page, `text ${name}`));
  check('the closing screen says the player escaped, the time and the best',
        words[0] === 'You escaped!' && words[1] === 'Your time: 03:35' &&
        words[2] === 'Best on this device: 03:35, 1505 points', words.join(' | '));
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, 'closing.png') });
  await tap(page, 'exit_btn.dm');
  const ended = await waitShown(page, 'ended');
  const page_words = await page.evaluate(() =>
    Array.from(document.querySelectorAll('#ended-escape > div'), (line) => line.textContent));
  check('the page after the exit says what the closing screen said', ended && isDeepStrictEqual(page_words, words),
        page_words.join(' | '));
  check('and that the finished game is saved', await shown(page, 'ended-saved'));
  if (ended) await page.screenshot({ path: join(shots, 'ended_escaped.png') });
  await context.close();
}

// A browser set to German starts the game in German; a pick-up makes a short vibration.
async function deviceChecks(browser, url) {
  const context = await browser.newContext({ viewport, hasTouch: true, locale: 'de-DE' });
  await context.addInitScript(() => {
    window.escapeVibrations = [];
    Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (ms) => window.escapeVibrations.push(ms) > 0 });
  });
  const page = await context.newPage();
  watch(page);
  await page.goto(url);
  check('the German browser shows the title', await waitForLabel(page, 'playpage'));
  // The page's own texts are put in the game's language as the first of them shows.
  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  const prompt = await waitShown(page, 'rotate') ? await page.innerText('#rotate .plaque') : '';
  check('upright, the turn-your-device prompt is in German too', prompt === 'Dreh dein Ger\u00e4t zum Spielen', prompt);
  await page.setViewportSize(viewport);
  await page.waitForFunction(() => document.getElementById('rotate').hidden, null, { timeout: 5000 }).catch(() => {});
  await closeAdverts(page);
  await tap(page, 'settings_btn');
  check('and the game speaks German', (await query(page, 'text settings_card.title')) === 'Einstellungen',
        await query(page, 'text settings_card.title'));
  // The page's language and its own texts follow the game's, also when the player changes it.
  const pageLanguage = () => page.evaluate(() => document.documentElement.lang);
  check('so does the page', (await pageLanguage()) === 'de', await pageLanguage());
  await tap(page, 'settings_card.language');
  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  const english = await waitShown(page, 'rotate') ? [await pageLanguage(), await page.innerText('#rotate .plaque')] : [];
  check('English chosen in the settings, the page and its prompt speak English',
        isDeepStrictEqual(english, ['en', 'Turn your device to play']), JSON.stringify(english));
  await page.setViewportSize(viewport);
  await page.waitForFunction(() => document.getElementById('rotate').hidden, null, { timeout: 5000 }).catch(() => {});
  await tap(page, 'settings_card.language');
  check('a browser that vibrates shows the vibration row', (await query(page, 'clip settings_card.vibration visible')) === 'true');
  // Keep proportions: the stage is the largest 5:3 box in the middle of the page, and taps on it
  // still land where they aim.
  const stageBox = () => page.evaluate(() => {
    const r = document.getElementById('stage').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await tap(page, 'settings_card.proportions');
  await page.waitForTimeout(200);
  const box = await stageBox();
  check('keeping proportions letterboxes the stage in the middle of the page',
        Math.abs(box.width / box.height - 5 / 3) < 0.01 && box.height === viewport.height &&
        Math.abs(box.left - (viewport.width - box.width) / 2) < 1, JSON.stringify(box));
  await tap(page, 'settings_card.proportions');
  await page.waitForTimeout(200);
  check('and the stage fills the page again when it is off', isDeepStrictEqual(await stageBox(),
        { left: 0, top: 0, width: viewport.width, height: viewport.height }), JSON.stringify(await stageBox()));
  await tap(page, 'settings_card.close');
  check('the game reaches its first scene', await playToFirstScene(page));
  await tap(page, 'dor1.dor.knife');
  const buzzed = await page.waitForFunction(() => window.escapeVibrations.length > 0, null, { timeout: 5000 })
    .then(() => true, () => false);
  check('picking up the knife vibrates briefly', buzzed && (await page.evaluate(() => window.escapeVibrations[0])) <= 100,
        String(await page.evaluate(() => window.escapeVibrations)));
  await context.close();
}

// A slow bundle shows the loading bar; a failed one a message and a retry that starts the game.
// The failure's words come before the game's text table: the page's own, in the browser's language.
async function loadingChecks(browser, url, shots) {
  const failureWords = (page) => Promise.all([page.innerText('#failure .plaque'), page.innerText('#retry')]);
  const pageLabels = (page) => page.evaluate(() => [document.documentElement.lang,
                                                    document.getElementById('loading').getAttribute('aria-label')]);
  const german = await browser.newContext({ ...phone, serviceWorkers: 'block', locale: 'de-DE' });
  const inGerman = await german.newPage();
  watch(inGerman, /escape\.wasm/);
  await inGerman.route('**/escape.wasm', (route) => route.abort());
  await inGerman.goto(url);
  const germanWords = await waitShown(inGerman, 'failure') ? await failureWords(inGerman) : [];
  check('a German browser tells of a failed load in German', JSON.stringify(germanWords) === JSON.stringify(
    ['Das Spiel konnte nicht geladen werden.\nPr\u00fcfe die Verbindung und versuche es erneut.', 'Erneut versuchen']),
        JSON.stringify(germanWords));
  check('and its page, with the loading bar, is in German', isDeepStrictEqual(await pageLabels(inGerman),
        ['de', 'Wird geladen']), JSON.stringify(await pageLabels(inGerman)));
  await german.close();

  const context = await browser.newContext({ ...phone, serviceWorkers: 'block', locale: 'en-US' });
  const page = await context.newPage();
  watch(page, /escape\.wasm/);
  // The held request may be dropped by the next navigation before it goes on.
  await page.route('**/escape.wasm', async (route) => { await sleep(3000); await route.continue().catch(() => {}); });
  await page.goto(url);
  const filling = await page.waitForFunction(() => {
    const width = parseFloat(document.getElementById('loading-bar').style.width);
    return width > 0 && width < 100;
  }, null, { timeout: 10000 }).then(() => true, () => false);
  check('while the bundle loads a progress bar fills', filling && await shown(page, 'loading'));
  check('an English browser\'s page and loading bar are in English', isDeepStrictEqual(await pageLabels(page),
        ['en', 'Loading']), JSON.stringify(await pageLabels(page)));
  await page.screenshot({ path: join(shots, 'loading.png') });
  await page.unroute('**/escape.wasm');

  let refuse = true;
  await page.route('**/escape.wasm', (route) => (refuse ? route.abort() : route.continue()));
  await page.goto(url);
  check('a failed load shows a message and a retry button', await waitShown(page, 'failure') &&
        await page.isVisible('#retry') && !await shown(page, 'loading'));
  const englishWords = await failureWords(page);
  check('an English browser tells of it in English', JSON.stringify(englishWords) === JSON.stringify(
    ['The game could not load.\nCheck the connection and try again.', 'Try again']), JSON.stringify(englishWords));
  refuse = false;
  await page.click('#retry');
  check('the retry starts the game', await page.waitForFunction(() => window.escapeQuery, null, { timeout: 15000 })
    .then(() => true, () => false));
  await context.close();
}

// A player who visited once gets a new version of the bundle: it installs beside the old one while
// the old one plays, takes over at the next launch with its own files, and the old cache goes.
async function updateChecks(browser, url) {
  const context = await browser.newContext(phone);
  let page = await context.newPage();
  watch(page);
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  const worker = readFileSync(join(bundle, 'sw.js'), 'utf8');
  const version = /const kVersion = '([^']*)'/.exec(worker)?.[1];
  check('the service worker names its version', Boolean(version));
  const manifest = JSON.parse(readFileSync(join(bundle, 'manifest.webmanifest'), 'utf8'));
  const next = `${version}-next`;
  overrides.set('/sw.js', worker.replace(`'${version}'`, `'${next}'`));
  overrides.set('/manifest.webmanifest', JSON.stringify({ ...manifest, description: next }));
  try {
    await page.reload();
    const waiting = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => new Promise((done) => {
      const settled = () => r.waiting !== null && r.installing === null;
      if (settled()) return done(true);
      const timer = setTimeout(() => done(settled()), 10000);
      (r.installing || r.waiting)?.addEventListener('statechange', function watchState() {
        if (!settled()) return;
        clearTimeout(timer);
        done(true);
      });
    })));
    const cachesWhileOld = await page.evaluate(() => caches.keys());
    check('a new version installs in the background and waits while the old one plays',
          waiting && cachesWhileOld.includes(`escape-${version}`) && cachesWhileOld.includes(`escape-${next}`),
          `${waiting}; ${cachesWhileOld}`);
    await page.close();
    page = await context.newPage();
    watch(page);
    await page.goto(url);
    const tookOver = await page.waitForFunction(async (want) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] === want && navigator.serviceWorker.controller !== null;
    }, `escape-${next}`, { timeout: 10000, polling: 200 }).then(() => true, () => false);
    check('at the next launch the new version takes over and the old cache is gone', tookOver,
          String(await page.evaluate(() => caches.keys())));
    await context.setOffline(true);
    const description = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json())
      .then((m) => m.description, String));
    check('offline, the page gets the new version\'s files', description === next, description);
    await context.setOffline(false);
  } finally {
    overrides.clear();
    await context.close();
  }
}

const server = await serve(bundle);
const url = `http://127.0.0.1:${server.address().port}/`;
const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
              '--no-first-run', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
const problems = [];
// Errors of the page, its console and its fetches; `expected` names fetches a check makes fail.
function watch(page, expected = null) {
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    // A failed fetch is reported with its address below.
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) problems.push(`console: ${m.text()}`);
  });
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`); });
  page.on('requestfailed', (r) => {
    // A page that reloads drops the fetches it had under way; a page not yet kept by the service
    // worker fetches nothing while a check holds it offline.
    if (['net::ERR_ABORTED', 'net::ERR_INTERNET_DISCONNECTED'].includes(r.failure()?.errorText)) return;
    if (!(expected && expected.test(r.url()))) problems.push(`failed request ${r.url()}: ${r.failure()?.errorText}`);
  });
}
try {
  mkdirSync(shots, { recursive: true });
  const context = await browser.newContext({ viewport, hasTouch: true });
  const page = await context.newPage();
  watch(page);
  // A damaged saved game from an earlier visit, on the first load only.
  const damaged = '{"lastFrame": 4, "array": [1,';
  await context.addInitScript(([key, text]) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(key, text);
    localStorage.setItem(`${key}.corrupt`, 'an older damaged copy');
  }, [storeKey, damaged]);
  // On ARM the game saves when the page is hidden.
  await page.goto(`${url}?arch=ARM`);

  const tuneFetches = [];
  page.on('request', (r) => { if (r.url().endsWith('/winter.mp3')) tuneFetches.push(r.url()); });
  const tune = () => page.evaluate(() => Module.escapeAudio.musicState());
  check('the title screen comes up', await waitForLabel(page, 'playpage'), await query(page, 'label').catch(String));
  // The page's head asks for the first screen's pictures, and only for pictures the game draws
  // there: the canvas takes each one from the head's list.
  const early = await page.evaluate(() => ({
    left: [...window.escapeEarly.pictures.keys()],
    fetches: performance.getEntriesByType('resource').filter((r) => r.name.endsWith('/intro_card.svg')).length,
  }));
  check('the page\'s head asks for the first screen\'s pictures, all drawn there',
        early.left.length === 0 && early.fetches === 1, JSON.stringify(early));
  check('the title asks for the tune and fetches nothing before the first press',
        (await tune()) === 'waiting' && tuneFetches.length === 0, `${await tune()}, ${tuneFetches.length} fetches`);
  await checkXmlReader(page);
  check('the address chooses the architecture', (await query(page, 'architecture')) === 'ARM');
  check('a damaged saved game offers no continue', (await query(page, 'clip loadbtn frame')) === '1');
  const [older, aside] = await page.evaluate(
    (key) => [localStorage.getItem(`${key}.corrupt`), localStorage.getItem(`${key}.corrupt.1`)], storeKey);
  check('the damaged saved game is kept aside beside an older damaged copy',
        older === 'an older damaged copy' && aside === damaged, `${older}; ${aside}`);
  check('the damaged saved game is logged', (await query(page, 'log')).includes('is damaged'));
  await closeAdverts(page);
  // Behind the title's snow the browser fetches the slideshow's first picture, which fades in.
  check('the first picture of the title\'s slideshow arrives and fades in',
        await waitForQuery(page, 'clip snow.background.picture alpha', '1', 8000),
        await query(page, 'clip snow.background.picture alpha'));
  const snowLog = (await query(page, 'log')).split('\n').filter((l) => l.includes('background picture'));
  check('the slideshow\'s pictures load', snowLog.length === 0, snowLog.join('; '));
  await page.screenshot({ path: join(shots, 'title.png') });
  const playAt = await pageAt(page, 'play_btn');
  if (playAt) await page.mouse.move(playAt.x, playAt.y);
  check('a mouse over a control shows the hand cursor',
        await page.waitForFunction(() => document.getElementById('stage').style.cursor === 'pointer', null,
                                   { timeout: 2000 }).then(() => true, () => false));

  check('the play control is on the stage', await tap(page, 'play_btn'));
  check('play leads to the instruction screen', await waitForLabel(page, 'instrcutionpage'),
        await query(page, 'label'));
  check('the first press fetches the tune and it plays',
        await page.waitForFunction(() => Module.escapeAudio.musicState() === 'playing', null, { timeout: 10000 })
          .then(() => true, () => false) && tuneFetches.length === 1, `${await tune()}, ${tuneFetches.length} fetches`);
  await page.waitForTimeout(500);  // pictures of the new screen arrive
  await page.screenshot({ path: join(shots, 'instructions.png') });
  const colours = await canvasColours(page);
  check('the canvas shows a picture', colours >= 4, `${colours} colours sampled`);

  check('the next control is on the stage', await tap(page, 'next_btns'));
  check('next leads to the first scene', await waitForLabel(page, 'main'), await query(page, 'label'));
  await page.waitForTimeout(800);
  // The page lets go of what is far from the screen: the launch screen's card is no longer decoded.
  const decoded = await decodedPictures(page);
  check('the first scene holds its own pictures decoded, not the launch screen\'s',
        decoded.length > 20 && !decoded.includes('shell/intro_card.svg'), `${decoded.length} decoded`);
  // Nor the items waiting beside the stage until picked (the bar is empty; a pick spot tells its own).
  const waiting = decoded.filter((path) => /^items\/item\d+_/.test(path));
  check('nor the pictures of the items waiting beside the stage', waiting.length <= 3, waiting.join(' '));
  // Each decoded document costs every task of the page: pictures of the same file share one.
  const files = decoded.map((path) => readFileSync(join(bundle, 'assets', 'svg', path), 'latin1'));
  check('and each file it holds decoded once', new Set(files).size === files.length,
        `${files.length} decoded, ${new Set(files).size} files`);
  await closeAdverts(page);
  await page.screenshot({ path: join(shots, 'scene_main.png') });
  await checkChangedTilesMatchWholeDraw(page, 'at 960 x 540');

  await setHidden(page, true);
  check('hidden, the tune is held', (await tune()) === 'paused', await tune());
  await setHidden(page, false);
  check('shown again, it goes on', (await tune()) === 'playing', await tune());

  // Offline, the game covers itself with its popup 2 s later; back online, the popup goes.
  await context.setOffline(true);
  check('going offline shows the offline popup', await waitForQuery(page, 'clip popUp visible', 'true', 6000));
  check('and stops the tune', (await tune()) === 'stopped', await tune());
  await context.setOffline(false);
  check('coming back online hides it', await waitForQuery(page, 'clip popUp visible', 'false', 6000));

  await page.evaluate((key) => localStorage.removeItem(key), storeKey);
  await setHidden(page, true);
  const hiddenSave = await page.evaluate((key) => localStorage.getItem(key), storeKey);
  check('hiding the page saved the game', hiddenSave !== null && hiddenSave.includes('lastFrame'), String(hiddenSave));
  const storedFrame = await query(page, 'store lastFrame');
  check('the page answers the queries of escape-script', !['', 'none'].includes(storedFrame), storedFrame);
  await setHidden(page, false);
  check('the game goes on when the page shows again', (await query(page, 'running')) === 'true');

  // Leaving the page takes the exit path: a full save into localStorage, written afresh.
  await page.evaluate((key) => localStorage.removeItem(key), storeKey);
  await page.reload();
  const saved = await page.evaluate((key) => localStorage.getItem(key), storeKey);
  check('leaving the page saved the game', saved !== null && saved.includes('lastFrame'), String(saved));
  check('the title screen comes up again', await waitForLabel(page, 'playpage'));
  check('the saved game can be continued', (await query(page, 'clip loadbtn frame')) === '2');

  if (failed > 0) console.log('debug log:\n' + await query(page, 'log').catch(String));
  await context.close();

  const phoneContext = await browser.newContext(phone);
  await phoneChecks(phoneContext, url, shots);
  await endingChecks(browser, url, shots);
  await loadingChecks(browser, url, shots);
  await deviceChecks(browser, url);
  await updateChecks(browser, url);

  check('no page errors', problems.length === 0, problems.join('; '));
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
