// The page's half of the web front end (web_main.cpp): the canvas filling the viewport at the
// device's pixel density, the animation-frame loop (which asks for a frame only when the game has
// something due, a redraw is wanted or input came, so an idle screen costs nothing), the primary
// pointer in stage coordinates, the page's lifecycle, the browser's online state, new tabs for
// addresses, the cursor, the screen wake lock, and a phone's manners: the game held under a "turn
// your device" prompt in portrait, full screen and landscape asked for on the first tap, the back
// gesture as the device's back key, sound silenced while hidden, and a closing screen when the
// application ends. The test hook is window.escapeQuery(). Loaded in front of escape.js; uses
// nothing of the game.
Module.escapePage = (function () {
  const kStageWidth = 800, kStageHeight = 480;
  // The backing store follows devicePixelRatio; only a canvas beyond this many pixels (a large 4K
  // screen and more) is drawn at a lower density, to bound its memory.
  const kMaxBackingPixels = 3840 * 2160;
  const kPointerDown = 0, kPointerMove = 1, kPointerUp = 2;
  const kCursors = ['default', 'pointer', 'none'];
  // What is due sooner than this is waited for frame by frame (a timer would come late); longer
  // waits sleep until it is due, and the frame comes at the next refresh after it. Waking a frame
  // early would cost an animation frame with nothing to draw each time (a clock's every second).
  const kSleepAfterMs = 100;
  const kNothingDueMs = 1e9;  // as web_main.cpp answers

  let canvas = null;
  let running = false;
  let redraw = true;
  let frameAsked = false;
  let wakeTimer = null;
  let pendingUrl = null;
  let keepAwake = false;
  let wakeLock = null;
  let held = false;
  let askedFullscreen = false;
  let endedAt = 0;
  let backCaught = false;
  // The saved game's record in localStorage (web_store.hpp).
  const kSavedGameKey = 'escape.store.tarnwick';
  // The tap that ended the game lifts over the closing page: its click must not start it again.
  const kEndedClickGuardMs = 600;

  function now() { return performance.now(); }

  function fitCanvas() {
    const css = Math.max(1, canvas.clientWidth * canvas.clientHeight);
    const ratio = Math.min(window.devicePixelRatio || 1, Math.sqrt(kMaxBackingPixels / css));
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      redraw = true;
    }
  }

  // Asks for an animation frame now (input came, a redraw is wanted, something is due).
  function wake() {
    if (!running || frameAsked) return;
    if (wakeTimer !== null) {
      clearTimeout(wakeTimer);
      wakeTimer = null;
    }
    frameAsked = true;
    requestAnimationFrame(frame);
  }

  function frame() {
    frameAsked = false;
    if (!running) return;
    fitCanvas();
    const force = redraw;
    redraw = false;
    const wait = _escape_frame(now(), canvas.width, canvas.height, force ? 1 : 0);
    if (!backCaught) {
      // Adding a history entry is a round trip to the browser: after the first frame is shown.
      backCaught = true;
      setTimeout(catchBack, 0);
    }
    if (wait < 0) return;
    if (wait < kSleepAfterMs) wake();
    else if (wait < kNothingDueMs) wakeTimer = setTimeout(function () { wakeTimer = null; wake(); }, wait);
  }

  // The stage is stretched over the canvas on each axis, anchored top-left.
  function pointer(phase, event) {
    if (!event.isPrimary || !running) return;
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * kStageWidth / Math.max(1, box.width);
    const y = (event.clientY - box.top) * kStageHeight / Math.max(1, box.height);
    _escape_pointer(phase, x, y, now());
    wake();
  }

  function openNow(url) {
    window.open(url, '_blank', 'noopener');
  }

  function followWakeLock() {
    const want = keepAwake && running && document.visibilityState === 'visible';
    if (want && !wakeLock && navigator.wakeLock) {
      wakeLock = 'requesting';
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeLock = lock;
        lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
        if (!(keepAwake && running)) followWakeLock();
      }, function () {
        wakeLock = null;
      });
    } else if (!want && wakeLock && wakeLock !== 'requesting') {
      const lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () {});
    }
  }

  function touchDevice() {
    return navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(pointer: coarse)').matches);
  }

  // A phone game is played in landscape: held upright, the game stands still under the prompt
  // (its clock holds, as under the pause control) and goes on when the device is turned.
  function followOrientation() {
    const portrait = touchDevice() && window.innerHeight > window.innerWidth;
    if (portrait && running) translatePage();
    document.getElementById('rotate').hidden = !portrait || !running;
    if (portrait === held || !running) return;
    held = portrait;
    _escape_hold(held ? 1 : 0, now());
    wake();
  }

  // Full screen and a landscape lock need a gesture; the first tap on a touch screen asks, and a
  // browser that refuses either keeps the page as it is.
  function askFullscreen(event) {
    if (askedFullscreen || event.pointerType !== 'touch') return;
    askedFullscreen = true;
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }

  // The back gesture stays on the page: one extra history entry catches it, and is put back.
  function catchBack() {
    history.pushState({escapeBack: true}, '');
    window.addEventListener('popstate', function () {
      if (!running) return;
      ccall('escape_key', null, ['string'], ['back']);
      wake();
      history.pushState({escapeBack: true}, '');
    });
  }

  // The page's own texts in the game's language, from its text table: once, as the first of them
  // shows (none does at the launch's first frame).
  let translated = false;
  function translatePage() {
    if (translated) return;
    translated = true;
    for (const element of document.querySelectorAll('[data-text]')) {
      const text = ccall('escape_text', 'string', ['string'], [element.dataset.text]);
      if (text) element.textContent = text;
    }
  }

  // The game's answer to an escape-script query ("label", "text escaped_txt").
  function gameAnswer(query) { return ccall('escape_query', 'string', ['string'], [query]); }

  // Ended on the closing screen, the page says what the closing screen said: the escape, the time
  // taken and the best on this device.
  function showEscape() {
    const lines = gameAnswer('label') !== 'finalpages' ? [] :
      ['escaped_txt', 'time_txt', 'best_txt'].map(function (name) { return gameAnswer('text ' + name); })
        .filter(function (text) { return text !== ''; });
    const plaque = document.getElementById('ended-escape');
    plaque.replaceChildren.apply(plaque, lines.map(function (text) {
      const line = document.createElement('div');
      line.textContent = text;
      return line;
    }));
    plaque.hidden = lines.length === 0;
    document.getElementById('ended').classList.toggle('escaped', lines.length > 0);
  }

  function showEnded() {
    // Only the saved game's record counts: the settings and the best escape have stores of their own.
    let saved = false;
    try {
      saved = !!localStorage.getItem(kSavedGameKey);
    } catch (e) {
      // storage blocked: nothing was saved
    }
    translatePage();
    showEscape();
    document.getElementById('ended-saved').hidden = !saved;
    document.getElementById('ended-unsaved').hidden = saved;
    document.getElementById('rotate').hidden = true;
    document.getElementById('ended').hidden = false;
    endedAt = now();
  }

  function listen() {
    canvas.addEventListener('pointerdown', function (event) {
      if (!event.isPrimary) return;
      event.preventDefault();
      Module.escapeAudio.unlock();
      if (held) return;
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (e) {
        // the pointer is gone already
      }
      pointer(kPointerDown, event);
    });
    canvas.addEventListener('pointermove', function (event) { pointer(kPointerMove, event); });
    const release = function (event) {
      // A touch grants the page its gesture only as it lifts: audio and full screen are asked here.
      if (event.isPrimary && event.type === 'pointerup') {
        Module.escapeAudio.unlock();
        askFullscreen(event);
      }
      pointer(kPointerUp, event);
      // A touch counts as the player's gesture only once it lifts: a tab asked for on the press
      // opens now.
      if (event.isPrimary && pendingUrl !== null) {
        const url = pendingUrl;
        pendingUrl = null;
        openNow(url);
      }
    };
    canvas.addEventListener('pointerup', release);
    // A press the browser takes over (a system gesture) ends where it was, so no drag stays open.
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

    document.addEventListener('visibilitychange', function () {
      const visible = document.visibilityState === 'visible';
      // Whatever the game does on going to the background, a hidden page makes no sound.
      if (!visible) Module.escapeAudio.silence();
      else Module.escapeAudio.wake();
      _escape_visibility(visible ? 1 : 0, now());
      followWakeLock();
      wake();
    });
    // Leaving the page is the application's exit: the game saves and ends.
    window.addEventListener('pagehide', function () { _escape_leave(); });
    // A page brought back from the browser's history cache has ended: start it afresh.
    window.addEventListener('pageshow', function (event) { if (event.persisted) location.reload(); });
    window.addEventListener('online', function () { _escape_network_changed(); wake(); });
    window.addEventListener('offline', function () { _escape_network_changed(); wake(); });
    window.addEventListener('resize', function () { followOrientation(); wake(); });
    window.addEventListener('orientationchange', function () { followOrientation(); wake(); });
    document.getElementById('again').addEventListener('click', function () {
      if (now() - endedAt > kEndedClickGuardMs) location.reload();
    });
    // Escape is the back key; the arrows, Backspace and Space stand for the on-screen controls;
    // H makes the spots of the view glint.
    var keyNames = { Escape: 'back', ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up',
                     ArrowDown: 'down', Backspace: 'down', ' ': 'pause', h: 'spots', H: 'spots' };
    window.addEventListener('keydown', function (event) {
      var name = keyNames[event.key];
      if (!name || event.repeat) return;
      if (name !== 'back') event.preventDefault();  // no scrolling, no going back a page
      ccall('escape_key', null, ['string'], [name]);
      wake();
    });
  }

  return {
    start: function () {
      canvas = Module.canvas || document.getElementById('stage');
      Module.escapeCanvas.attach(canvas, function () {
        redraw = true;
        wake();
      });
      listen();
      window.escapeQuery = function (query) { return ccall('escape_query', 'string', ['string'], [String(query)]); };
      running = true;
      followOrientation();
      fitCanvas();
      // The first frame is drawn as soon as the launch is done instead of at the next animation
      // frame: the browser shows it at its next refresh all the same, with nothing left to do then
      // but paint it.
      frameAsked = true;
      Promise.resolve().then(frame);
      if (Module.onGameStarted) Module.onGameStarted();
    },

    // The application has ended: nothing more is drawn or heard.
    end: function () {
      running = false;
      followWakeLock();
      canvas.style.cursor = 'default';
      Module.escapeCanvas.clear();
      showEnded();
    },

    // The processor architecture the game is told: "ARM" on phones and tablets (and wherever the
    // browser names an ARM processor), else "x86". ?arch=ARM or ?arch=x86 in the address decides
    // instead, for testing either on any machine.
    armDevice: function () {
      const asked = new URLSearchParams(location.search).get('arch');
      if (asked === 'ARM' || asked === 'x86') return asked === 'ARM';
      const ua = navigator.userAgent || '';
      if (/\b(arm|aarch64)/i.test((navigator.platform || '') + ' ' + ua)) return true;
      if (/Android|iPhone|iPad|iPod/.test(ua)) return true;
      // iPadOS names itself a Mac, but Macs have no touch screen.
      return /Macintosh/.test(ua) && navigator.maxTouchPoints > 1;
    },

    // The game's language ("en", "de") is the page's: its lang and its own texts follow the game
    // (the loader took the browser's until the game ran), the texts as the next of them shows.
    speak: function (language) {
      const root = document.documentElement;
      if (root.lang !== language) root.lang = language;
      translated = false;
    },

    setCursor: function (code) {
      canvas.style.cursor = kCursors[code] || 'default';
    },

    setKeepAwake: function (on) {
      keepAwake = on;
      followWakeLock();
    },

    // Browsers open tabs only in answer to a gesture; outside one the address waits for the press
    // to end.
    openUrl: function (url) {
      const activation = navigator.userActivation;
      if (!activation || activation.isActive) openNow(url);
      else pendingUrl = url;
    },
  };
})();

// The game starts as soon as its code runs (escape_web_main.cpp).
Module.onRuntimeInitialized = function () { _escape_start(); };

// Lines for the game's debug log from the page's own work (pictures, fonts, sounds).
Module.escapeLog = function (line) {
  ccall('escape_log', null, ['string'], [String(line)]);
};
