// What the web benchmarks share in driving a page: the network they slow it to, a finger through
// the DevTools protocol, the places of the game's layout they touch, and a drag back and forth
// along the board's first row.
'use strict';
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

// CSS points of the game's layout: its consent dialog's decline button, the first row's ends.
function gamePoints(page) {
  return page.evaluate(`(() => {
    const [s, ox, oy] = WS.camera(), c = document.getElementById('game'), d = c.width / c.getBoundingClientRect().width;
    const at = (part, x, y) => [((x + WS.fit[part][0]) * s + ox) / d, ((y + WS.fit[part][1]) * s + oy) / d];
    return { tap: at('panels', 360, 676), from: at('play', 56, 146), to: at('play', 664, 146) };
  })()`);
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

module.exports = { SLOW_4G, slowPhone, touch, gamePoints, FLOOR_POINTS, declineConsent, dragBackAndForth };
