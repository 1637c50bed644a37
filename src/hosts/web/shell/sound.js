// The game's sound on WebAudio: its clips are made by the module (ws_make_clip_part) in the
// page's idle moments and played through one context, which is woken by the player's first
// touch and suspended while nothing sounds.
'use strict';

// `module` gives the game's module (null until it has started); `idle` runs work in an idle
// moment with its deadline.
function createSound(module, idle) {
  return {
    context: null, buffers: new Map(), playing: new Set(), quietTimer: 0, unlockQueued: false, clipsStarted: false,
    // Browsers let a page make sound only after a touch. The touch is answered first: the
    // context is made (or woken) just after the frame that shows it.
    unlockSoon() {
      if (this.unlockQueued) return;
      this.unlockQueued = true;
      requestAnimationFrame(() => setTimeout(() => { this.unlockQueued = false; this.unlock(); }, 0));
    },
    unlock() {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try { this.context = new Context({ latencyHint: 'interactive' }); } catch (e) { return; }
        this.makeClips();
        this.quietSoon();
      } else if (this.context.state !== 'running' && this.playing.size > 0) {
        this.context.resume();
      }
    },
    // The clips, in idle moments: made before any touch where buffers can be made without a
    // context (at the usual rate of phones' audio; playing resamples), else once it exists. One
    // clip can take 100 ms on a slow phone, and a touch waits for whatever runs: a moment makes
    // parts of clips (at least one) for at most kMomentMs, and less when its deadline comes.
    makeClips() {
      if (this.clipsStarted || !module() || (!this.context && typeof AudioBuffer !== 'function')) return;
      this.clipsStarted = true;
      const rate = this.context ? this.context.sampleRate : 48000;
      const kPartSamples = 4096, kMomentMs = 10;  // a part: about 2 ms at a sixth of a desktop's speed
      let k = 0;
      const next = (deadline) => {
        const end = performance.now() + kMomentMs;
        for (;;) {
          const made = module()._ws_make_clip_part(k, rate, kPartSamples);
          if (made === 0) return;
          if (made === 2) k++;
          if (deadline.timeRemaining() < 1 || performance.now() >= end) break;
        }
        idle(next);
      };
      idle(next);
    },
    addClip(name, samples, rate) {
      let b;
      try {
        b = this.context ? this.context.createBuffer(1, samples.length, rate)
                         : new AudioBuffer({ numberOfChannels: 1, length: samples.length, sampleRate: rate });
      } catch (e) {
        return;
      }
      b.getChannelData(0).set(samples);
      this.buffers.set(name, b);
    },
    play(name, volume) {
      const b = this.buffers.get(name);
      if (!b || !this.context) return;
      clearTimeout(this.quietTimer);
      if (this.context.state !== 'running') this.context.resume();
      const source = this.context.createBufferSource();
      const gain = this.context.createGain();
      source.buffer = b;
      gain.gain.value = volume;
      source.connect(gain).connect(this.context.destination);
      source.onended = () => { this.playing.delete(source); if (this.playing.size === 0) this.quietSoon(); };
      this.playing.add(source);
      source.start();
    },
    stopAll() {
      for (const s of this.playing) { try { s.stop(); } catch (e) { /* already ended */ } }
      this.playing.clear();
      this.quietSoon();
    },
    // A running context keeps the audio thread busy: it is suspended once nothing sounds.
    quietSoon() {
      clearTimeout(this.quietTimer);
      this.quietTimer = setTimeout(() => {
        if (this.context && this.playing.size === 0 && this.context.state === 'running') this.context.suspend();
      }, 500);
    },
    rate() { return this.context ? this.context.sampleRate : 0; },
  };
}
