// The page's half of the web sound mixer (web_sound_mixer.cpp): short effects from
// assets/sounds/NAME.wav through Web Audio, played over one another, and one looping tune from
// assets/sounds/NAME.mp3. Browsers let audio start only after a gesture, so the audio context is
// made (or resumed) on the player's first press and effects before that stay silent; a tune asked
// for before it starts then. The tune is fetched only once the context exists, so it never
// competes with the game's own start. The context sleeps while the page is hidden. Loaded in
// front of escape.js; uses nothing of the game.
Module.escapeAudio = (function () {
  let context = null;
  let effectsGain = null;  // every effect goes through it, at the effects' volume
  let effectsVolume = 1;
  const buffers = new Map();  // name -> AudioBuffer, or 'loading' / 'failed'
  const waiting = new Map();  // name -> generations of the plays waiting for the file
  const playing = new Set();  // sources started and not yet ended
  let generation = 0;         // grows with every stopAll(), so waiting plays from before it lapse

  // The tune: the one asked for (null when none), its decoded buffer once loaded, the source that
  // plays it, and where in it a pause left off.
  const music = {name: null, buffer: null, loading: null, source: null, gain: null, volume: 1,
                 paused: false, startedAt: 0, offset: 0};

  function log(line) {
    if (Module.escapeLog) Module.escapeLog(line);
  }

  function decode(data) {
    // The callback form: older Safari versions do not return a promise.
    return new Promise(function (resolve, reject) { context.decodeAudioData(data, resolve, reject); });
  }

  function start(buffer) {
    if (!context || context.state !== 'running') return;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(effectsGain);
    source.onended = function () { playing.delete(source); };
    playing.add(source);
    source.start();
  }

  function load(name) {
    buffers.set(name, 'loading');
    fetch('assets/sounds/' + name + '.wav').then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(decode).then(function (buffer) {
      buffers.set(name, buffer);
      const plays = waiting.get(name) || [];
      waiting.delete(name);
      for (const g of plays) if (g === generation) start(buffer);
    }, function (error) {
      buffers.set(name, 'failed');
      waiting.delete(name);
      log('sound: ' + name + '.wav does not load (' + error + '); that sound stays silent');
    });
  }

  function stopTune() {
    if (!music.source) return;
    try {
      music.source.stop();
    } catch (e) {
      // not started yet
    }
    music.source = null;
  }

  function startTune() {
    if (!context || !music.name || music.paused || music.source) return;
    if (!(music.buffer && music.buffer.name === music.name)) {
      loadTune(music.name);
      return;
    }
    const source = context.createBufferSource();
    source.buffer = music.buffer.audio;
    source.loop = true;
    source.connect(music.gain);
    source.start(0, music.offset % source.buffer.duration);
    music.startedAt = context.currentTime - music.offset;
    music.source = source;
  }

  function loadTune(name) {
    if (music.loading === name) return;
    music.loading = name;
    fetch('assets/sounds/' + name + '.mp3').then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(decode).then(function (audio) {
      music.loading = null;
      music.buffer = {name: name, audio: audio};
      startTune();
    }, function (error) {
      log('sound: ' + name + '.mp3 does not load (' + error + '); no music');
    });
  }

  return {
    // Called on every press: the first one makes the context, any later one resumes it.
    unlock: function () {
      if (!context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        context = new Context();
        effectsGain = context.createGain();
        effectsGain.gain.value = effectsVolume;
        effectsGain.connect(context.destination);
        music.gain = context.createGain();
        music.gain.gain.value = music.volume;
        music.gain.connect(context.destination);
        startTune();
      }
      if (context.state === 'suspended') context.resume();
    },

    setVolume: function (volume) {
      effectsVolume = volume;
      if (effectsGain) effectsGain.gain.value = volume;
    },

    playMusic: function (name) {
      stopTune();
      music.name = name;
      music.paused = false;
      music.offset = 0;
      startTune();
    },

    setMusicVolume: function (volume) {
      music.volume = volume;
      if (music.gain) music.gain.gain.value = volume;
    },

    pauseMusic: function (paused) {
      if (!music.name || paused === music.paused) return;
      music.paused = paused;
      if (paused) {
        if (music.source) music.offset = context.currentTime - music.startedAt;
        stopTune();
      } else {
        startTune();
      }
    },

    // "stopped", "paused", "playing", or "waiting" (for the first press or the file).
    musicState: function () {
      if (!music.name) return 'stopped';
      if (music.paused) return 'paused';
      return music.source ? 'playing' : 'waiting';
    },

    stopMusic: function () {
      stopTune();
      music.name = null;
      music.paused = false;
      music.offset = 0;
    },

    play: function (name) {
      if (!context) return;
      const buffer = buffers.get(name);
      if (buffer === 'failed') return;
      if (buffer instanceof AudioBuffer) {
        start(buffer);
        return;
      }
      if (!waiting.has(name)) waiting.set(name, []);
      waiting.get(name).push(generation);
      if (buffer === undefined) load(name);
    },

    // The page is hidden: every effect stops and the context sleeps until the page shows again,
    // holding the tune where it is.
    silence: function () {
      this.stopAll();
      if (context && context.state === 'running') context.suspend();
    },

    // The page shows again: a context the player unlocked before wakes without a new press.
    wake: function () {
      if (context && context.state === 'suspended') context.resume();
    },

    stopAll: function () {
      generation++;
      waiting.clear();
      for (const source of playing) {
        try {
          source.stop();
        } catch (e) {
          // already stopped
        }
      }
      playing.clear();
    },
  };
})();
