// The browser tests' harness: serves the built site, starts Debian's chromium headless in a
// phone's viewport with real touch input, and aims touches at canvas points of the layout.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const SITE = process.env.WORDSEARCH_SITE || path.resolve(__dirname, '../../../../build-web/site');
const SERVE = path.resolve(__dirname, '../tools/serve.py');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone of 9:20: 412 x 915 CSS pixels at 2.625 device pixels each.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// The site (or another folder) on a free port of 127.0.0.1; resolves to its address.
function serve(dir = SITE) {
  return new Promise((resolve, reject) => {
    const p = spawn('/usr/bin/python3', [SERVE, dir, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
    p.stdout.on('data', (d) => {
      const m = /http:\/\/[^\s]+/.exec(String(d));
      if (m) resolve({ url: m[0], stop: () => p.kill('SIGTERM') });
      process.on('exit', () => p.kill('SIGTERM'));
    });
    p.on('exit', (code) => reject(new Error(`the server exited (${code})`)));
  });
}

function profileDir() { return fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-profile-')); }

async function launch(profile) {
  const args = ['--headless=new', '--hide-scrollbars', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
                '--disable-gpu', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                `--window-size=${PHONE.width},${PHONE.height}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile,
                                           defaultViewport: PHONE, protocolTimeout: 60000 });
  return browser;
}

// The page with the game started and its first frame drawn.
// `options.page`: a tab of its own (else the browser's first).
async function open(browser, url, options = {}) {
  const pages = await browser.pages();
  const page = options.page || (pages.length ? pages[0] : await browser.newPage());
  await page.setViewport(PHONE);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  const lines = [];
  page.on('console', (m) => { lines.push(m.text()); if (process.env.WS_VERBOSE) console.log('console:', m.text()); });
  page.consoleLines = lines;
  if (options.beforeLoad) await options.beforeLoad(page);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 20000 });
  const cdp = await page.createCDPSession();
  page.touch = new Touch(page, cdp);
  return page;
}

// Real touches through the DevTools protocol, aimed at points of the layout.
class Touch {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; }
  async toCss(point) {
    return this.page.evaluate(`(${devicePoint})(${JSON.stringify(point)}).map((v) => v / (${canvasRatio})())`);
  }
  async send(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  // A drag through canvas points, in `steps` moves between each pair, a frame apart.
  async drag(canvasPoints, steps = 6) {
    const css = [];
    for (const p of canvasPoints) css.push(await this.toCss(p));
    await this.send('touchStart', [css[0]]);
    await sleep(40);
    for (let i = 1; i < css.length; i++) {
      for (let k = 1; k <= steps; k++) {
        const t = k / steps;
        await this.send('touchMove', [[css[i - 1][0] + (css[i][0] - css[i - 1][0]) * t,
                                       css[i - 1][1] + (css[i][1] - css[i - 1][1]) * t]]);
        await sleep(20);
      }
    }
    await sleep(40);
    await this.send('touchEnd', []);
    await sleep(60);
  }
  async tap(canvasPoint) {
    const p = await this.toCss(canvasPoint);
    await this.send('touchStart', [p]);
    await sleep(60);
    await this.send('touchEnd', []);
    await sleep(80);
  }
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

// The layout's places: points of the 720 x 1280 design, each in the part of the screen the
// layout moves it with ('top', 'play', 'side' or 'panels'; see ScreenFit), as [part, x, y].
const layout = {
  cell: (col, row) => ['play', 20 + (col - 1) * 76 + 36, 110 + (row - 1) * 76 + 36],  // 1-based
  cellOf: (index) => layout.cell((index % 9) + 1, Math.floor(index / 9) + 1),  // 0-based index
  chip: (k) => [24 + (k % 2) * 342, 882 + Math.floor(k / 2) * 60, 330, 48],  // in 'side'
  controls: {
    settings: ['top', 60, 56], hint: ['side', 360, 1102],
    accept: ['panels', 360, 784], decline: ['panels', 360, 676],
    hintYes: ['panels', 60 + 330 + 110, 400 + 275], hintNo: ['panels', 60 + 50 + 110, 400 + 275],
    next: ['panels', 60 + 160 + 140, 250 + 385], sound: ['panels', 60 + 360, 280 + 120],  // on the switch, clear of its speaker
    tapSelect: ['panels', 60 + 300, 280 + 558], closeSettings: ['panels', 60 + 300, 280 + 660],
    advertClose: ['panels', 620, 96],
  },
};

// A layout point in device pixels of the canvas (in the page).
function devicePoint([part, x, y]) {
  const [s, ox, oy] = WS.camera();
  const at = { top: WS.fit.topBar, play: WS.fit.play, side: WS.fit.side, panels: WS.fit.panels }[part];
  return [(x + at[0]) * s + ox, (y + at[1]) * s + oy];
}

// Canvas pixels per CSS pixel: the device's ratio, or less where the page lowered it.
function canvasRatio() {
  const c = document.getElementById('game');
  return c.width / c.getBoundingClientRect().width;
}

// The colour shown at a device pixel of the canvas (in the page): the game's canvas over the
// background's beneath it, read back from the two.
function shownPixel(x, y) {
  const read = (id) => document.getElementById(id).getContext('2d').getImageData(Math.floor(x), Math.floor(y), 1, 1).data;
  const top = read('game'), back = read('backdrop'), a = top[3] / 255;
  return [0, 1, 2].map((i) => Math.round(top[i] * a + back[i] * (1 - a)));
}

// The whole picture shown (the game's canvas over the background's), kept in the page as
// `name`; then how many of its pixels differ now by more than soft edges do, and the box they
// span. (A faint edge pixel over the transparent canvas may come out a few levels apart when
// drawn again; a stale pixel of a selection or letter is tens of levels off.)
async function keepPicture(page, name) {
  await page.evaluate(`(${picture})(${JSON.stringify(name)}, true)`);
}
async function changedSince(page, name) {
  return page.evaluate(`(${picture})(${JSON.stringify(name)}, false)`);
}
function picture(name, keep) {
  const read = (id) => { const c = document.getElementById(id); return c.getContext('2d').getImageData(0, 0, c.width, c.height).data; };
  const top = read('game'), w = document.getElementById('game').width;
  const back = document.getElementById('backdrop') ? read('backdrop') : new Uint8ClampedArray(top.length);
  const now = new Uint8Array(top.length / 4 * 3);
  for (let i = 0, j = 0; i < top.length; i += 4) {
    const a = top[i + 3] / 255;
    for (let k = 0; k < 3; k++) now[j++] = Math.round(top[i + k] * a + back[i + k] * (1 - a));
  }
  const kept = (window.__pictures = window.__pictures || {});
  if (keep) { kept[name] = now; return null; }
  const was = kept[name];
  if (!was || was.length !== now.length) return { changed: -1 };
  let changed = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let j = 0; j < now.length; j++) {
    if (Math.abs(now[j] - was[j]) <= 8) continue;
    const p = Math.floor(j / 3), x = p % w, y = Math.floor(p / w);
    changed++; x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    j = p * 3 + 2;  // a pixel counts once
  }
  return { changed, box: changed ? [x0, y0, x1, y1] : null };
}

// Luminance of canvas points, read back from the canvases themselves.
async function luminances(page, points) {
  return page.evaluate(`(() => {
    const at = ${devicePoint}, px = ${shownPixel};
    return ${JSON.stringify(points)}.map((p) => {
      const d = px(...at(p));
      return 0.2126 * d[0] + 0.7152 * d[1] + 0.0722 * d[2];
    });
  })()`);
}

// Whether word k's label reads found (dark text on its chip) or unfound (light text).
async function labelState(page, k) {
  const [x0, y0, w, h] = layout.chip(k);
  const pts = [['side', x0 + 6, y0 + h / 2]];
  for (let y = y0 + 10; y < y0 + h - 10; y += 2) for (let x = x0 + 30; x < x0 + w - 30; x += 2) pts.push(['side', x, y]);
  const l = await luminances(page, pts);
  const chip = l[0];
  let dark = 0, light = 0;
  for (const v of l.slice(1)) { if (v < chip - 60) dark++; if (v > chip + 60) light++; }
  if (dark > 10 && light < dark / 10) return 'found';
  if (light > 10 && dark < light / 10) return 'unfound';
  return `unclear (chip ${chip.toFixed(0)}, dark ${dark}, light ${light})`;
}

// The stored records, straight from IndexedDB.
async function records(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const r = indexedDB.open('wordsearch', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('records');
    r.onsuccess = () => {
      const out = {};
      const c = r.result.transaction('records').objectStore('records').openCursor();
      c.onsuccess = () => { if (c.result) { out[c.result.key] = c.result.value; c.result.continue(); } else { r.result.close(); resolve(out); } };
      c.onerror = () => reject(c.error);
    };
    r.onerror = () => reject(r.error);
  }));
}

// The stored settings text ('' before the first commit), and what it says: the found words of
// its level, each once and sorted ("number"), and its level (1 when none is stored).
async function storedSettings(page) { return (await records(page)).settings || ''; }
function storedFound(text) {
  const m = /string number "([0-9,]*)"/.exec(text);
  return m ? [...new Set(m[1].split(',').filter((s) => s))].sort() : [];
}
function storedLevel(text) { const m = /int level (\d+)/.exec(text); return m ? Number(m[1]) : 1; }

// Puts a value under a key of the page's database, as another tab, another program or a fault
// would: nothing of the game's own is told.
function putRecord(page, key, value) {
  return page.evaluate((k, v) => new Promise((resolve, reject) => {
    const r = indexedDB.open('wordsearch', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('records');
    r.onsuccess = () => {
      const tx = r.result.transaction('records', 'readwrite');
      tx.objectStore('records').put(v, k);
      tx.oncomplete = () => { r.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), key, value);
}

// A settings text in the game's format, signed as the game signs it (zlib's crc32).
function signed(body) {
  return `${body}crc32 ${require('node:zlib').crc32(body).toString(16).padStart(8, '0')}\n`;
}

// Waits for the game on the page to have drawn its first frame (after a load or a reload).
function started(page, ms = 20000) {
  return page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: ms });
}

// Waits for the page to stop drawing: no frame for `quietMs` (an idle game draws none). For a
// comparison that needs one still picture; a fixed wait races a loaded machine's slow frames.
async function still(page, quietMs = 400, ms = 20000) {
  const end = Date.now() + ms;
  let frames = await page.evaluate(() => WS.stats.frames), since = Date.now();
  while (Date.now() < end) {
    await sleep(50);
    const now = await page.evaluate(() => WS.stats.frames);
    if (now !== frames) { frames = now; since = Date.now(); } else if (Date.now() - since >= quietMs) return;
  }
  throw new Error(`the page kept drawing for ${ms} ms`);
}

// Polls until `check` gives true; otherwise fails with what it last gave.
async function until(what, check, ms = 8000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last === true) return;
    await sleep(100);
  }
  throw new Error(`${what}: still ${JSON.stringify(last)}`);
}

// Whether the red "Progress is not being saved" strip is over the title: its left end, where
// no letter of its text reaches.
async function savingNoticeShown(page) {
  const [r, g, b] = await page.evaluate(`(${shownPixel})(...(${devicePoint})(['top', 128, 40]))`);
  return r > 110 && g < 60 && b < 50;
}

module.exports = { canvasRatio, shownPixel, keepPicture, changedSince, serve, launch, open, profileDir, sleep, layout, luminances, labelState, records, storedSettings, storedFound, storedLevel, putRecord, signed,
                   started, still, until, savingNoticeShown, PHONE, SITE };
