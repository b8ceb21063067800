// The canvas half of the web renderer (web_renderer.cpp): runs each frame's command buffer on the
// page's 2D canvas. Keeps the SVG pictures the browser decoded (by id, fetched on first use or in
// the background), one canvas per uploaded bitmap, the font faces of the text fields and a few
// offscreen canvases for layers. Loaded in front of escape.js; uses nothing of the game.
//
// Every decoded SVG picture is a document of its own that costs the page's main thread a little
// after each of its tasks, however idle: hundreds of them cost more than the drawing. So the
// browser holds decoded only what the screen shows and what is one press or step away from it
// (the game tells that list whenever the screen changes: nearPictures), decoding the nearest
// first in the background, and lets go of the rest; their bytes stay in the browser's cache (or
// the service worker's), so showing one again is quick and works offline. Pictures whose files are
// the same byte for byte (the hit areas, the close-ups' title) are one picture here, of one
// document (tools/web_bundle.py lists them in the page). Once a screen after the
// launch screen has been drawn complete, the bytes of the other pictures are fetched too, in the
// order the screens show them, so the bytes before the first real screen are that screen's. The
// first complete frame (every picture it names drawn, the font settled) is marked on the page's
// performance timeline as 'escape-complete-frame', that of each main-timeline frame F as
// 'escape-screen-F', and the first frame of F that lacked a picture still loading as
// 'escape-lacking-F'.
Module.escapeCanvas = (function () {
  // Command codes: the numbers must agree with web_renderer.cpp.
  const kSetTransform = 1, kSetAlpha = 2, kPicture = 3, kBitmap = 4, kText = 5, kBeginLayer = 6, kEndLayer = 7;
  const kBlurFilter = 1, kGlowFilter = 2;
  const kAlign = ['left', 'center', 'right'];
  // Pictures fetched at once in the background, so those a screen needs now are not held up.
  const kBackgroundFetches = 4;

  let canvas = null;
  let main = null;
  let changed = function () {};
  // by id: {url, state: 'idle' | 'loading' | 'ready' | 'failed', image, fetched, wanted, near, drawn,
  // places..., rasters}; `fetched`: its bytes are in the browser's cache; `wanted`: a frame lacked it
  // while it loaded; `near`: the nearList it was last on; `drawn`: the last frame that drew it;
  // `places`: in how many places of the canvas frame `placesAt` drew it (`placesBefore`: the frame
  // that drew it there before)
  const pictures = [];
  const byPath = new Map();  // picture path in assets/svg -> the entry of `pictures` (shared by same files)
  let rasterCanvas = null;   // where rasterise() draws, read back often
  const queue = [];     // ids of the pictures announced, in the order the screens show them
  let fetchNext = 0;    // the first of `queue` whose bytes may not be fetched yet
  let backgroundFetches = 0;
  let fetchAll = false; // the rest of the pictures may be fetched
  let nearList = 0;     // how many lists of near pictures the game told
  const toDecode = [];  // ids of the near pictures to decode in the background, nearest first
  let lackingNow = false;  // the last frame lacked a picture: its fetches come first
  const completeScreens = new Set();  // main-timeline frames drawn complete once
  const lackingScreens = new Set();   // main-timeline frames that lacked a picture once
  const bitmaps = new Map();  // id -> canvas
  const fonts = new Map();    // name -> 'loading' | 'ready' | 'failed'
  const layerPool = [];       // offscreen canvases by layer depth
  const scratch = [null, null];
  // Rasters of pictures that stay where they are (rasterFor()), the least recently drawn given up
  // first beyond a few canvases' worth of pixels.
  const kRastersPerPicture = 8;  // the same picture shown in several places at once (the bar's slots)
  const kRasterBudget = 4;       // in areas of the canvas
  const rasters = new Set();
  let rasterPixels = 0;
  let frameCount = 0;
  let rasterWidth = 0, rasterHeight = 0;  // the canvas size the rasters were drawn for
  const decoder = new TextDecoder();

  function log(line) {
    if (Module.escapeLog) Module.escapeLog(line);
  }

  function offscreen(previous, width, height) {
    const c = previous || document.createElement('canvas');
    if (c.width < width || c.height < height) {
      c.width = Math.max(c.width, width);
      c.height = Math.max(c.height, height);
    }
    const g = c.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.filter = 'none';
    g.shadowColor = 'rgba(0,0,0,0)';
    g.clearRect(0, 0, width, height);
    return c;
  }

  // What the page's head started (index.html): the first screen's pictures and the game's font;
  // and the groups of pictures whose files are the same, the first of each the one fetched.
  const early = window.escapeEarly || {pictures: new Map(), font: null, samePictures: []};
  const sameFile = new Map();  // picture path -> the path of the first picture of the same file
  for (const group of early.samePictures || []) for (const path of group.slice(1)) sameFile.set(path, group[0]);

  function fetchPicture(p, background) {
    p.state = 'loading';
    if (background) backgroundFetches++;
    const started = early.pictures.get(p.path);
    early.pictures.delete(p.path);
    const image = started || new Image();
    image.decoding = 'async';
    const settle = function (ok, inThisFrame) {
      if (background) backgroundFetches--;
      p.state = ok ? 'ready' : 'failed';
      if (ok) {
        p.image = image;
        // A picture decoded ahead of its screen changes nothing shown, unless a frame wanted it.
        if (!inThisFrame && (!background || p.wanted)) changed();
        else if (background && p.near !== nearList) release(p);  // the screen moved on meanwhile
      } else {
        log('render: picture ' + p.url + ' does not load; it is left out');
        if (p.wanted) changed();  // the frame that lacked it is drawn without it, and the screen goes on
      }
      pump();
    };
    // One the head started may be in already: then it is drawn in this very frame.
    if (started && started.complete) {
      settle(started.naturalWidth > 0, true);
      return;
    }
    image.onload = function () { settle(true); };
    image.onerror = function () { settle(false); };
    if (!started) image.src = p.url;
  }

  // Only the bytes, kept by the browser's cache (or the service worker's) for a later decode.
  function prefetch(p) {
    p.fetched = true;
    backgroundFetches++;
    const settle = function () {
      backgroundFetches--;
      pump();
    };
    fetch(p.url).then(function (response) { return response.arrayBuffer(); }).then(settle, settle);
  }

  // Lets go of the decoded picture (the browser frees its document at its next collection) and of
  // its rasters; the bytes stay fetched.
  function release(p) {
    p.image = null;
    p.state = 'idle';
    p.fetched = true;
    p.wanted = false;
    while (p.rasters.length > 0) dropRaster(p.rasters[0]);
  }

  function pump() {
    while (!lackingNow && backgroundFetches < kBackgroundFetches && toDecode.length > 0) {
      const p = pictures[toDecode.shift()];
      if (p.state === 'idle' && p.near === nearList) fetchPicture(p, true);
    }
    for (; fetchAll && backgroundFetches < kBackgroundFetches && fetchNext < queue.length; fetchNext++) {
      const p = pictures[queue[fetchNext]];
      if (p.state === 'idle' && !p.fetched) prefetch(p);
    }
  }

  function fontsSettled() {
    for (const state of fonts.values()) if (state === 'loading') return false;
    return true;
  }

  // After a frame of main-timeline frame `screen`, with the paths of the pictures it lacked, still
  // loading.
  function followScreen(screen, lacking) {
    const complete = lacking.length === 0;
    lackingNow = !complete;
    if (!complete && !lackingScreens.has(screen)) {
      lackingScreens.add(screen);
      performance.mark('escape-lacking-' + screen, {detail: lacking});
    }
    if (!complete || !fontsSettled()) return;
    if (!completeScreens.has(screen)) {
      completeScreens.add(screen);
      if (completeScreens.size === 1) performance.mark('escape-complete-frame');
      performance.mark('escape-screen-' + screen);
    }
    if (screen > 1) fetchAll = true;
  }

  function font(name) {
    if (!fonts.has(name)) {
      fonts.set(name, 'loading');
      if (typeof FontFace === 'undefined') {
        fonts.set(name, 'failed');
      } else {
        // The bundle's fonts are cut to the glyphs the game's texts use (tools/font_subset.py).
        const face = early.font && early.font.family === name ? early.font
          : new FontFace(name, 'url(assets/font/' + encodeURIComponent(name) + ".woff2) format('woff2')");
        if (face.status === 'loaded') {
          document.fonts.add(face);
          fonts.set(name, 'ready');
          return '"' + name + '", sans-serif';
        }
        face.load().then(function (loaded) {
          document.fonts.add(loaded);
          fonts.set(name, 'ready');
          changed();
        }, function () {
          fonts.set(name, 'failed');
          log('render: cannot load font assets/font/' + name + '.woff2; using a system sans-serif');
        });
      }
    }
    return '"' + name + '", sans-serif';
  }

  function colour(rgb, alpha) {
    return 'rgba(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ',' + alpha + ')';
  }

  // Lines as the native text painter lays them out: '\n' breaks, greedy word wrap to `width`
  // when it is positive, a word wider than the field on a line of its own.
  function layout(g, text, width) {
    const lines = [];
    for (let para of text.split('\n')) {
      if (para.endsWith('\r')) para = para.slice(0, -1);
      if (width <= 0 || g.measureText(para).width <= width) {
        lines.push(para);
        continue;
      }
      let line = '';
      for (const word of para.split(' ')) {
        if (line === '') line = word;
        else if (g.measureText(line + ' ' + word).width <= width) line += ' ' + word;
        else {
          lines.push(line);
          line = word;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  function drawText(g, text, fontName, x, y, width, size, rgb, align) {
    g.font = size + 'px ' + font(fontName);
    g.fillStyle = colour(rgb, 1);
    g.textAlign = 'left';
    g.textBaseline = 'alphabetic';
    const metrics = g.measureText('Hg');
    const ascent = metrics.fontBoundingBoxAscent !== undefined ? metrics.fontBoundingBoxAscent : size * 0.8;
    const descent = metrics.fontBoundingBoxDescent !== undefined ? metrics.fontBoundingBoxDescent : size * 0.2;
    let baseline = y + ascent;
    for (const line of layout(g, text, width)) {
      let left = x;
      if (align !== 'left' && width > 0) {
        const slack = width - g.measureText(line).width;
        left += align === 'center' ? slack / 2 : slack;
      }
      g.fillText(line, left, baseline);
      baseline += ascent + descent;
    }
  }

  function dropRaster(r) {
    if (r.canvas) {
      rasterPixels -= r.canvas.width * r.canvas.height;
      r.canvas.width = r.canvas.height = 0;  // its memory goes now, not at the next collection
      r.canvas = null;
    }
    rasters.delete(r);
    r.picture.rasters.splice(r.picture.rasters.indexOf(r), 1);
  }

  // The device pixels that picture box (bx, by, bw, bh) covers through the device matrix `m`, a
  // pixel more each side for its smoothed edges, cut to the canvas: [left, top, right, bottom], or
  // null when it misses the canvas.
  function deviceBounds(m, bx, by, bw, bh, width, height) {
    const xs = [], ys = [];
    for (let corner = 0; corner < 4; corner++) {
      const u = corner & 1 ? bx + bw : bx, v = corner & 2 ? by + bh : by;
      xs.push(m[0] * u + m[2] * v + m[4]);
      ys.push(m[1] * u + m[3] * v + m[5]);
    }
    const left = Math.max(0, Math.floor(Math.min.apply(null, xs)) - 1);
    const top = Math.max(0, Math.floor(Math.min.apply(null, ys)) - 1);
    const right = Math.min(width, Math.ceil(Math.max.apply(null, xs)) + 1);
    const bottom = Math.min(height, Math.ceil(Math.max.apply(null, ys)) + 1);
    return right > left && bottom > top ? [left, top, right, bottom] : null;
  }

  // The raster of picture `p` stretched to the box (bx, by, bw, bh) through the device matrix `m`
  // over the device pixels `bounds`, with the device pixel it starts at, or null when it is to be
  // drawn straight. A picture drawn on the canvas is drawn into a canvas of its device bounds (cut
  // to the canvas) and copied from there pixel for pixel, so that a still screen redraws a changed
  // tile without rasterising its pictures' paths again; and so from its first frame on, as the
  // browser smooths a picture's edges a little differently at another place in its target (the
  // tips of an ellipse by up to 40 levels): a raster copied over part of a picture drawn straight
  // on the canvas would show a seam. A picture drawn in more places of the canvas than it keeps
  // rasters for (the snow's flakes), now or in the last frame that drew it, or beyond the budget
  // within one frame, is drawn straight.
  function rasterFor(p, m, bx, by, bw, bh, bounds, width, height) {
    if (p.placesAt !== frameCount) {
      p.placesBefore = p.places;
      p.places = 0;
      p.placesAt = frameCount;
    }
    if (Math.max(++p.places, p.placesBefore) > kRastersPerPicture) return null;
    for (const r of p.rasters) {
      const n = r.m, b = r.box;
      if (n[0] === m[0] && n[1] === m[1] && n[2] === m[2] && n[3] === m[3] && n[4] === m[4] && n[5] === m[5] &&
          b[0] === bx && b[1] === by && b[2] === bw && b[3] === bh) {
        r.used = frameCount;
        return r;
      }
    }
    const w = bounds[2] - bounds[0], h = bounds[3] - bounds[1];
    // A picture in motion takes the canvas of the place it left, when of the same size.
    let c = null;
    if (p.rasters.length >= kRastersPerPicture) {
      const left = p.rasters.reduce(function (a, b) { return a.used <= b.used ? a : b; });
      if (left.used === frameCount) return null;
      if (left.canvas.width === w && left.canvas.height === h) {
        c = left.canvas;
        left.canvas = null;
        rasterPixels -= w * h;
      }
      dropRaster(left);
    }
    while (rasterPixels + w * h > kRasterBudget * width * height) {
      let oldest = null;
      for (const other of rasters) if (!oldest || other.used < oldest.used) oldest = other;
      if (!oldest || oldest.used === frameCount) {
        if (c) c.width = c.height = 0;
        return null;
      }
      dropRaster(oldest);
    }
    if (!c) {
      c = document.createElement('canvas');
      c.width = w;
      c.height = h;
    }
    const g = c.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.clearRect(0, 0, w, h);
    g.setTransform(m[0], m[1], m[2], m[3], m[4] - bounds[0], m[5] - bounds[1]);
    g.imageSmoothingEnabled = true;
    g.drawImage(p.image, bx, by, bw, bh);
    const r = {picture: p, m: m, box: [bx, by, bw, bh], canvas: c, x: bounds[0], y: bounds[1], used: frameCount};
    p.rasters.push(r);
    rasters.add(r);
    rasterPixels += w * h;
    return r;
  }

  // The layer's content run through one filter, into a scratch canvas of the same size.
  function filtered(source, width, height, filter, slot) {
    const out = offscreen(scratch[slot], width, height);
    scratch[slot] = out;
    const g = out.getContext('2d');
    if (filter.kind === kBlurFilter) {
      if ('filter' in g) g.filter = 'blur(' + ((filter.sigmaX + filter.sigmaY) / 2) + 'px)';
      g.drawImage(source, 0, 0, width, height, 0, 0, width, height);
      g.filter = 'none';
      return out;
    }
    // A glow: the content's shadow alone (the content itself drawn off the canvas), strengthened by
    // repeating it, with the content over it.
    const away = width + height + 64;
    g.shadowColor = colour(filter.colour, filter.alpha);
    g.shadowBlur = filter.sigmaX + filter.sigmaY;
    g.shadowOffsetX = away;
    const passes = Math.max(1, Math.min(8, Math.ceil(filter.strength)));
    for (let i = 0; i < passes; i++) g.drawImage(source, 0, 0, width, height, -away, 0, width, height);
    g.shadowColor = 'rgba(0,0,0,0)';
    g.shadowBlur = 0;
    g.shadowOffsetX = 0;
    g.drawImage(source, 0, 0, width, height, 0, 0, width, height);
    return out;
  }

  return {
    attach: function (target, onChange) {
      canvas = target;
      main = canvas.getContext('2d');
      changed = onChange;
      font('font2');
    },

    // Group 0: drawn now, fetched at once; else the main timeline's frame that first shows it
    // (announced in order of groups).
    definePicture: function (id, path, group) {
      const file = sameFile.get(path) || path;
      let p = byPath.get(file);
      if (!p) {
        p = {path: file, url: 'assets/svg/' + encodeURI(file), state: 'idle', image: null, fetched: false,
             wanted: false, near: 0, drawn: 0, places: 0, placesAt: 0, placesBefore: 0, rasters: []};
        byPath.set(file, p);
      }
      pictures[id] = p;
      byPath.set(path, p);
      if (group !== 0) queue.push(id);
      else if (p.state === 'idle') fetchPicture(p, false);
    },

    // The pictures of the screen and those one press or step away, `count` ids at `idsPtr`, nearest
    // first: these are decoded in the background in that order, and every other decoded picture
    // that the last frame did not draw is let go.
    nearPictures: function (idsPtr, count) {
      const ids = HEAP32.subarray(idsPtr >> 2, (idsPtr >> 2) + count);
      nearList++;
      toDecode.length = 0;
      for (const id of ids) {
        const p = pictures[id];
        if (!p || p.near === nearList) continue;
        p.near = nearList;
        if (p.state === 'idle') toDecode.push(id);
      }
      for (const p of byPath.values()) {
        if (p.state === 'ready' && p.near !== nearList && p.drawn !== frameCount) release(p);
      }
      pump();
    },

    // Draws the picture at `path` stretched to `box` through the matrix `m` over the straight RGBA
    // pixels at `rgba` (width x height), in place, at once. Answers as web_picture_rasteriser.cpp
    // reads it: 0 drawn, 1 no such picture, 2 not loaded yet (asked for now), 3 does not load,
    // 4 its pixels cannot be read.
    rasterise: function (path, box, m, width, height, rgba) {
      const p = byPath.get(path);
      if (!p) return 1;
      if (p.state === 'idle') fetchPicture(p, false);
      if (p.state === 'failed') return 3;
      if (p.state !== 'ready') {
        p.wanted = true;
        return 2;
      }
      if (!rasterCanvas) {
        rasterCanvas = document.createElement('canvas');
        rasterCanvas.getContext('2d', {willReadFrequently: true});
      }
      rasterCanvas = offscreen(rasterCanvas, width, height);
      const g = rasterCanvas.getContext('2d');
      const size = width * height * 4;
      g.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + size)), width, height), 0, 0);
      g.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
      g.imageSmoothingEnabled = true;
      g.drawImage(p.image, box[0], box[1], box[2], box[3]);
      try {
        HEAPU8.set(g.getImageData(0, 0, width, height).data, rgba);
      } catch (e) {
        return 4;
      }
      return 0;
    },

    // Fetches and decodes the picture at `url` at its own size for a picture-loader request of the
    // game (web_picture_loader.cpp) and answers later: its straight RGBA pixels through
    // escape_picture_buffer and escape_picture_arrived, or escape_picture_failed with the reason.
    loadPicture: function (id, url) {
      const fail = function (why) { ccall('escape_picture_failed', null, ['number', 'string'], [id, why]); };
      const image = new Image();
      image.decoding = 'async';
      image.onload = function () {
        const width = image.naturalWidth, height = image.naturalHeight;
        if (!(width > 0 && height > 0)) {
          fail('the browser gives it no size');
          return;
        }
        const c = document.createElement('canvas');
        c.width = width;
        c.height = height;
        const g = c.getContext('2d', {willReadFrequently: true});
        g.drawImage(image, 0, 0, width, height);
        let data;
        try {
          data = g.getImageData(0, 0, width, height).data;
        } catch (e) {
          fail('the browser does not let its pixels be read');
          return;
        }
        const at = _escape_picture_buffer(id, width, height);
        if (!at) return;
        HEAPU8.set(data, at);
        _escape_picture_arrived(id);
        changed();
      };
      image.onerror = function () { fail('the browser cannot load it'); };
      image.src = encodeURI(url);
    },

    // The paths of the pictures the page holds decoded (of each file, the path it was fetched by).
    decodedPictures: function () {
      return Array.from(new Set(byPath.values())).filter(function (p) { return p.state === 'ready'; })
        .map(function (p) { return p.path; });
    },

    defineBitmap: function (id, width, height, rgba) {
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      const pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
      c.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      bitmaps.set(id, c);
    },

    dropBitmap: function (id) {
      bitmaps.delete(id);
    },

    clear: function () {
      if (!main) return;
      main.setTransform(1, 0, 0, 1, 0, 0);
      main.globalAlpha = 1;
      main.fillStyle = '#000';
      main.fillRect(0, 0, canvas.width, canvas.height);
    },

    // Draws the commands over the changed area, `clipCount` rectangles x y w h at `clipPtr` in
    // device pixels; the rest of the canvas keeps what it shows.
    drawFrame: function (opsPtr, count, textPtr, textLength, width, height, background, screen, clipPtr, clipCount) {
      const ops = HEAPF64.subarray(opsPtr >> 3, (opsPtr >> 3) + count);
      const bytes = HEAPU8.subarray(textPtr, textPtr + textLength);
      const string = function (at, length) { return decoder.decode(bytes.subarray(at, at + length)); };
      const clip = HEAPF64.subarray(clipPtr >> 3, (clipPtr >> 3) + clipCount * 4);

      main.setTransform(1, 0, 0, 1, 0, 0);
      main.globalAlpha = 1;
      main.save();
      if (!(clipCount === 1 && clip[0] <= 0 && clip[1] <= 0 && clip[2] >= width && clip[3] >= height)) {
        main.beginPath();
        for (let r = 0; r < clipCount * 4; r += 4) main.rect(clip[r], clip[r + 1], clip[r + 2], clip[r + 3]);
        main.clip();
      }
      main.fillStyle = colour(background, 1);
      main.fillRect(0, 0, width, height);
      frameCount++;
      if (width !== rasterWidth || height !== rasterHeight) {
        for (const r of Array.from(rasters)) dropRaster(r);
        rasterWidth = width;
        rasterHeight = height;
      }

      // The target being drawn on: the canvas, or the innermost open layer.
      const stack = [{g: main, x: 0, y: 0}];
      let top = stack[0];
      let m = [1, 0, 0, 1, 0, 0];
      const apply = function () { top.g.setTransform(m[0], m[1], m[2], m[3], m[4] - top.x, m[5] - top.y); };

      const lacking = [];  // paths of the pictures still loading
      let i = 0;
      while (i < count) {
        const op = ops[i];
        if (op === kSetTransform) {
          m = [ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i + 5], ops[i + 6]];
          apply();
          i += 7;
        } else if (op === kSetAlpha) {
          top.g.globalAlpha = ops[i + 1];
          i += 2;
        } else if (op === kPicture) {
          const p = pictures[ops[i + 1]];
          const bx = ops[i + 2], by = ops[i + 3], bw = ops[i + 4], bh = ops[i + 5];
          // One wholly beside its target (an item waiting beside the stage) shows nothing: it is
          // not decoded for that.
          const seen = top.g === main ? deviceBounds(m, bx, by, bw, bh, width, height)
            : deviceBounds([m[0], m[1], m[2], m[3], m[4] - top.x, m[5] - top.y], bx, by, bw, bh, top.w, top.h);
          if (p && p.state === 'idle' && seen) fetchPicture(p, false);
          if (p) p.drawn = frameCount;
          // Rasters are kept for what is drawn straight on the canvas; a layer is drawn whole anyway.
          const onCanvas = p && p.state === 'ready' && top.g === main;
          const bounds = onCanvas ? seen : null;
          const r = bounds ? rasterFor(p, m, bx, by, bw, bh, bounds, width, height) : null;
          if (r) {
            main.setTransform(1, 0, 0, 1, 0, 0);
            main.drawImage(r.canvas, r.x, r.y);
            apply();
          } else if (onCanvas && !bounds) {
            // wholly off the canvas: nothing to draw
          } else if (p && p.state === 'ready') {
            top.g.imageSmoothingEnabled = true;
            top.g.drawImage(p.image, bx, by, bw, bh);
          } else if (p && p.state === 'loading' && seen) {
            p.wanted = true;
            lacking.push(p.path);
          }
          i += 6;
        } else if (op === kBitmap) {
          const b = bitmaps.get(ops[i + 1]);
          if (b) {
            top.g.imageSmoothingEnabled = ops[i + 2] !== 0;
            top.g.drawImage(b, 0, 0);
          }
          i += 3;
        } else if (op === kText) {
          drawText(top.g, string(ops[i + 1], ops[i + 2]), string(ops[i + 3], ops[i + 4]), ops[i + 5], ops[i + 6],
                   ops[i + 7], ops[i + 8], ops[i + 9], kAlign[ops[i + 10]] || 'left');
          i += 11;
        } else if (op === kBeginLayer) {
          const depth = stack.length;
          const x = ops[i + 1], y = ops[i + 2], w = ops[i + 3], h = ops[i + 4];
          layerPool[depth] = offscreen(layerPool[depth], w, h);
          top = {g: layerPool[depth].getContext('2d'), x: x, y: y, w: w, h: h, canvas: layerPool[depth]};
          stack.push(top);
          i += 5;
        } else if (op === kEndLayer) {
          const alpha = ops[i + 1], filters = ops[i + 2];
          i += 3;
          const layer = stack.pop();
          top = stack[stack.length - 1];
          let result = layer.canvas;
          for (let f = 0; f < filters; f++) {
            const kind = ops[i];
            const filter = kind === kBlurFilter
              ? {kind: kind, sigmaX: ops[i + 1], sigmaY: ops[i + 2]}
              : {kind: kind, colour: ops[i + 1], alpha: ops[i + 2], sigmaX: ops[i + 3], sigmaY: ops[i + 4],
                 strength: ops[i + 5]};
            i += kind === kBlurFilter ? 3 : 6;
            result = filtered(result, layer.w, layer.h, filter, f % 2);
          }
          top.g.setTransform(1, 0, 0, 1, layer.x - top.x, layer.y - top.y);
          top.g.globalAlpha = alpha;
          top.g.drawImage(result, 0, 0, layer.w, layer.h, 0, 0, layer.w, layer.h);
        } else {
          log('render: unknown draw command ' + op + '; the rest of the frame is left out');
          break;
        }
      }
      main.restore();
      followScreen(screen, lacking);
      pump();
    },
  };
})();
