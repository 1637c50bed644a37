// The page side of the browser host: sizes the canvas in device pixels, turns pointer events
// into fingers, keeps the stored records in IndexedDB, plays sound on WebAudio, and runs a
// frame only when the game asks for one. The game itself is the WebAssembly module.
'use strict';

const WS = (() => {
  const canvas = document.getElementById('game');
  // The game's canvas is transparent where the board's background shows: that is drawn on
  // the canvas beneath (see backdropFill).
  const ctx = canvas.getContext('2d');
  const backdrop = document.getElementById('backdrop');
  const backCtx = backdrop.getContext('2d', { alpha: false });
  let game = null;  // the module, once started

  // --- drawing helpers for library.js ------------------------------------------------------
  const colours = new Map();
  function colour(c) {
    let s = colours.get(c);
    if (s === undefined) {
      s = `rgba(${c >>> 24},${(c >>> 16) & 255},${(c >>> 8) & 255},${((c & 255) / 255).toFixed(3)})`;
      if (colours.size > 512) colours.clear();
      colours.set(c, s);
    }
    return s;
  }
  const gradients = new Map();
  function gradient(y, h, top, bottom) {
    const key = `${y}|${h}|${top}|${bottom}|${camera.join(',')}`;
    let g = gradients.get(key);
    if (g === undefined) {
      g = ctx.createLinearGradient(0, y, 0, y + h);
      g.addColorStop(0, colour(top));
      g.addColorStop(1, colour(bottom));
      if (gradients.size > 64) gradients.clear();
      gradients.set(key, g);
    }
    return g;
  }
  const fonts = new Map();
  const family = 'WSRoboto, Roboto, "DejaVu Sans", sans-serif';
  function font(px) {
    let f = fonts.get(px);
    if (f === undefined) {
      f = `700 ${px}px ${family}`;
      if (fonts.size > 256) fonts.clear();
      fonts.set(px, f);
    }
    return f;
  }
  // Capital height, ascent and descent per pixel of size, measured once the face is in.
  const fontMetrics = [0.711, 0.93, 0.24];
  function measureFont() {
    ctx.save();
    ctx.font = font(100);
    const m = ctx.measureText('H');
    if (m.actualBoundingBoxAscent > 0) fontMetrics[0] = m.actualBoundingBoxAscent / 100;
    if (m.fontBoundingBoxAscent > 0) fontMetrics[1] = m.fontBoundingBoxAscent / 100;
    if (m.fontBoundingBoxDescent > 0) fontMetrics[2] = m.fontBoundingBoxDescent / 100;
    ctx.restore();
  }
  function roundRect(g, x, y, w, h, r) {
    if (g.roundRect) { g.roundRect(x, y, w, h, r); return; }
    g.moveTo(x + r, y);
    g.arcTo(x + w, y, x + w, y + h, r);
    g.arcTo(x + w, y + h, x, y + h, r);
    g.arcTo(x, y + h, x, y, r);
    g.arcTo(x, y, x + w, y, r);
    g.closePath();
  }
  // The context's fill, stroke and font as last set: setting them again costs a parse each
  // time. A restore puts back older values, so it forgets these.
  let fillNow = null, strokeNow = null, widthNow = -1, fontNow = -1;
  function fill(c) { if (fillNow !== c) { ctx.fillStyle = colour(c); fillNow = c; } }
  function fillWith(style) { ctx.fillStyle = style; fillNow = null; }
  function stroke(c, width) {
    if (strokeNow !== c) { ctx.strokeStyle = colour(c); strokeNow = c; }
    if (widthNow !== width) { ctx.lineWidth = width; widthNow = width; }
  }
  function setFont(px) { if (fontNow !== px) { ctx.font = font(px); fontNow = px; } }
  function forgetState() { fillNow = strokeNow = null; widthNow = fontNow = -1; }
  function setUp() {
    ctx.textAlign = 'center';
    ctx.textBaseline = 'alphabetic';
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    forgetState();
  }
  // A short text in plain ASCII read from the module's memory, else null: the game's texts are
  // mostly single letters, for which the decoder's own call costs more than reading the bytes.
  function ascii(heap, p) {
    let s = '';
    for (let i = p; heap[i] !== 0; i++) {
      if (heap[i] >= 0x80 || i - p >= 32) return null;
      s += String.fromCharCode(heap[i]);
    }
    return s;
  }
  // Text is laid out in whole device pixels of size: the browser keeps each size's glyphs, and
  // a letter growing through fractional sizes would have every glyph drawn from its outline
  // again, every frame.
  function text(str, x, y, px, c) {
    const devicePx = Math.max(1, Math.round(px * camera[0]));
    fill(c);
    setFont(devicePx / camera[0]);
    ctx.fillText(str, x, y);
  }
  // --- the background on a canvas of its own ------------------------------------------------
  // A gradient in opaque colours over the whole canvas (the board's background) is drawn once
  // on the canvas beneath, and the game's canvas is cleared where it would be painted: a
  // changed box then costs a clear, not the gradient's shading, every frame. Whatever lay under
  // it is hidden either way. A new one is put beneath only when nothing clips it; a partly
  // drawn frame paints it on the game's canvas as before.
  let backdropKey = null;
  const clipWhole = [];  // for each clip in force: whether the whole canvas is still inside it
  function coversCanvas(x, y, w, h, s, ox, oy) {
    const e = 0.01;
    return x * s + ox <= e && y * s + oy <= e && (x + w) * s + ox >= canvas.width - e && (y + h) * s + oy >= canvas.height - e;
  }
  function pushClip(x, y, w, h, device) {
    const inside = clipWhole.length === 0 || clipWhole[clipWhole.length - 1];
    clipWhole.push(inside && (device ? coversCanvas(x, y, w, h, 1, 0, 0) : coversCanvas(x, y, w, h, ...camera)));
  }
  function popClip() { clipWhole.pop(); }
  function backdropFill(x, y, w, h, top, bottom) {
    if ((top & 255) !== 255 || (bottom & 255) !== 255 || !coversCanvas(x, y, w, h, ...camera)) return false;
    const key = `${x}|${y}|${w}|${h}|${top}|${bottom}|${camera.join(',')}|${canvas.width}x${canvas.height}`;
    if (key !== backdropKey) {
      if (clipWhole.length > 0 && !clipWhole[clipWhole.length - 1]) return false;
      const g = backCtx.createLinearGradient(0, y, 0, y + h);
      g.addColorStop(0, colour(top));
      g.addColorStop(1, colour(bottom));
      backCtx.setTransform(camera[0], 0, 0, camera[0], camera[1], camera[2]);
      backCtx.fillStyle = g;
      backCtx.fillRect(x, y, w, h);
      backdropKey = key;
    }
    ctx.clearRect(x, y, w, h);
    return true;
  }

  let camera = [1, 0, 0];
  function setCamera(scale, ox, oy) {
    camera = [scale, ox, oy];
    applyCamera();
  }
  function applyCamera() { ctx.setTransform(camera[0], 0, 0, camera[0], camera[1], camera[2]); }
  setUp();

  // --- stored records: IndexedDB (records.js) -----------------------------------------------
  const store = createRecordStore();

  // --- sound: WebAudio ---------------------------------------------------------------------
  const audio = {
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
      if (this.clipsStarted || !game || (!this.context && typeof AudioBuffer !== 'function')) return;
      this.clipsStarted = true;
      const rate = this.context ? this.context.sampleRate : 48000;
      const kPartSamples = 4096, kMomentMs = 10;  // a part: about 2 ms at a sixth of a desktop's speed
      let k = 0;
      const next = (deadline) => {
        const end = performance.now() + kMomentMs;
        for (;;) {
          const made = game._ws_make_clip_part(k, rate, kPartSamples);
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

  // --- the quiet line ----------------------------------------------------------------------
  const noticeBox = document.getElementById('notice');
  const noticed = new Set();
  function notice(text) {
    if (noticed.has(text)) return;
    noticed.add(text);
    // Said in the mirror's live region; the line itself is for the eyes.
    WSMirror.say(text, 0);
    noticeBox.textContent = text;
    noticeBox.classList.add('shown');
    setTimeout(() => noticeBox.classList.remove('shown'), 5000);
  }

  // Resolves in a task of its own, after anything the browser has waiting (a message, which a
  // throttled background tab does not hold back as it does a timer).
  function nextTask() {
    return new Promise((resolve) => { const ch = new MessageChannel(); ch.port1.onmessage = () => resolve(); ch.port2.postMessage(0); });
  }

  // Work for a moment when the page has nothing else to do; `work` gets the moment's deadline
  // (where the browser has none, a timer's turn of a few milliseconds).
  function idle(work) {
    if (window.requestIdleCallback) requestIdleCallback(work, { timeout: 1000 });
    else setTimeout(() => { const end = performance.now() + 8; work({ timeRemaining: () => Math.max(0, end - performance.now()) }); }, 50);
  }

  // The store application's link means nothing to a browser (a blank tab): a browser gets the
  // store's web page for the same details id. Chrome on Android takes an intent that the store
  // app answers where it is installed, and that falls back to the same page where it is not.
  function openUrl(url) {
    const app = /^market:\/\/details\?id=([A-Za-z][\w.]*)$/.exec(url);
    if (app) {
      const page = `https://play.google.com/store/apps/details?id=${app[1]}`;
      url = /Android/.test(navigator.userAgent)
        ? `intent://details?id=${app[1]}#Intent;scheme=market;S.browser_fallback_url=${encodeURIComponent(page)};end`
        : page;
    }
    window.open(url, '_blank', 'noopener,noreferrer');
  }

  // --- frames: only when the game wants one ------------------------------------------------
  let framePending = false, wakeTimer = 0;
  // Counts for the benchmark and the tests: frames run, when the first was drawn (ms since
  // navigation began), and the main-thread time of the last frames (a ring, no allocation).
  const stats = { frames: 0, firstFrameAt: 0, startedAt: 0, frameMs: new Float64Array(512), ratioCap: 0, startMs: 0 };
  function want() {
    if (framePending || !game) return;
    framePending = true;
    requestAnimationFrame(frame);
  }
  function frame() {
    framePending = false;
    clearTimeout(wakeTimer);
    const start = performance.now();
    pace(start);
    const delay = game._ws_frame(start);
    chained = delay === 0;
    stats.frameMs[stats.frames++ % stats.frameMs.length] = performance.now() - start;
    if (stats.firstFrameAt === 0) {
      stats.firstFrameAt = performance.now();
      WSLoad.started();
      dropSplash();
      idle(() => audio.makeClips());
    }
    if (delay === 0) want();
    else if (delay > 0) wakeTimer = setTimeout(want, Math.max(delay - 4, 0));
  }

  // The board is on the canvas from the first frame's paint: the title card goes with it once
  // it has been on screen. Where the page came so quickly that nothing has been painted yet, the
  // title stays over the board until its paint is reported (a frame or two): a page whose first
  // paint is only a canvas has no largest contentful paint, and one whose largest element goes
  // before its paint is reported loses it.
  function dropSplash() {
    const splash = document.getElementById('splash');
    if (!splash) return;
    const observable = window.PerformanceObserver && (PerformanceObserver.supportedEntryTypes || []).includes('largest-contentful-paint');
    if (!observable || performance.getEntriesByName('first-contentful-paint').length > 0) {
      splash.remove();
      return;
    }
    const done = () => { watch.disconnect(); clearTimeout(limit); splash.remove(); };
    const watch = new PerformanceObserver(done);
    watch.observe({ type: 'largest-contentful-paint', buffered: true });
    const limit = setTimeout(done, 1000);
  }

  // --- size: the canvas in device pixels ---------------------------------------------------
  const safeBox = document.getElementById('safe');
  // On a device too slow for the full-screen canvas, the backing store has fewer pixels than
  // the screen (the browser scales it up): without a GPU each frame's commit copies the whole
  // canvas, and that copy grows with its pixels. The ratio the game is told is the canvas's
  // own, whole pixels over points, so drawing, touches and the mirror keep their places.
  let ratioCap = Infinity;
  function size() {
    const r = canvas.getBoundingClientRect();
    const dpr = Math.min(window.devicePixelRatio || 1, ratioCap);
    const w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
    const ratio = r.width > 0 ? w / r.width : dpr;
    const s = safeBox.getBoundingClientRect();
    // Insets: left, top, right, bottom, in canvas pixels.
    const safe = [s.left, s.top, r.width - s.right, r.height - s.bottom].map((v) => Math.max(0, Math.round(v * ratio)));
    return { w, h, dpr: ratio, safe };
  }
  // Frame pacing, measured while the game asks for one frame after another (its intro, a
  // drag): the time from one frame's start to the next, which holds the commit the frame's
  // own script time leaves out. The shortest of a few is taken, so one late frame on a fast
  // device changes nothing. Under kSlowMs the device is fast and nothing changes; over it the
  // ratio is lowered so the pixels would fit a frame of kAimMs, and measured again; never
  // below one pixel a point. Two samples: on a slow device the first level's whole intro is
  // three or four frames.
  const kSlowMs = 100, kAimMs = 40, kSamples = 2;
  const pacing = { last: 0, skip: 0, samples: [], done: false, guessed: false };
  // Before the first frame the device's speed is guessed from the game's start-up, the same
  // work everywhere (about 8 ms on a desktop, 60 ms with its CPU slowed six times): over
  // kStartSlowMs the first frame already gets one pixel a point, so a slow device never makes,
  // commits and then redraws a full-screen canvas. A guess can be wrong (a pause in the
  // start-up): if the frames then come within two display frames (kFastMs), every device
  // pixel is given back and measured again as above.
  // What the frames settled on is kept for the next visit: a device that was slow still is,
  // and a returning visit's start-up is quick (the browser keeps the module compiled), so the
  // guess would take it for fast and its intro would commit full-screen canvases until
  // measured. A kept ratio is a guess too: fast frames give every pixel back, and forget it.
  const kCapKey = 'wordsearch-pixel-cap';
  function keptCap() {
    try { const v = Number(localStorage.getItem(kCapKey)); return v >= 1 ? v : 0; } catch (e) { return 0; }
  }
  function keepCap(v) {
    try { if (v) localStorage.setItem(kCapKey, String(v)); else localStorage.removeItem(kCapKey); } catch (e) { /* measured again next visit */ }
  }
  const kStartSlowMs = 30, kFastMs = 34;
  function guessPixels(startMs) {
    stats.startMs = startMs;
    if ((window.devicePixelRatio || 1) <= 1) return;
    const kept = keptCap();
    if (startMs <= kStartSlowMs && !kept) return;
    ratioCap = kept || 1;
    pacing.guessed = true;
    stats.ratioCap = ratioCap;
    fitCanvas();  // the first frame follows
  }
  let chained = false;
  function pace(start) {
    if (pacing.done) return;
    const gap = chained && pacing.last > 0 ? start - pacing.last : -1;
    pacing.last = start;
    if (gap < 0) return;
    if (pacing.skip > 0) { pacing.skip--; return; }
    pacing.samples.push(gap);
    if (pacing.samples.length < kSamples) return;
    const shortest = Math.min(...pacing.samples);
    pacing.samples = [];
    const ratio = canvas.width / Math.max(1, canvas.getBoundingClientRect().width);
    if (pacing.guessed) {
      pacing.guessed = false;
      if (shortest <= kFastMs) {
        ratioCap = Infinity;
        stats.ratioCap = 0;
        keepCap(0);
        pacing.skip = 1;
        resize();
        return;
      }
      keepCap(ratioCap);  // the guess held
    }
    if (shortest <= kSlowMs || ratio <= 1) { pacing.done = true; return; }
    ratioCap = Math.max(1, ratio * Math.sqrt(kAimMs / shortest));
    pacing.skip = 1;  // the frame after the change draws everything again
    stats.ratioCap = ratioCap;
    keepCap(ratioCap);
    resize();
  }
  function setCanvasSize(w, h) {
    canvas.width = backdrop.width = w;
    canvas.height = backdrop.height = h;
    backdropKey = null;
    clipWhole.length = 0;
    setUp();
  }
  function resize() {
    if (!game) return;
    fitCanvas();
    want();
  }
  function fitCanvas() {
    const s = size();
    if (canvas.width !== s.w || canvas.height !== s.h) {
      setCanvasSize(s.w, s.h);
      gradients.clear();
    }
    game._ws_resize(s.w, s.h, s.dpr, ...s.safe);
  }

  // --- input: pointers are fingers ---------------------------------------------------------
  const fingers = new Map();  // pointerId -> finger 0..15
  function fingerFor(id, add) {
    if (fingers.has(id)) return fingers.get(id);
    if (!add) return -1;
    for (let f = 0; f < 16; f++) {
      if (![...fingers.values()].includes(f)) { fingers.set(id, f); return f; }
    }
    return -1;
  }
  function send(phase, e) {
    const f = fingerFor(e.pointerId, phase === 0);
    if (f < 0) return;
    const r = canvas.getBoundingClientRect(), sx = canvas.width / r.width, sy = canvas.height / r.height;
    game._ws_pointer(phase, f, (e.clientX - r.left) * sx, (e.clientY - r.top) * sy);
    if (phase >= 2) fingers.delete(e.pointerId);
    want();
  }
  function cancelAll() {
    fingers.clear();
    if (game) game._ws_hidden();
    want();
  }
  function listen() {
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* gone already */ }
      send(0, e);
      if (e.pointerType === 'mouse') audio.unlockSoon();
      armBack();
    });
    canvas.addEventListener('pointermove', (e) => { if (fingers.has(e.pointerId)) send(1, e); });
    canvas.addEventListener('pointerup', (e) => { send(2, e); audio.unlockSoon(); armBack(); });
    canvas.addEventListener('pointercancel', (e) => send(3, e));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // Touch events are taken by the pointer events above; these only stop the page from
    // scrolling, zooming or bouncing under a drag on browsers that ignore touch-action.
    canvas.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
    canvas.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') cancelAll();
      else if (game) { game._ws_shown(); want(); }
    });
    window.addEventListener('pagehide', cancelAll);
    window.addEventListener('resize', resize);
    window.addEventListener('orientationchange', resize);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
    // A computer's keyboard. The page's focus is the keyboard's model: Tab and Shift-Tab move
    // it over the mirror's nodes (the browser's own order), and keys aimed at a focused node
    // are that node's (a button presses on Enter and Space, the grid moves and takes letters).
    // Escape is the back key wherever focus is: it closes the topmost dialog. With focus on
    // the page itself, the arrows and Space drag from the canvas's cursor and Enter presses.
    const keys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 4, Enter: 7 };
    const onPage = (e) => !WSMirror.owns(e.target) && !e.altKey && !e.ctrlKey && !e.metaKey;
    window.addEventListener('keydown', (e) => {
      if (!game) return;
      if (e.key === 'Escape') { e.preventDefault(); game._ws_back(); }
      else if (e.key in keys && onPage(e)) { e.preventDefault(); game._ws_key(keys[e.key], 1, e.repeat ? 1 : 0); }
      else return;
      want();
    });
    window.addEventListener('keyup', (e) => {
      if (!game || !(e.key in keys) || !onPage(e)) return;
      game._ws_key(keys[e.key], 0, 0);
      want();
    });
    // The phone's back gesture: a history entry of our own that each back closes a panel
    // with, put back at once. With nothing open the back is the browser's, as at the root of
    // any app: the page's own entries go too, and the player leaves.
    window.addEventListener('popstate', () => {
      if (!game) return;
      const closed = game._ws_system_back();
      want();
      if (closed) history.pushState({ game: true }, '');
      else history.back();
    });
    history.replaceState({ game: false }, '');
    history.pushState({ game: true }, '');
  }
  // Browsers skip history entries made without a touch when going back: the entry is made
  // again once the player has touched the page, and after a back at the root that could not
  // leave (the first page of its tab).
  let backArmed = false;
  function armBack() {
    if (backArmed && history.state && history.state.game) return;
    backArmed = true;
    history.pushState({ game: true }, '');
  }

  // --- start: the face, the records and the module together, then the first frame --------
  // The font and the module come inside the first visit's page, as base64 in data blocks
  // (stage.py).
  function fromBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const s = atob(text), bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  function fontReady(limitMs) {
    const block = document.getElementById('font-data');
    if (!window.FontFace || !document.fonts || !block) return Promise.resolve(false);
    const face = new FontFace('WSRoboto', fromBase64(block.textContent), { weight: '700' });
    block.remove();
    document.fonts.add(face);
    const wait = new Promise((resolve) => setTimeout(() => resolve(false), limitMs));
    return Promise.race([face.load().then(() => true, () => false), wait]);
  }
  // The module arrives in parts at the page's end, gzip-compressed, each part followed by a
  // script that hands it here: it is unpacked and compiled while the rest is still arriving.
  // The installed page has no parts, nor can every browser unpack them: the module's own file
  // is streamed instead.
  const modulePacked = { stream: null, feed: null, parts: 0 };
  if (typeof DecompressionStream === 'function') {
    modulePacked.stream = new ReadableStream({ start(c) { modulePacked.feed = c; } });
    document.addEventListener('DOMContentLoaded', () => modulePacked.feed.close(), { once: true });
  }
  // Resolves at the first part, or once the page is all there without one.
  const firstPart = new Promise((resolve) => {
    modulePacked.firstPart = resolve;
    document.addEventListener('DOMContentLoaded', resolve, { once: true });
  });
  function modulePart() {
    const block = document.currentScript.previousElementSibling;
    if (modulePacked.feed) modulePacked.feed.enqueue(fromBase64(block.textContent));
    block.remove();  // the text is not needed again
    if (modulePacked.parts++ === 0) modulePacked.firstPart();
    WSLoad.news();
  }
  function moduleResponse() {
    if (modulePacked.parts === 0 || !modulePacked.stream) return fetch('wordsearch.wasm', { credentials: 'same-origin' });
    const bytes = modulePacked.stream.pipeThrough(new DecompressionStream('gzip'));
    return new Response(bytes, { headers: { 'Content-Type': 'application/wasm' } });
  }
  // The module's instantiation, taken over from the glue (its documented hook).
  function instantiate(imports, done) {
    firstPart.then(() => WebAssembly.instantiateStreaming(moduleResponse(), imports))
      .then((r) => done(r.instance, r.module))
      .catch((e) => {
        console.error('wordsearch: the module did not start:', e);
        WSLoad.fail(`the module did not start: ${e && e.message}`);
      });
    return {};
  }
  async function boot() {
    stats.startedAt = performance.now();
    const params = new URLSearchParams(location.search);
    const seed = params.has('seed') ? Number(params.get('seed')) >>> 0 : crypto.getRandomValues(new Uint32Array(1))[0];
    const [fontOk, stored, module] = await Promise.all([
      fontReady(1500), store.open(3000), createWordSearch({ locateFile: (p) => p, instantiateWasm: instantiate }),
    ]);
    stats.fontOk = fontOk;
    // The module's instantiation, the start-up and the first frame are tasks of their own, with
    // the browser's turn between: together they would hold the page for a long stretch on a
    // slow phone.
    await nextTask();
    measureFont();
    game = module;
    store.attach(module, want);
    listen();
    const s = size();
    setCanvasSize(s.w, s.h);
    // Less motion, when the player asks for it: set before the first board comes in.
    const still = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    if (still) {
      game._ws_reduced_motion(still.matches ? 1 : 0);
      still.addEventListener('change', () => game._ws_reduced_motion(still.matches ? 1 : 0));
    }
    const startedAt = performance.now();
    game._ws_start(seed, s.w, s.h, s.dpr, ...s.safe);
    guessPixels(performance.now() - startedAt);
    await nextTask();
    frame();
    if (store.movedOn) notice('The game moved on in another tab or window: this is where it is now.');
    if (stored && navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      // Asked for again a moment after every start (once the start's own requests are done): a
      // new build, or a rollback to an older one, is taken up by the next start, whatever the
      // browser's own schedule for checking.
      navigator.serviceWorker.register('sw.js')
        .then((r) => new Promise((resolve) => setTimeout(resolve, 1000)).then(() => r.update()))
        .catch((e) => console.info('wordsearch: no offline copy:', e.message));
    }
  }

  // Calls the module's `fn` with `text` as a C string; its answer.
  function withText(fn, text) {
    const bytes = new TextEncoder().encode(text);
    const p = game._malloc(bytes.length + 1);
    game.HEAPU8.set(bytes, p);
    game.HEAPU8[p + bytes.length] = 0;
    const answer = fn(p);
    game._free(p);
    want();
    return answer;
  }
  // A click on the mirror's node `id`: what a tap there does.
  function activate(id) { return !!game && withText(game._ws_activate, id) === 1; }
  // The page's focus moved to the mirror's node `id`: the canvas draws its ring there.
  function focused(id) { if (game) withText(game._ws_focused, id); }

  const api = { ctx, activate, focused, modulePart, wake: want, tweensBetween: () => (game ? game._ws_tweens_between() : 0), colour, gradient, backdropFill, pushClip, popClip, font, text, fill, fillWith, stroke, setFont, forgetState, ascii, fontMetrics, roundRect, setCamera, applyCamera, store, audio, notice,
                openUrl, stats, camera: () => camera, memory: () => (game ? game.HEAPU8.length : 0) };
  window.WS = api;
  boot().catch((e) => {
    console.error('wordsearch: could not start:', e);
    WSLoad.fail(`the game could not start: ${e && e.message}`);
  });
  return api;
})();
