// The page's half of the web sound mixer (web_sound_mixer.cpp): short effects from
// assets/sounds/NAME.wav through Web Audio, played over one another. Browsers let audio start only
// after a gesture, so the audio context is made (or resumed) on the player's first press and sounds
// before that stay silent; it sleeps while the page is hidden. Loaded in front of escape.js; uses
// nothing of the game.
Module.escapeAudio = (function () {
  let context = null;
  const buffers = new Map();  // name -> AudioBuffer, or 'loading' / 'failed'
  const waiting = new Map();  // name -> generations of the plays waiting for the file
  const playing = new Set();  // sources started and not yet ended
  let generation = 0;         // grows with every stopAll(), so waiting plays from before it lapse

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
    source.connect(context.destination);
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

  return {
    // Called on every press: the first one makes the context, any later one resumes it.
    unlock: function () {
      if (!context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        context = new Context();
      }
      if (context.state === 'suspended') context.resume();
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

    // The page is hidden: every sound stops and the context sleeps until the page shows again.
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
