// What the web benchmarks share in driving a page: the network they slow it to, a finger through
// the DevTools protocol, the page's instrument and its signals to the driver, the places of the
// game's layout they touch, and a drag back and forth along the board's first row.
'use strict';
const fs = require('node:fs');
const h = require('../src/hosts/web/tests/harness.js');
const { sleep } = h;

// DevTools' "Slow 4G": 150 ms and 1.6 Mb/s down, 750 kb/s up, scaled as DevTools scales them.
const SLOW_4G = { offline: false, latency: 150 * 3.75, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9 };

// The browser's first page as the phone, its network on Slow 4G and its CPU slowed `rate` times.
async function slowPhone(browser, rate) {
  const page = (await browser.pages())[0];
  await page.setViewport(h.PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { page, cdp };
}

// One finger at a CSS point (none: lifted).
function touch(cdp, type, point) {
  return cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point[0], y: point[1], id: 0, radiusX: 4, radiusY: 4, force: 1 }] : [] });
}

// A finger's tap: the lift comes 50 ms after the press whether or not the page has taken the
// press yet (each dispatch is answered only once the page has handled it).
async function tap(cdp, point) {
  const press = touch(cdp, 'touchStart', point);
  await sleep(50);
  await Promise.all([press, touch(cdp, 'touchEnd')]);
}

// The page's instrument tells the driver of its moments through a DevTools binding: the call
// goes out over the protocol at once and queues no task on the page's main thread, where a
// poll or a read of the page would wait behind the page's own frames. `on` maps a moment's
// name to what to do then; returns the function that stops listening. The protocol reports a
// binding's calls only to a session with the runtime's events on.
const SIGNAL = 'benchSignal';
async function listenToPage(cdp, on) {
  const heard = (e) => { if (e.name === SIGNAL && on[e.payload]) on[e.payload](); };
  cdp.on('Runtime.bindingCalled', heard);
  await cdp.send('Runtime.enable');
  await cdp.send('Runtime.addBinding', { name: SIGNAL });
  return () => cdp.off('Runtime.bindingCalled', heard);
}

// In the page before its own scripts: the times the figures are read from.
function instrument(kind) {
  const b = window.__bench = { drawnAt: 0, answeredAt: 0, latencies: [], ticks: [], touches: [] };
  // The driver's binding, when it listens (bench/web-driving.js): called, it queues nothing here.
  const signal = (what) => { if (typeof window.benchSignal === 'function') window.benchSignal(what); };
  // Runs `fn` with the time once this frame's rendering update is over (called in a frame callback).
  const afterRendering = (fn) => { const ch = new MessageChannel(); ch.port1.onmessage = () => fn(performance.now()); ch.port2.postMessage(0); };
  // Every display frame until 6 s after the board is drawn: its time, and the game's frame
  // count once all of that frame's callbacks have run.
  const tick = (t) => {
    afterRendering(() => { if (window.WS && WS.stats) b.ticks.push([t, WS.stats.frames]); });
    if (!b.drawnAt || performance.now() < b.drawnAt + 6000) requestAnimationFrame(tick);
  };
  if (kind !== 'floor') requestAnimationFrame(tick);
  const drawn = () => (kind === 'floor' ? window.floorDrawn === true : !!(window.WS && WS.stats && WS.stats.firstFrameAt > 0));
  const poll = () => { if (drawn()) afterRendering((t) => { b.drawnAt = t; signal('drawn'); }); else requestAnimationFrame(poll); };
  requestAnimationFrame(poll);
  window.addEventListener('pointerup', () => {
    if (!b.answeredAt) requestAnimationFrame(() => afterRendering((t) => { if (!b.answeredAt) { b.answeredAt = t; signal('answered'); } }));
  }, true);
  // Each press and lift: its time stamp (when the browser took the touch in) and when the page
  // ran its handler. The game's own copies of an event (its mirror hands a node's touch to the
  // canvas) are not the finger's.
  for (const type of ['pointerdown', 'pointerup']) window.addEventListener(type, (e) => { if (e.isTrusted) b.touches.push([type, e.timeStamp, performance.now()]); }, true);
  // A move's latency two ways: a message posted from the next frame's callback (which runs
  // behind the renderer's later frame tasks when frames follow one another), or, with
  // `b.traced`, only the move's time stamp and its handler's time, its frame's end read from a
  // trace afterwards (nothing queued per move).
  b.traced = false;
  b.moves = [];
  window.addEventListener('pointermove', (e) => {
    const at = e.timeStamp;
    if (b.traced) b.moves.push([at, performance.now()]);
    else requestAnimationFrame(() => afterRendering((t) => b.latencies.push(t - at)));
  }, true);
}

// CSS points of the game's layout: its consent dialog's decline button, the first row's ends.
function gamePoints(page) {
  return page.evaluate(`(() => {
    const [s, ox, oy] = WS.camera(), c = document.getElementById('game'), d = c.width / c.getBoundingClientRect().width;
    const at = (part, x, y) => [((x + WS.fit[part][0]) * s + ox) / d, ((y + WS.fit[part][1]) * s + oy) / d];
    return { tap: at('panels', 360, 676), from: at('play', 56, 146), to: at('play', 664, 146) };
  })()`);
}
// The game's points for the phone's viewport (they are fixed for it), from an unthrottled first
// visit of their own to the site in `dir`.
async function viewportPoints(dir) {
  const profile = h.profileDir(), server = await h.serve(dir);
  const browser = await h.launch(profile);
  try {
    const page = (await browser.pages())[0];
    await page.setViewport(h.PHONE);
    await page.goto(`${server.url}?seed=3`, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { polling: 50, timeout: 120000 });
    return await gamePoints(page);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
const FLOOR_POINTS = { tap: [206, 457], from: [40, 300], to: [372, 300] };

// The consent dialog declined once it is up, so the intro and the drag are the board's alone.
async function declineConsent(page, cdp) {
  await sleep(3000);
  await touch(cdp, 'touchStart', (await gamePoints(page)).tap);
  await sleep(50);
  await touch(cdp, 'touchEnd');
  await sleep(500);
}

// A finger down at `from`, moved to `to` and back for `seconds`, one move a display frame and a
// second a way, then lifted with `lift` (touchEnd or touchCancel).
async function dragBackAndForth(cdp, from, to, seconds, lift = 'touchEnd') {
  const legMs = 1000;
  await touch(cdp, 'touchStart', from);
  const start = Date.now();
  for (let k = 1; Date.now() - start < seconds * 1000; k++) {
    const phase = ((Date.now() - start) % (2 * legMs)) / legMs, f = phase <= 1 ? phase : 2 - phase;
    await touch(cdp, 'touchMove', [from[0] + (to[0] - from[0]) * f, from[1]]);
    const wait = start + k * (1000 / 60) - Date.now();
    if (wait > 0) await sleep(wait);
  }
  await touch(cdp, lift);
}

module.exports = { instrument, SLOW_4G, slowPhone, touch, tap, SIGNAL, listenToPage, gamePoints, viewportPoints, FLOOR_POINTS, declineConsent, dragBackAndForth };
