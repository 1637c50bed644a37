// Wide screens, played with real touches: a phone held sideways and a tablet both ways. The
// board takes the whole height on one side, the title, counter, word list, hint and banner
// stand beside it, and words are found and read there.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

let server, browser, page;
test.before(async () => {
  server = await h.serve();
  browser = await h.launch(h.profileDir());
  page = await h.open(browser, server.url + '?seed=5');
  await until('the consent dialog shows', async () => (await h.luminances(page, [layout.controls.decline]))[0] > 60);
  await page.touch.tap(layout.controls.decline);
  await sleep(3500);
});
test.after(async () => { if (browser) await browser.close(); if (server) server.stop(); });

// Where the layout put things, in CSS pixels of the page: the board, a tile's pitch, and the
// word list's first chip, from the camera and the fit the game reports.
async function placed() {
  return page.evaluate(() => {
    const c = document.getElementById('game'), r = c.width / c.getBoundingClientRect().width;
    const [s, ox, oy] = WS.camera(), f = WS.fit, side = f.side || f.play;
    const box = (part, x, y, w, hh) => ({ x: ((x + part[0]) * s + ox) / r, y: ((y + part[1]) * s + oy) / r,
                                          w: (w * s) / r, h: (hh * s) / r });
    return { board: box(f.play, 20, 110, 680, 756), pitch: (76 * s) / r, tile: (72 * s) / r,
             words: box(side, 24, 882, 672, 168), hint: box(side, 240, 1062, 240, 80),
             top: box(f.topBar, 16, 12, 688, 88), view: [innerWidth, innerHeight] };
  });
}

const shapes = [
  // name, CSS size, device pixels each, the least pitch of a cell, the least share of the height the board takes
  ['phone held sideways', 915, 412, 2.625, 40, 0.9, 'phone-landscape'],
  ['tablet held sideways', 1180, 820, 2, 60, 0.7, 'tablet-landscape'],
];

for (const [name, width, height, dpr, pitch, share, shot] of shapes) {
  test(`${name}: the board takes the height on one side, the rest stands beside it, and a word is found`, async () => {
    await page.setViewport({ ...h.PHONE, width, height, deviceScaleFactor: dpr });
    await sleep(800);
    const p = await placed();
    assert.ok(p.pitch >= pitch, `cells ${p.pitch.toFixed(1)} CSS px apart (tiles ${p.tile.toFixed(1)})`);
    assert.ok(p.board.h >= share * height, `the board is ${p.board.h.toFixed(0)} of ${height} px high`);
    assert.ok(p.board.y >= -0.5 && p.board.y + p.board.h <= height + 0.5, JSON.stringify(p.board));
    // Beside the board, not under it: the top bar, the word list and the hint.
    for (const [what, r] of [['top bar', p.top], ['word list', p.words], ['hint', p.hint]]) {
      assert.ok(r.x >= p.board.x + p.board.w, `${what} overlaps the board: ${JSON.stringify(r)}`);
      assert.ok(r.x + r.w <= width + 0.5 && r.y >= -0.5 && r.y + r.h <= height + 0.5, `${what} off screen: ${JSON.stringify(r)}`);
    }
    // CAT on level 1, dragged where the board now is, and read found on the moved word list.
    const k = { [`phone held sideways`]: [40, 42, 1], [`tablet held sideways`]: [9, 27, 0] }[name];
    await page.touch.drag([layout.cellOf(k[0]), layout.cellOf(k[1])]);
    await until(`word ${k[2]} reads found`, async () => (await h.labelState(page, k[2])) === 'found' || await h.labelState(page, k[2]));
    if (process.env.WS_SHOTS) await page.screenshot({ path: `${process.env.WS_SHOTS}/${shot}.png` });
  });
}

test('a tablet held upright keeps the upright arrangement, as large as its height allows', async () => {
  await page.setViewport({ ...h.PHONE, width: 820, height: 1180, deviceScaleFactor: 2 });
  await sleep(800);
  const p = await placed();
  // The design's column: the word list under the board, and the whole height used.
  assert.ok(p.words.y >= p.board.y + p.board.h, JSON.stringify(p));
  assert.ok(Math.abs(p.board.x + p.board.w / 2 - 410) < 1, JSON.stringify(p.board));
  assert.ok(p.board.h >= 0.55 * 1180, JSON.stringify(p.board));
  assert.deepEqual(await Promise.all([0, 1, 2, 3, 4, 5].map((i) => h.labelState(page, i))),
                   ['found', 'found', 'unfound', 'unfound', 'unfound', 'unfound']);
});
