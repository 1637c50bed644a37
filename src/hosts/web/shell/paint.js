// The painter's glue: what the module's drawing calls (library.js) use on the page's two
// canvases. Colours, gradients and fonts are made once and kept, the context's fill, stroke
// and font are set only when they change, the camera maps canvas units to device pixels, and
// an opaque background over the whole canvas goes to the canvas beneath the game's.
'use strict';

const WSPaint = (() => {
  const canvas = document.getElementById('game');
  // The game's canvas is transparent where the board's background shows: that is drawn on
  // the canvas beneath (see backdropFill).
  const ctx = canvas.getContext('2d');
  const backdrop = document.getElementById('backdrop');
  const backCtx = backdrop.getContext('2d', { alpha: false });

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

  // A new size for both canvases: a resized canvas forgets its context's state, and what was
  // kept for the old size is dropped.
  function setCanvasSize(w, h) {
    canvas.width = backdrop.width = w;
    canvas.height = backdrop.height = h;
    backdropKey = null;
    clipWhole.length = 0;
    gradients.clear();
    setUp();
  }
  setUp();

  return { canvas, ctx, colour, gradient, backdropFill, pushClip, popClip, font, text, fill, fillWith, stroke, setFont,
           forgetState, ascii, fontMetrics, measureFont, roundRect, setCamera, applyCamera, setCanvasSize,
           camera: () => camera };
})();
