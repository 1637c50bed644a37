// A first visit as its bytes and its first moments: each file sent in the best encoding the
// browser takes (and the same file decoded), everything the first frame needs in the page's one
// response, the title card on the game's background while the module's bytes are still on their
// way and the board in its place after, and sound left until after the frame that answers the
// first touch.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('./harness.js');
const { layout, sleep } = h;

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

function get(url, acceptEncoding, more = {}) {
  return new Promise((resolve, reject) => {
    const headers = { ...(acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding }), ...more };
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}
const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };

test('each file goes in the best encoding the browser accepts, with Vary, and decodes to the file', async () => {
  const cases = [
    ['br, gzip, deflate', 'br'],
    ['gzip, deflate, br;q=0', 'gzip'],
    ['gzip;q=0.5, br;q=0.4', 'gzip'],
    ['*', 'br'],
    ['identity', undefined],
    [undefined, undefined],
  ];
  const files = [['', 'index.html', 'text/html'], ['index.html', 'index.html', 'text/html'],
                 ['wordsearch.wasm', 'wordsearch.wasm', 'application/wasm'],
                 ['sw.js', 'sw.js', 'text/javascript'], ['manifest.webmanifest', 'manifest.webmanifest', 'application/manifest+json']];
  for (const [url, file, type] of files) {
    const raw = fs.readFileSync(path.join(h.SITE, file));
    for (const [accept, coding] of cases) {
      const what = `${file} for Accept-Encoding ${JSON.stringify(accept)}`;
      const r = await get(server.url + url, accept);
      assert.equal(r.status, 200, what);
      assert.equal(r.headers['content-encoding'], coding, what);
      assert.equal(r.headers['content-type'], type, what);
      assert.equal(r.headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(r.headers['content-length']), r.body.length, what);
      assert.ok(decode[coding](r.body).equals(raw), `${what}: the body is not the file`);
      if (coding) assert.ok(r.body.length < raw.length, `${what}: the copy is no smaller`);
    }
  }
  // A revalidation of a compressed copy by its content's tag is answered without the body;
  // another encoding's copy is another version.
  const page = await get(server.url, 'br');
  const again = await get(server.url, 'br', { 'If-None-Match': page.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  assert.equal((await get(server.url, 'gzip', { 'If-None-Match': page.headers.etag })).status, 200);
  // Files that are compressed already go as they are, and do not vary.
  const icon = await get(server.url + 'icon-192.png', 'br, gzip');
  assert.equal(icon.headers['content-encoding'], undefined);
  assert.equal(icon.headers.vary, undefined);
  assert.equal((await get(server.url + 'no-such-file.wasm', 'br')).status, 404);
});

// The colours of CSS points of a screenshot, decoded in a page of its own.
async function screenColours(browser, png, points) {
  const scratch = await browser.newPage();
  try {
    return await scratch.evaluate(async (b64, pts, dpr) => {
      const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
      const img = await createImageBitmap(blob);
      const c = new OffscreenCanvas(img.width, img.height), g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return pts.map(([x, y]) => Array.from(g.getImageData(Math.floor(x * dpr), Math.floor(y * dpr), 1, 1).data.slice(0, 3)));
    }, png.toString('base64'), points, h.PHONE.deviceScaleFactor);
  } finally {
    await scratch.close();
  }
}

// The site's page sent in two parts: everything before the module's bytes at once, the rest
// when `release` is called; the other files as they are.
function heldPageServer() {
  const html = fs.readFileSync(path.join(h.SITE, 'index.html'), 'utf8');
  // The module's parts are the page's only unnamed data blocks.
  const cut = html.indexOf('<script type="application/octet-stream">');
  assert.ok(cut > 0, 'the page holds no module block');
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = http.createServer((req, res) => {
    const name = req.url.split('?')[0].slice(1) || 'index.html';
    if (name === 'index.html') {
      res.writeHead(200, { 'Content-Type': 'text/html', 'Cache-Control': 'no-store' });
      res.write(html.slice(0, cut));
      held.then(() => res.end(html.slice(cut)));
      return;
    }
    const file = path.join(h.SITE, path.basename(name));
    if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200);
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, release, stop: () => { release(); server.close(); },
  })));
}

test('the title shows on the game background before the module arrives; the board replaces it', async () => {
  const browser = await h.launch(h.profileDir());
  const slow = await heldPageServer();
  try {
    const page = (await browser.pages())[0];
    await page.setViewport(h.PHONE);
    await page.evaluateOnNewDocument(() => {
      window.paints = [];
      new PerformanceObserver((l) => { for (const e of l.getEntries()) window.paints.push(e.name); }).observe({ type: 'paint', buffered: true });
      new PerformanceObserver((l) => {
        for (const e of l.getEntries()) window.largest = e.element ? `${e.element.tagName} ${e.element.textContent}` : null;
      }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
    // The page's tail, with the module in it, is held back until the page has been looked at.
    const loaded = page.goto(slow.url + '?seed=5', { waitUntil: 'load' });
    await page.waitForFunction(() => window.paints.includes('first-contentful-paint'));
    const before = await page.evaluate(() => {
      const s = document.getElementById('splash');
      return { title: s && s.querySelector('h1').textContent, frames: WS.stats.frames, largest: window.largest };
    });
    assert.deepEqual(before, { title: 'Word Search', frames: 0, largest: 'H1 Word Search' });
    // Corners and middle: the background's top and bottom colours (#0E5E6F to #0B1D3A), never black.
    const corners = await screenColours(browser, await page.screenshot(), [[5, 5], [206, 300], [406, 910]]);
    for (const [r, g, b] of corners) assert.ok(b > 50 && g > 25 && r < 30, `not the background: ${[r, g, b]}`);

    assert.equal(await page.evaluate(() => document.readyState), 'loading', 'the page was not held');
    slow.release();
    await loaded;
    await page.waitForFunction(() => WS.stats.firstFrameAt > 0, { timeout: 20000 });
    assert.equal(await page.evaluate(() => document.getElementById('splash')), null);
    // What the screen shows is the canvas, and the canvas holds the board with the consent
    // dialog over it (its accept button bright where the tiles are dark).
    // After the intro, so the screenshot and the canvas read the same still frame.
    await sleep(2500);
    await h.still(page);
    const points = [layout.controls.accept, layout.cellOf(0), layout.cellOf(80), layout.controls.settings];
    const drawn = await page.evaluate(`(${(pts, px) => {
      const [s, ox, oy] = WS.camera();
      const c = document.getElementById('game');
      // A slow device may be given fewer canvas pixels than the screen has.
      const ratio = c.width / c.getBoundingClientRect().width;
      return pts.map(([part, x, y]) => {
        const at = { top: WS.fit.topBar, play: WS.fit.play, panels: WS.fit.panels }[part];
        const dx = Math.floor((x + at[0]) * s + ox), dy = Math.floor((y + at[1]) * s + oy);
        // With fewer canvas pixels than the screen's, the browser scales the canvas up and a
        // screen pixel blends the canvas pixel with its neighbours: it lies between them.
        const around = [];
        for (let j = -1; j <= 1; j++) for (let i = -1; i <= 1; i++) around.push(px(dx + i, dy + j));
        const lo = [0, 1, 2].map((n) => Math.min(...around.map((a) => a[n])));
        const hi = [0, 1, 2].map((n) => Math.max(...around.map((a) => a[n])));
        return { css: [(dx + 0.5) / ratio, (dy + 0.5) / ratio], rgb: px(dx, dy), lo, hi, scaled: ratio < devicePixelRatio };
      });
    }})(${JSON.stringify(points)}, ${h.shownPixel})`);
    const shown = await screenColours(browser, await page.screenshot(), drawn.map((d) => d.css));
    drawn.forEach((d, k) => {
      const lo = d.scaled ? d.lo : d.rgb, hi = d.scaled ? d.hi : d.rgb;
      assert.ok(shown[k].every((v, i) => v >= lo[i] - 8 && v <= hi[i] + 8), `point ${k}: screen ${shown[k]}, canvas ${d.rgb} (${lo}..${hi})`);
    });
    const luminance = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;
    assert.ok(luminance(drawn[0].rgb) > 80, `no dialog on the canvas: ${drawn[0].rgb}`);
  } finally {
    await browser.close();
    slow.stop();
  }
});

test('on a quick load too the title is the largest contentful paint, and the board replaces it', async () => {
  // Here the board is drawn before the browser has reported its first paint: a title card
  // removed then is never counted, and the page has no largest contentful paint at all.
  for (let k = 0; k < 2; k++) {
    const browser = await h.launch(h.profileDir());
    try {
      const page = await h.open(browser, server.url + '?seed=5', {
        beforeLoad: (p) => p.evaluateOnNewDocument(() => {
          window.largest = [];
          new PerformanceObserver((l) => {
            for (const e of l.getEntries()) window.largest.push(e.element ? `${e.element.tagName} ${e.element.textContent}` : 'removed');
          }).observe({ type: 'largest-contentful-paint', buffered: true });
        }),
      });
      await h.until('the title card is gone', () => page.evaluate(() => document.getElementById('splash') === null), 3000);
      // The observer may hear of the entry only after the card has gone, when it no longer
      // names its element; the canvas, which stays, is never one.
      const largest = await page.evaluate(() => window.largest);
      assert.ok(largest.length > 0 && largest.every((e) => e === 'H1 Word Search' || e === 'removed'), `load ${k + 1}: ${largest}`);
    } finally {
      await browser.close();
    }
  }
});

test('the first frame needs nothing but the page: no script, font or module is fetched before it', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = (await browser.pages())[0];
    const before = [];
    page.on('request', (r) => {
      if (!r.isNavigationRequest()) before.push({ url: r.url(), type: r.resourceType() });
    });
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (e) => window.refused.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    await h.open(browser, server.url + '?seed=5', { page });
    const drawnAt = await page.evaluate(() => WS.stats.firstFrameAt);
    const early = await page.evaluate((urls) => urls.filter((u) => {
      const e = performance.getEntriesByName(u)[0];
      return !e || e.startTime < WS.stats.firstFrameAt;
    }), before.filter((r) => !['manifest', 'image', 'other'].includes(r.type) || /\.(js|wasm|woff2)$/.test(r.url)).map((r) => r.url));
    assert.deepEqual(early, [], `fetched before the first frame (drawn at ${drawnAt} ms)`);
    // Every script the page carries ran under its policy: nothing was refused.
    assert.deepEqual(await page.evaluate(() => window.refused), []);
    assert.ok(await page.evaluate(() => WS.stats.fontOk), 'the font in the page was not taken');
  } finally {
    await browser.close();
  }
});

test('a browser that cannot unpack the page\'s module fetches the module\'s file, and starts', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = (await browser.pages())[0];
    const fetched = [];
    page.on('request', (r) => fetched.push(r.url()));
    const seed = 5;
    await h.open(browser, `${server.url}?seed=${seed}`, {
      page, beforeLoad: (p) => p.evaluateOnNewDocument(() => { delete window.DecompressionStream; }),
    });
    assert.ok(fetched.some((u) => u.endsWith('/wordsearch.wasm')), 'the module\'s file was not fetched');
    await sleep(2500);
    await page.touch.tap(layout.controls.decline);
    assert.equal(await h.labelState(page, 0), 'unfound');
  } finally {
    await browser.close();
  }
});

test('the first touch is answered before sound starts; the clips are made before any touch', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await h.open(browser, server.url + '?seed=5', {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => {
        // When the audio context is made, and when the touch that allowed it came, in frames run.
        window.audioAt = [];
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
          constructor(...args) { super(...args); window.audioAt.push(['context', WS.stats.frames]); }
        };
        window.addEventListener('pointerup', () => window.audioAt.push(['up', WS.stats.frames]), true);
      }),
    });
    await page.waitForFunction(() => WS.audio.buffers.size === 5, { timeout: 10000 });
    assert.equal(await page.evaluate(() => WS.audio.context), null);
    await page.touch.tap(layout.controls.decline);
    await page.waitForFunction(() => window.audioAt.length === 2, { timeout: 5000 });
    const [[first, upFrames], [second, contextFrames]] = await page.evaluate(() => window.audioAt);
    assert.deepEqual([first, second], ['up', 'context']);
    assert.ok(contextFrames > upFrames, `the context was made at frame ${contextFrames}, before the touch's frame`);
    // The clips made before the context play in it.
    await page.evaluate(() => WS.audio.play('click', 0.5));
    assert.equal(await page.evaluate(() => WS.audio.playing.size), 1);
  } finally {
    await browser.close();
  }
});

test('on a page too busy for idle moments, a sound after the first touch is made at once and plays', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await h.open(browser, server.url + '?seed=5', {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => { window.requestIdleCallback = () => 0; }),
    });
    await page.touch.tap(layout.controls.decline);
    await page.waitForFunction(() => WS.audio.context !== null, { timeout: 5000 });
    await page.evaluate(() => {
      window.plays = [];
      const play = WS.audio.play.bind(WS.audio);
      WS.audio.play = (name, volume) => { window.plays.push([name, WS.audio.buffers.has(name)]); play(name, volume); };
    });
    await h.still(page);  // the intro is over, and its blocker gone
    await page.touch.tap(layout.controls.settings);
    await page.waitForFunction(() => window.plays.length > 0, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => window.plays[0]), ['click', true]);
    // Only what was played was made: the idle moments never came.
    assert.deepEqual(await page.evaluate(() => [...WS.audio.buffers.keys()]), ['click']);
  } finally {
    await browser.close();
  }
});
