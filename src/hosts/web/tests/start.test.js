// The page always starts or says why: a damaged offline copy is mended from the network (and
// offline, said), a first visit cut part-way says so and starts once the connection is back,
// a new build, a rollback and a broken build each reach the browser as they should, and paths
// in the worker's scope that are not the game's page get the server's own answer.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness.js');
const { sleep, until } = h;

const MESSAGE = 'The game could not load. Check the connection and try again.';
// Short bounds for the watch over the start, so that a stall shows in a second or two.
const BOUNDS = { stallMs: 1500, startMs: 15000 };

// What the page shows: the game (its first frame drawn), the failure's words, or neither yet.
function shown(page) {
  return page.evaluate(() => {
    const box = document.getElementById('load-failed');
    if (box) return { failed: box.innerText.trim() };
    return window.WS && WS.stats.firstFrameAt > 0 ? 'started' : 'loading';
  }).catch(() => 'navigating');
}

// A page whose game is up, worker installed and in control of it.
async function installed(browser, url) {
  const page = await h.open(browser, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until('the worker controls the page', async () => {
    await page.reload({ waitUntil: 'load' });
    await h.started(page);
    return page.evaluate(() => !!navigator.serviceWorker.controller);
  }, 15000);
  return page;
}

// Damages the offline copy as a failing disk or an interrupted write would.
function damage(page, how) {
  return page.evaluate(async (how) => {
    const c = await caches.open((await caches.keys()).find((k) => k.startsWith('wordsearch-')));
    if (how === 'junk module') {
      await c.put('wordsearch.wasm', new Response(new Uint8Array([0x6a, 0x75, 0x6e, 0x6b]), { headers: { 'Content-Type': 'application/wasm' } }));
    } else if (how === 'cut page') {
      const text = await (await c.match('installed.html')).text();
      await c.put('installed.html', new Response(text.slice(0, 30000), { headers: { 'Content-Type': 'text/html' } }));
    } else if (how === 'no module') {
      await c.delete('wordsearch.wasm');
    }
  }, how);
}
function cachedSize(page, name) {
  return page.evaluate(async (name) => {
    const c = await caches.open((await caches.keys()).find((k) => k.startsWith('wordsearch-')));
    const r = await c.match(name);
    return r ? (await r.arrayBuffer()).byteLength : -1;
  }, name);
}
const siteSize = (name) => fs.statSync(path.join(h.SITE, name)).size;

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

test('a damaged offline copy is fetched again online, and offline the page says why and starts with Try again', async () => {
  const net_ = await proxy(server.url);
  const browser = await h.launch(h.profileDir());
  try {
    const page = await installed(browser, net_.url + '?seed=3');
    await page.evaluateOnNewDocument((b) => { window.wordsearchLoadBounds = b; }, BOUNDS);
    for (const how of ['junk module', 'cut page']) {
      await damage(page, how);
      await page.reload({ waitUntil: 'load' });
      await until(`the game starts over ${how}`, async () => (await shown(page)) === 'started' || shown(page), 15000);
      const name = how === 'cut page' ? 'installed.html' : 'wordsearch.wasm';
      await until(`the copy of ${name} is whole again`, async () => (await cachedSize(page, name)) === siteSize(name) || cachedSize(page, name));
    }
    for (const how of ['junk module', 'no module']) {
      await damage(page, how);
      await offline(page, net_, true);
      await page.reload({ waitUntil: 'load' });
      await until(`offline over ${how}, the page says why`, async () => {
        const s = await shown(page);
        return (s.failed && s.failed.startsWith(MESSAGE) && s.failed.endsWith('Try again')) || s;
      }, 15000);
      if (how === 'junk module' && process.env.WS_SHOTS) await page.screenshot({ path: path.join(process.env.WS_SHOTS, 'watchdog.png') });
      // The button has the focus, for a keyboard or a screen reader.
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Try again');
      // Back online, Try again (pressed as a keyboard would) starts the game past the damaged
      // copy. (Trying again by itself when the browser says it is back online: the cut test.)
      await offline(page, net_, false);
      await page.keyboard.press('Enter');
      await until(`back online over ${how}, the game starts`, async () => (await shown(page)) === 'started' || shown(page), 15000);
    }
  } finally {
    await browser.close();
    net_.stop();
  }
});

// A loopback proxy in front of the server. `cutNextPage(n)`: the next visit's page comes only
// up to n bytes, and then the connection is held open with nothing more; `down(true)`: every
// connection is dropped, as with no network (the worker's own fetches too, which the page's
// offline mode leaves alone).
function proxy(target) {
  const { port: upstream } = new URL(target);
  const sockets = new Set();
  let cut = 0, isDown = false;
  const server = net.createServer((client) => {
    if (isDown) { client.destroy(); return; }
    sockets.add(client);
    client.on('close', () => sockets.delete(client));
    client.once('data', (first) => {
      const up = net.connect(Number(upstream), '127.0.0.1');
      sockets.add(up);
      const limit = cut > 0 && /^GET \/(\?[^ ]*)? HTTP/.test(first.toString('latin1')) ? cut : 0;
      if (limit) cut = 0;
      let sent = 0;
      up.on('data', (d) => {
        if (!limit) { client.write(d); return; }
        if (sent < limit) client.write(d.subarray(0, limit - sent));
        sent += d.length;
      });
      up.write(first);
      client.on('data', (d) => up.write(d));
      const end = () => { client.destroy(); up.destroy(); };
      up.on('error', end);
      client.on('error', end);
      up.on('close', () => { sockets.delete(up); if (!limit) client.end(); });
      client.on('close', () => up.destroy());
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    cutNextPage(n) { cut = n; },
    down(on) {
      isDown = on;
      if (on) for (const s of sockets) s.destroy();
    },
    stop() { for (const s of sockets) s.destroy(); server.close(); },
  })));
}
// Offline as the player's phone is: no network for the page or its worker.
async function offline(page, net_, on) {
  net_.down(on);
  await page.setOfflineMode(on);
}

test('a first visit cut part-way says why, and starts when the connection comes back', async () => {
  const net_ = await proxy(server.url);
  for (const cut of [8000, 40000, 90000]) {
    net_.cutNextPage(cut);
    const browser = await h.launch(h.profileDir());
    try {
      const page = (await browser.pages())[0];
      await page.setViewport(h.PHONE);
      await page.evaluateOnNewDocument((b) => { window.wordsearchLoadBounds = b; }, BOUNDS);
      if (process.env.WS_VERBOSE) page.on('console', (m) => console.log('console:', m.text()));
      page.goto(net_.url + '?seed=3').catch(() => {});
      await until(`cut at ${cut} bytes, the page says why`, async () => {
        const s = await shown(page);
        return (s.failed && s.failed.startsWith(MESSAGE)) || s;
      }, 15000);
      await offline(page, net_, true);
      await sleep(300);
      await offline(page, net_, false);
      await until(`cut at ${cut} bytes, back online the game starts`, async () => (await shown(page)) === 'started' || shown(page), 20000);
    } finally {
      await browser.close();
    }
  }
  net_.stop();
});

// A copy of the built site as a build of its own: its installed page marked with `name`, the
// worker's list and cache name made for it (and, when `broken`, a file listed that the site
// lacks), every file dated `age` seconds back. Compressed copies of changed files are left out.
function deploy(dir, name, age, broken = false) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(h.SITE, dir, { recursive: true });
  const installedPage = path.join(dir, 'installed.html');
  const html = fs.readFileSync(installedPage, 'utf8').replace('<head>', `<head>\n<meta name="wordsearch-build" content="${name}">`);
  fs.writeFileSync(installedPage, html);
  for (const f of ['installed.html.br', 'installed.html.gz', 'sw.js.br', 'sw.js.gz']) fs.rmSync(path.join(dir, f), { force: true });
  const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const files = JSON.parse(/const FILES = (\[.*?\]);/.exec(sw)[1]);
  for (const f of files) {
    if (f.name === 'installed.html') f.sha256 = crypto.createHash('sha256').update(html).digest('base64');
  }
  if (broken) files.push({ name: 'missing.bin', sha256: crypto.createHash('sha256').update('').digest('base64') });
  const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 12);
  fs.writeFileSync(path.join(dir, 'sw.js'), sw.replace(/const FILES = \[.*?\];/, `const FILES = ${JSON.stringify(files)};`)
    .replace(/const CACHE = '[^']*';/, `const CACHE = 'wordsearch-${version}';`));
  const when = Date.now() / 1000 - age;
  for (const f of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, f), when, when);
  return `wordsearch-${version}`;
}

test('a new build, a rollback and a broken build, each served by serve.py, reach the browser as they should', async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-deploys-'));
  const site = path.join(top, 'site');
  // Each build's files are dated before the one it follows: only their content says which is which.
  const one = deploy(site, 'one', 86400);
  const local = await h.serve(site);
  const browser = await h.launch(h.profileDir());
  try {
    const page = await installed(browser, local.url + '?seed=3');
    const build = () => page.evaluate(() => (document.querySelector('meta[name="wordsearch-build"]') || {}).content);
    const caches = () => page.evaluate(() => caches.keys());
    // A start: the page reloaded, and the worker's update check that a start makes (asked for
    // here too and waited for: the browser may put its own off), then a moment to take over.
    const start = async () => {
      await page.reload({ waitUntil: 'load' });
      await h.started(page);
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}));
      await sleep(1000);
    };
    // The player's next starts, until the page is the build expected.
    const startsInto = async (name, cache) => {
      await until(`the page comes to be build ${name}`, async () => {
        await start();
        return ((await build()) === name && (await caches()).includes(cache)) || [await build(), await caches()];
      }, 30000);
    };
    assert.equal(await build(), 'one');
    const two = deploy(site, 'two', 2 * 86400);
    await startsInto('two', two);
    const back = deploy(site, 'one', 3 * 86400);  // the rollback: build one's bytes again, dated older still
    assert.equal(back, one);
    await startsInto('one', one);
    // A build whose worker lists a file the site lacks never takes over in three starts, and
    // leaves no cache.
    const broken = deploy(site, 'three', 4 * 86400, true);
    for (let i = 0; i < 3; i++) {
      await start();
      assert.equal(await build(), 'one');
    }
    assert.deepEqual((await caches()).filter((k) => k.startsWith('wordsearch-')), [one]);
    assert.notEqual(broken, one);
  } finally {
    await browser.close();
    local.stop();
    fs.rmSync(top, { recursive: true, force: true });
  }
});

test('only the game page is answered from the offline copy; other paths in its scope get the server', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await installed(browser, server.url + '?seed=3');
    for (const p of ['nested/', 'a/b/c.html', 'index.html/', 'sw.js/x']) {
      const r = await page.goto(server.url + p, { waitUntil: 'load' });
      assert.equal(r.status(), 404, p);
      assert.equal(r.fromServiceWorker(), false, p);
    }
    for (const p of ['?seed=4', 'index.html', '']) {
      const r = await page.goto(server.url + p, { waitUntil: 'load' });
      assert.equal(r.fromServiceWorker(), true, p);
      await h.started(page);
    }
  } finally {
    await browser.close();
  }
});
