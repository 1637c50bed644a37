// A first visit played on a phone's screen with real touches: the consent dialog, a cancelled
// touch, words found by dragging forwards, backwards and diagonally, a drag that spells nothing, the settings
// board and its sound switch, a hint through the demo rewarded video, the level finished
// through the demo interstitial and the win panel, and the game again with the server gone.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

// Level 1, "Animal": each word's first and last cell (0-based indices, 9 columns).
const LEVEL1 = {
  DOG: [9, 27], CAT: [40, 42], CHICKEN: [71, 17], TIGER: [42, 78], FOX: [65, 85], DUCK: [22, 49],
};
const LABEL = { DOG: 0, CAT: 1, CHICKEN: 2, TIGER: 3, FOX: 4, DUCK: 5 };

let server, browser, page;

async function settings() { return (await h.records(page)).settings || ''; }
async function found() { const out = []; for (let k = 0; k < 6; k++) out.push(await h.labelState(page, k)); return out; }
async function dragWord(first, last) { await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]); }
async function shot(name) { if (process.env.WS_SHOTS) await page.screenshot({ path: `${process.env.WS_SHOTS}/${name}.png` }); }
const lum = async (p) => (await h.luminances(page, [p]))[0];

test.before(async () => {
  server = await h.serve();
  browser = await h.launch(h.profileDir());
  page = await h.open(browser, server.url + '?seed=5');
});
test.after(async () => { if (browser) await browser.close(); if (server) server.stop(); });

test('the consent dialog is answered by a touch and the answer is kept', async () => {
  // The dialog's accept button: a saturated blue where the board would be.
  const accept = layout.controls.accept;
  await until('the consent dialog shows', async () => (await lum(accept)) > 80 || await lum(accept));
  await page.touch.tap(accept);
  await until('the answer is stored', async () => /accepted/.test((await h.records(page)).consent || '') || await h.records(page));
  await until('the dialog is gone', async () => (await lum(accept)) < 80 || await lum(accept));
  await shot('after-consent');
});

test('a touch the browser cancels finds nothing, even across a whole word, and leaves no pixel behind', async () => {
  await sleep(3500);  // the level's intro brings the letters in and lifts the blocker
  await h.still(page);
  // The selection is drawn over the still board in parts, on a canvas over the background's:
  // once it is gone, every pixel is as it was.
  await h.keepPicture(page, 'before the drag');
  const t = page.touch, from = await t.toCss(layout.cellOf(LEVEL1.CAT[0])), to = await t.toCss(layout.cellOf(LEVEL1.CAT[1]));
  await t.send('touchStart', [from]);
  for (let k = 1; k <= 6; k++) {
    await t.send('touchMove', [[from[0] + (to[0] - from[0]) * k / 6, from[1]]]);
    await sleep(20);
  }
  await t.send('touchCancel', []);
  await sleep(500);
  await h.still(page);
  assert.deepEqual(await h.changedSince(page, 'before the drag'), { changed: 0, box: null });
  assert.equal(await h.labelState(page, LABEL.CAT), 'unfound');
  assert.equal(await settings(), '');
});

test('words are found by dragging forwards, backwards and diagonally', async () => {
  await dragWord(...LEVEL1.CAT);
  await until('CAT drawn found', async () => (await h.labelState(page, LABEL.CAT)) === 'found' || await h.labelState(page, LABEL.CAT));
  await dragWord(LEVEL1.DOG[1], LEVEL1.DOG[0]);  // from the G up to the D
  await until('DOG drawn found', async () => (await h.labelState(page, LABEL.DOG)) === 'found' || await h.labelState(page, LABEL.DOG));
  await dragWord(...LEVEL1.FOX);
  await until('FOX drawn found', async () => (await h.labelState(page, LABEL.FOX)) === 'found' || await h.labelState(page, LABEL.FOX));
  await until('the three are stored', async () => /string number "1,0,4"/.test(await settings()) || await settings());
  await shot('three-found');
});

test('a drag that spells no word finds nothing', async () => {
  const before = await settings();
  // Across the top row's first three letters, which belong to no word.
  await page.touch.drag([layout.cellOf(0), layout.cellOf(2)]);
  await sleep(600);
  assert.deepEqual(await found(), ['found', 'found', 'unfound', 'unfound', 'found', 'unfound']);
  assert.equal(await settings(), before);
});

test('the settings board opens, switches sound off and on, and closes', async () => {
  await page.touch.tap(layout.controls.settings);
  await sleep(500);
  await shot('settings');
  await page.touch.tap(layout.controls.sound);
  await until('sound off is stored', async () => /int soundState 1/.test(await settings()) || await settings());
  await page.touch.tap(layout.controls.sound);
  await until('sound on is stored', async () => /int soundState 0/.test(await settings()) || await settings());
  await page.touch.tap(layout.controls.closeSettings);
  await sleep(500);
  // The board is back: a word can be dragged again.
  assert.equal(await h.labelState(page, LABEL.CAT), 'found');
  // The touches made the audio context and its clips; with nothing sounding it is suspended.
  const audio = await page.evaluate(() => ({ clips: WS.audio.buffers.size, rate: WS.audio.rate() }));
  assert.deepEqual(audio.clips, 5);
  assert.ok(audio.rate > 0);
  await until('the quiet context suspended', async () =>
    (await page.evaluate(() => WS.audio.context.state)) === 'suspended' || page.evaluate(() => WS.audio.context.state));
});

test('the hint plays the demo rewarded video and then reveals a word', async () => {
  const unfoundBefore = (await found()).filter((s) => s === 'unfound').length;
  await page.touch.tap(layout.controls.hint);
  await sleep(500);
  await page.touch.tap(layout.controls.hintYes);
  await sleep(1000);
  await shot('rewarded');
  // Watched to the end of its five-second countdown, then closed.
  assert.ok((await lum(layout.controls.advertClose)) > 200, 'the video has no close control');
  await sleep(5000);
  await page.touch.tap(layout.controls.advertClose);
  await until('one more word revealed', async () => {
    const n = (await found()).filter((s) => s === 'unfound').length;
    return n === unfoundBefore - 1 || n;
  });
});

test('the level is finished through the demo interstitial and the win panel', async () => {
  const states = await found();
  for (const [word, k] of Object.entries(LABEL)) if (states[k] !== 'found') await dragWord(...LEVEL1[word]);
  await until('all six found', async () => (await found()).every((s) => s === 'found') || await found());
  // The demo interstitial comes first; its close button after a second.
  await until('the interstitial can be closed', async () => (await lum(layout.controls.advertClose)) > 200 ||
                                                           await lum(layout.controls.advertClose));
  await shot('interstitial');
  await page.touch.tap(layout.controls.advertClose);
  await sleep(1500);
  await shot('win');
  // The win panel's next button, blue where the board's tiles were.
  const next = await lum(layout.controls.next);
  assert.ok(next > 85 && next < 125, `no next button (luminance ${next})`);
  await page.touch.tap(layout.controls.next);
  await until('level 2 is stored', async () => /int level 2/.test(await settings()) || await settings());
  await sleep(3500);
  await shot('level2');
  assert.deepEqual(await found(), Array(6).fill('unfound'));
});

test("the phone's back gesture closes the settings board and stays in the game", async () => {
  const url = page.url();
  await page.touch.tap(layout.controls.settings);
  await sleep(500);
  const board = await lum(layout.controls.sound);
  await page.goBack();
  await sleep(500);
  assert.equal(page.url(), url);
  // The board is closed: where its sound switch was, the game's own screen shows.
  assert.notEqual(await lum(layout.controls.sound), board);
  const stored = await settings();
  await page.touch.tap(layout.controls.sound);
  await sleep(400);
  assert.equal(await settings(), stored);
});

test('on 9:19.5 and 9:21 phones the game covers the whole screen, sharp and with no bars', async () => {
  for (const [width, height] of [[360, 780], [400, 840]]) {
    await page.setViewport({ ...h.PHONE, width, height });
    await sleep(600);
    const shape = await page.evaluate(`(${(px) => {
      const c = document.getElementById('game');
      return { w: c.width, h: c.height, css: [innerWidth, innerHeight], dpr: Math.min(devicePixelRatio, WS.stats.ratioCap || Infinity), fit: WS.fit,
               corners: [px(2, 2), px(c.width - 3, 2), px(2, c.height - 3), px(c.width - 3, c.height - 3)] };
    }})(${h.shownPixel})`);
    // Drawn in device pixels (fewer on a device found slow), over the whole page.
    assert.equal(shape.w, Math.round(width * shape.dpr));
    assert.equal(shape.h, Math.round(height * shape.dpr));
    assert.ok(Math.abs(shape.fit.canvas[1] / shape.fit.canvas[0] - height / width) < 0.01, JSON.stringify(shape.fit));
    // No bar of the page's colour in any corner: the background or the banner is there.
    for (const c of shape.corners) assert.notDeepEqual(c, [6, 9, 16], JSON.stringify(shape.corners));
    // The board still takes touches where it now is, and the words read as before.
    assert.equal(await h.labelState(page, 0), 'unfound');
  }
  await page.setViewport(h.PHONE);
  await sleep(600);
});

test('the game starts again offline from the service worker', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until('the worker controls the page', async () => {
    await page.reload({ waitUntil: 'load' });
    return await page.evaluate(() => !!navigator.serviceWorker.controller);
  }, 10000);
  server.stop();
  await sleep(300);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 10000 });
  await sleep(3500);
  assert.deepEqual(await found(), Array(6).fill('unfound'));
  assert.match(await settings(), /int level 2/);
});
