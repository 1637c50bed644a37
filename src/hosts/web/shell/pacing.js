// Frames only when the game asks for one, and the canvas's pixels paced to the device: a
// frame runs on the display's next frame when the game wants one at once, else after the
// delay it hands back, else not until an event asks; a device too slow for a full-screen
// canvas gets fewer pixels than the screen (measured from the frames, kept for the next
// visit).
'use strict';

// `paint` is the painter's glue (paint.js); `firstFrame` runs once the first frame is drawn.
function createFrames(paint, firstFrame) {
  const canvas = paint.canvas;
  let game = null;  // the module, once started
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
      firstFrame();
    }
    if (delay === 0) want();
    else if (delay > 0) wakeTimer = setTimeout(want, Math.max(delay - 4, 0));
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
  function resize() {
    if (!game) return;
    fitCanvas();
    want();
  }
  function fitCanvas() {
    const s = size();
    if (canvas.width !== s.w || canvas.height !== s.h) paint.setCanvasSize(s.w, s.h);
    game._ws_resize(s.w, s.h, s.dpr, ...s.safe);
  }

  // The module has started: frames and sizes go to it from now on.
  function start(module) { game = module; }

  return { want, frame, stats, size, resize, guessPixels, start };
}
