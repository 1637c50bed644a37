// The page side of the browser host: starts the game's WebAssembly module with the font and
// the stored records, takes the title card away once the board is painted, and puts the
// page's parts together in `WS`, which the module's calls (library.js) and the tests use: the
// painter's glue (paint.js), sound (sound.js), frames and the canvas's size (pacing.js), input
// (input.js), the stored records (records.js) and the accessible mirror (mirror.js).
'use strict';

const WS = (() => {
  let game = null;  // the module, once started
  const paint = WSPaint;
  const store = createRecordStore();
  const audio = createSound(() => game, idle);
  const frames = createFrames(paint, () => {
    WSLoad.started();
    dropSplash();
    idle(() => audio.makeClips());
  });
  const { want, stats } = frames;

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
    paint.measureFont();
    game = module;
    store.attach(module, want);
    frames.start(module);
    listenForInput(module, paint.canvas, want, frames.resize, audio);
    const s = frames.size();
    paint.setCanvasSize(s.w, s.h);
    // Less motion, when the player asks for it: set before the first board comes in.
    const still = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    if (still) {
      game._ws_reduced_motion(still.matches ? 1 : 0);
      still.addEventListener('change', () => game._ws_reduced_motion(still.matches ? 1 : 0));
    }
    const startedAt = performance.now();
    game._ws_start(seed, s.w, s.h, s.dpr, ...s.safe);
    frames.guessPixels(performance.now() - startedAt);
    await nextTask();
    frames.frame();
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

  const api = { ...paint, activate, focused, modulePart, wake: want, tweensBetween: () => (game ? game._ws_tweens_between() : 0),
                store, audio, notice, openUrl, stats, memory: () => (game ? game.HEAPU8.length : 0) };
  window.WS = api;
  boot().catch((e) => {
    console.error('wordsearch: could not start:', e);
    WSLoad.fail(`the game could not start: ${e && e.message}`);
  });
  return api;
})();
