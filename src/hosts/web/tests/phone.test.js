// What a phone player expects of the page around the game, played with real touches: the
// demo rewarded video closed during its countdown (by its close control and by the back
// gesture) gives no reward, the store links open pages a browser can show, and the back
// gesture leaves the game from its main screen and its win panel once nothing is open.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

// Level 1, "Animal": each word's first and last cell (0-based indices, 9 columns).
const LEVEL1 = [[9, 27], [40, 42], [71, 17], [42, 78], [65, 85], [22, 49]];
const controls = {
  ...layout.controls,
  rate: ['panels', 60 + 300, 280 + 270], moreGames: ['panels', 60 + 300, 280 + 366],
  videoCentre: ['panels', 360, 760],
};

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

async function found(page) { const out = []; for (let k = 0; k < 6; k++) out.push(await h.labelState(page, k)); return out; }
const lum = async (page, p) => (await h.luminances(page, [p]))[0];
// The demo video is up while its close control shows where a real one puts it.
const videoUp = async (page) => (await lum(page, controls.advertClose)) > 200;

// A game on a fresh profile, the consent dialog answered and the first board's letters in.
async function started(answer) {
  const browser = await h.launch(h.profileDir());
  const page = await h.open(browser, server.url + '?seed=5');
  await until('the consent dialog shows', async () => (await lum(page, controls.accept)) > 80);
  await page.touch.tap(controls[answer]);
  await sleep(3500);
  return { browser, page };
}

test('the demo rewarded video can be closed during its countdown, by its control or by back, and rewards nothing', async () => {
  const { browser, page } = await started('accept');
  try {
    for (const how of ['control', 'back']) {
      await page.touch.tap(controls.hint);
      await sleep(400);
      await page.touch.tap(controls.hintYes);
      await sleep(1200);  // a second into the five-second countdown
      assert.ok(await videoUp(page), `${how}: no close control during the countdown`);
      if (how === 'control') await page.touch.tap(controls.advertClose);
      else await page.goBack();
      await until(`${how}: the video closes`, async () => !(await videoUp(page)));
      // Well past the end of the countdown and the reveal: no word was given.
      await sleep(6000);
      assert.deepEqual(await found(page), Array(6).fill('unfound'), how);
      // The hint board stays open behind, as a video closed early leaves it: closed by hand.
      await page.touch.tap(controls.hintNo);
      await sleep(400);
    }
  } finally {
    await browser.close();
  }
});

test('rating opens the store page in the browser, and more games the link the build sets', async () => {
  const { browser, page } = await started('accept');
  try {
    // What each tap opens, whatever the page then shows (the tests run offline).
    const opened = [];
    browser.on('targetcreated', (t) => opened.push(t));
    const urls = async () => Promise.all(opened.map(async (t) => t.url()));
    await page.touch.tap(controls.settings);
    await sleep(400);
    await page.touch.tap(controls.rate);
    await until('the rate page opens', async () => (await urls()).some((u) => u.startsWith('https://')) || await urls());
    const rate = (await urls()).find((u) => u.startsWith('https://'));
    assert.match(rate, /^https:\/\/[^/]+\/store\/apps\/details\?id=[a-z][\w.]*$/);
    await page.bringToFront();
    // The very link the build was configured with (the tests build with one of their own, not
    // the default: every library must read the same setting for the link check to let it by).
    const cache = fs.readFileSync(path.join(h.SITE, '..', 'CMakeCache.txt'), 'utf8');
    const setting = /^WORDSEARCH_MORE_GAMES_LINK:STRING=(.*)$/m.exec(cache);
    assert.ok(setting, 'the build names no more-games link');
    await page.touch.tap(controls.moreGames);
    await until('the more-games page opens', async () => (await urls()).includes(setting[1]) || await urls());

    // Chrome on Android: an intent the store app answers, falling back to the same page. This
    // browser opens no intent, so what the page asks it to open is read instead.
    const android = await browser.newPage();
    await android.setUserAgent('Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                               'Chrome/130.0 Mobile Safari/537.36');
    await android.evaluateOnNewDocument(() => {
      const open = window.open.bind(window);
      window.asked = [];
      window.open = (u, ...rest) => { window.asked.push(u); return open(u, ...rest); };
    });
    for (const p of await browser.pages()) if (p !== android) await p.close();
    const phone = await h.open(browser, server.url + '?seed=5');  // in the one page left
    await sleep(3500);
    await phone.touch.tap(controls.settings);
    await sleep(400);
    await phone.touch.tap(controls.rate);
    await until('the intent is asked for', async () => (await phone.evaluate(() => window.asked.length)) > 0);
    const intent = (await phone.evaluate(() => window.asked))[0];
    const id = /id=([\w.]+)$/.exec(rate)[1];
    assert.equal(intent, `intent://details?id=${id}#Intent;scheme=market;S.browser_fallback_url=${encodeURIComponent(rate)};end`);
  } finally {
    await browser.close();
  }
});

test("the back gesture leaves the game from its main screen and from the win panel, after closing what is open", async () => {
  const { browser, page } = await started('decline');
  try {
    const before = 'data:text/html,<title>elsewhere</title>';
    // The page the player came from, then the game again, as a link would open it.
    const back = async () => { await page.goBack().catch(() => {}); await sleep(600); };
    const leaves = async (what) => {
      const game = page.url();
      await back();
      await until(`${what}: the browser goes back`, async () => page.url() !== game || page.url());
    };
    // Main screen: the settings board is closed by the first back, and the second leaves.
    await page.touch.tap(controls.settings);
    await sleep(400);
    const board = await lum(page, controls.sound);
    const game = page.url();
    await back();
    assert.equal(page.url(), game, 'back with the settings board open left the game');
    assert.notEqual(await lum(page, controls.sound), board, 'the settings board is still open');
    await leaves('main screen');

    // Win panel: came back to the game, finished the level; back leaves from there too.
    await page.goto(before);
    await page.goto(server.url + '?seed=5');
    await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 20000 });
    await sleep(3500);
    for (const [first, last] of LEVEL1) await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]);
    await until('all six found', async () => (await found(page)).every((s) => s === 'found') || await found(page));
    await sleep(2600);  // the pause, then the win panel (no interstitial once adverts are declined)
    const next = await lum(page, controls.next);
    assert.ok(next > 85 && next < 125, `no win panel (luminance ${next})`);
    await leaves('win panel');
    assert.equal(page.url(), before);
  } finally {
    await browser.close();
  }
});
