// What the page lets run and who may show it: its own content policy (in the page, so any
// static host serves it) refuses scripts that are not the page's own, and the server's
// headers keep the page out of other sites' frames and stop type sniffing.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const h = require('./harness.js');
const { sleep } = h;

let server, browser;
test.before(async () => {
  server = await h.serve();
  browser = await h.launch(h.profileDir());
});
test.after(async () => { if (browser) await browser.close(); if (server) server.stop(); });

function head(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => { res.resume(); resolve(res.headers); }).on('error', reject);
  });
}

test('every file is served with no framing and no type sniffing', async () => {
  for (const file of ['', 'index.html', 'wordsearch.wasm', 'sw.js', 'manifest.webmanifest']) {
    const headers = await head(server.url + file);
    assert.equal(headers['x-content-type-options'], 'nosniff', file);
    assert.match(headers['content-security-policy'] || '', /frame-ancestors 'none'/, file);
  }
});

test('the page runs under its own content policy, which refuses an injected script and a script from elsewhere', async () => {
  const page = await h.open(browser, server.url + '?seed=2');
  const policy = await page.evaluate(() => {
    const m = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
    return m ? m.content : '';
  });
  // The page's scripts are inline, each allowed by its hash and nothing else by its place.
  const scripts = /script-src ([^;]*)/.exec(policy)[1].trim().split(/\s+/);
  assert.equal(scripts.pop(), "'wasm-unsafe-eval'");
  assert.ok(scripts.length > 0 && scripts.every((s) => /^'sha256-[A-Za-z0-9+/]+=*'$/.test(s)), policy);
  assert.match(policy, /object-src 'none'/);
  const ran = await page.evaluate(async () => {
    window.injected = [];
    const inline = document.createElement('script');
    inline.textContent = 'window.injected.push("inline")';
    document.body.append(inline);
    const foreign = document.createElement('script');
    foreign.src = 'data:text/javascript,window.injected.push("data")';
    document.body.append(foreign);
    await new Promise((r) => setTimeout(r, 300));
    return window.injected;
  });
  assert.deepEqual(ran, []);
  // The game itself, its WebAssembly and its worker all run under the policy.
  assert.ok(await page.evaluate(() => WS.stats.frames > 0));
  await page.evaluate(() => navigator.serviceWorker.ready);
});

test('another site cannot show the game in a frame', async () => {
  // A site of its own (another port: another origin) whose page frames the game.
  const other = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html' });
    res.end(`<!doctype html><iframe src="${server.url}?seed=3" width="400" height="800"></iframe>`);
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  const page = await browser.newPage();
  try {
    await page.goto(`http://127.0.0.1:${other.address().port}/`, { waitUntil: 'load' });
    await sleep(1500);
    const frame = page.frames().find((f) => f !== page.mainFrame());
    assert.ok(frame, 'no frame');
    const inside = await frame.evaluate(() => typeof window.WS).catch(() => 'not reachable');
    assert.notEqual(inside, 'object', `the game runs in the frame (${frame.url()})`);
  } finally {
    await page.close();
    other.close();
  }
});
