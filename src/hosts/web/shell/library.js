// The page's side of the functions the game calls (see js_bridge.h). Everything here works on
// the shell's state in `WS` (shell.js; the drawing in paint.js), which exists before the game's
// module starts.
mergeInto(LibraryManager.library, {
  ws_camera: function (scale, ox, oy) { WS.setCamera(scale, ox, oy); },
  ws_fill_rect: function (x, y, w, h, c) {
    const g = WS.ctx; WS.fill(c); g.fillRect(x, y, w, h);
  },
  ws_fill_round_rect: function (x, y, w, h, r, c) {
    const g = WS.ctx; WS.fill(c); g.beginPath(); WS.roundRect(g, x, y, w, h, r); g.fill();
  },
  ws_stroke_round_rect: function (x, y, w, h, r, width, c) {
    const g = WS.ctx; WS.stroke(c, width);
    g.beginPath(); WS.roundRect(g, x, y, w, h, r); g.stroke();
  },
  ws_fill_circle: function (x, y, r, c) {
    const g = WS.ctx; WS.fill(c); g.beginPath(); g.arc(x, y, r, 0, 2 * Math.PI); g.fill();
  },
  ws_fill_polygons: function (xy, counts, polygons, c) {
    const g = WS.ctx, f = HEAPF32, n = HEAP32;
    WS.fill(c);
    g.beginPath();
    let base = xy >> 2;
    for (let p = 0; p < polygons; p++) {
      const count = n[(counts >> 2) + p];
      // One winding for all, so the nonzero rule fills their union with no holes.
      let area = 0;
      for (let i = 0; i < count; i++) {
        const j = (i + 1) % count;
        area += f[base + 2 * i] * f[base + 2 * j + 1] - f[base + 2 * j] * f[base + 2 * i + 1];
      }
      for (let k = 0; k < count; k++) {
        const i = area >= 0 ? k : count - 1 - k;
        if (k === 0) g.moveTo(f[base + 2 * i], f[base + 2 * i + 1]);
        else g.lineTo(f[base + 2 * i], f[base + 2 * i + 1]);
      }
      g.closePath();
      base += 2 * count;
    }
    g.fill();
  },
  ws_line: function (ax, ay, bx, by, width, c) {
    const g = WS.ctx; WS.stroke(c, width);
    g.beginPath(); g.moveTo(ax, ay); g.lineTo(bx, by); g.stroke();
  },
  ws_gradient: function (x, y, w, h, top, bottom) {
    if (WS.backdropFill(x, y, w, h, top, bottom)) return;
    const g = WS.ctx; WS.fillWith(WS.gradient(y, h, top, bottom)); g.fillRect(x, y, w, h);
  },
  ws_text: function (text, x, y, px, c) { WS.text(WS.ascii(HEAPU8, text) ?? UTF8ToString(text), x, y, px, c); },
  ws_text_width: function (text, px) {
    const g = WS.ctx; WS.setFont(px); return g.measureText(WS.ascii(HEAPU8, text) ?? UTF8ToString(text)).width;
  },
  ws_font_metric: function (which) { return WS.fontMetrics[which]; },
  ws_clip: function (x, y, w, h) {
    const g = WS.ctx; g.save(); g.beginPath(); g.rect(x, y, w, h); g.clip(); WS.pushClip(x, y, w, h, false);
  },
  ws_unclip: function () { WS.ctx.restore(); WS.forgetState(); WS.popClip(); },
  ws_device_fill: function (x, y, w, h, c) {
    // No save and restore: a restore would put back the fill colour the page thinks is set.
    const g = WS.ctx; g.setTransform(1, 0, 0, 1, 0, 0);
    WS.fill(c); g.fillRect(x, y, w, h); WS.applyCamera();
  },
  ws_device_clip: function (x, y, w, h) {
    const g = WS.ctx; g.save(); g.setTransform(1, 0, 0, 1, 0, 0);
    g.beginPath(); g.rect(x, y, w, h); g.clip(); WS.applyCamera(); WS.pushClip(x, y, w, h, true);
  },

  ws_blob_read: function (key, sizeOut) {
    const k = UTF8ToString(key), text = WS.store.read(k);
    if (text === undefined) {
      HEAP32[sizeOut >> 2] = WS.store.holdsOther(k) ? -1 : 0;
      return 0;
    }
    const size = lengthBytesUTF8(text), p = _malloc(size + 1);
    stringToUTF8(text, p, size + 1);
    HEAP32[sizeOut >> 2] = size;
    return p;
  },
  ws_blob_write: function (key, text) { return WS.store.write(UTF8ToString(key), UTF8ToString(text)) ? 1 : 0; },
  ws_blob_move: function (key, aside) { WS.store.move(UTF8ToString(key), UTF8ToString(aside)); },
  ws_blob_remove: function (key) { WS.store.remove(UTF8ToString(key)); },
  ws_storage_ok: function () { return WS.store.ok ? 1 : 0; },
  ws_notice: function (text) { WS.notice(UTF8ToString(text)); },

  ws_audio_clip: function (name, samples, count, rate) {
    WS.audio.addClip(UTF8ToString(name), HEAPF32.slice(samples >> 2, (samples >> 2) + count), rate);
  },
  ws_audio_play: function (name, volume) { WS.audio.play(UTF8ToString(name), volume); },
  ws_audio_stop_all: function () { WS.audio.stopAll(); },
  ws_audio_rate: function () { return WS.audio.rate(); },

  ws_fit: function (tx, ty, px, py, qx, qy, w, h, sx, sy) {
    WS.fit = { topBar: [tx, ty], play: [px, py], panels: [qx, qy], canvas: [w, h], side: [sx, sy] };
  },
  ws_mirror: function (json) { WSMirror.render(JSON.parse(UTF8ToString(json))); },
  ws_announce: function (text, ms) { WSMirror.say(UTF8ToString(text), ms); },
  ws_open_url: function (url) { WS.openUrl(UTF8ToString(url)); },
  ws_log: function (line, error) { (error ? console.error : console.info)('wordsearch: ' + UTF8ToString(line)); },
  ws_now_ms: function () { return performance.now(); },
});
