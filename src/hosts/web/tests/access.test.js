// The game as a screen-reader player meets it, on a phone's screen: axe-core on the consent
// dialog, the main screen, the settings board, the hint board and the win panel; level 1
// played through the accessibility tree alone (named nodes found and clicked as a reader's
// double-tap does, every announcement read); the first and last letter tapped on the canvas
// with real touches; the sizes of what a finger must hit; a pinch on the board; a still screen
// that changes nothing in the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const a = require('./access.js');
const { layout, sleep } = h;

let server, browser, page;

test.before(async () => {
  server = await h.serve();
  browser = await h.launch(h.profileDir());
  page = await h.open(browser, server.url + '?seed=5', { beforeLoad: a.recordVibrations });
});
test.after(async () => { if (browser) await browser.close(); if (server) server.stop(); });

test('the consent dialog is read and answered through the accessibility tree', async () => {
  await page.waitForSelector('aria/Your privacy[role="dialog"]', { timeout: 10000 });
  assert.deepEqual(await a.axe(page), []);
  // The game behind it is out of reach while it is open.
  assert.equal(await page.$('aria/Settings[role="button"]'), null);
  await a.activate(page, 'Accept', 'button');
  await a.until('the dialog is gone', async () => (await page.$('aria/Your privacy[role="dialog"]')) === null);
  await a.until('the answer is stored', async () => /accepted/.test((await h.records(page)).consent || ''));
});

test('the main screen: a grid of 10 rows of 9 named cells, the word list, named controls', async () => {
  await page.waitForSelector('aria/Settings[role="button"]', { timeout: 10000 });
  const { rows, words } = await a.board(page);
  assert.equal(rows.length, 10);
  for (const row of rows) assert.equal(row.length, 9);
  assert.deepEqual(words.map((w) => w.found), Array(6).fill(false));
  assert.deepEqual(words.map((w) => w.word), ['DOG', 'CAT', 'CHICKEN', 'TIGER', 'FOX', 'DUCK']);
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const names = a.flatten(tree).map((n) => `${n.role}:${n.name}`);
  for (const n of ['heading:Animal', 'StaticText:Level 1 of 100', 'button:Hint', 'button:Settings']) assert.ok(names.includes(n), n);
  assert.deepEqual(await a.axe(page), []);
});

test('each node lies over the place the canvas draws it', async () => {
  const centre = (id) => page.evaluate((i) => {
    const r = WSMirror.shown.get(i).el.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, id);
  const places = [['cell-0', layout.cellOf(0)], ['cell-40', layout.cellOf(40)], ['cell-89', layout.cellOf(89)],
                  ['hint', layout.controls.hint], ['settings', layout.controls.settings]];
  for (const [id, point] of places) {
    const got = await centre(id), want = await page.touch.toCss(point);
    assert.ok(Math.abs(got[0] - want[0]) < 1 && Math.abs(got[1] - want[1]) < 1, `${id}: ${got} vs ${want}`);
    // A hit test there finds the node, as a reader's explore-by-touch does.
    const hit = await page.evaluate(([x, y]) => { const e = document.elementFromPoint(x, y); return e && e.dataset.id; }, want);
    assert.equal(hit, id);
  }
});

test('the settings board is a modal dialog with named switches', async () => {
  await a.activate(page, 'Settings', 'button');
  await page.waitForSelector('aria/Settings[role="dialog"]');
  const nodes = a.flatten(await page.accessibility.snapshot({ interestingOnly: false }));
  const sound = nodes.find((n) => n.role === 'switch' && n.name === 'Sound');
  const taps = nodes.find((n) => n.role === 'switch' && n.name === 'Tap first and last letter');
  assert.equal(sound.checked, true);
  assert.equal(taps.checked, false);
  for (const name of ['Rate the game', 'More games', 'Privacy options', 'Close'])
    assert.ok(nodes.some((n) => n.role === 'button' && n.name === name), name);
  assert.equal(nodes.some((n) => n.role === 'grid'), false, 'the board is inert under the board');
  assert.deepEqual(await a.axe(page), []);
  await a.activate(page, 'Close', 'button');
  await page.waitForSelector('aria/Letters[role="grid"]');
});

test('the hint board is a modal dialog; No closes it', async () => {
  await a.activate(page, 'Hint', 'button');
  await page.waitForSelector('aria/Need a hint?[role="dialog"]');
  assert.ok(await page.$('aria/Yes[role="button"]'));
  assert.deepEqual(await a.axe(page), []);
  await a.activate(page, 'No', 'button');
  await page.waitForSelector('aria/Letters[role="grid"]');
});

test('level 1 is played by the accessibility tree alone, every announcement read once', async () => {
  // The level is said once its intro is over, which may be after the tests above.
  await a.until('level 1 said', async () => (await a.said(page, 0)).includes('Animal, level 1 of 100, 6 words'));
  const heard = await page.evaluate(() => WSMirror.said.length);
  const { rows, words } = await a.board(page);
  // A line that spells nothing first: the top row's first three letters.
  await a.activate(page, rows[0][0].name, 'gridcell');
  await a.activate(page, rows[0][2].name, 'gridcell');
  // Each start taken is said by its letter.
  const expected = [`${rows[0][0].letter}, start`, 'Not a word'];
  await a.until('"Not a word" said', async () => (await a.said(page, heard)).includes('Not a word'));
  for (const [k, w] of words.entries()) {
    // Names change as words are found: the grid is read again for each.
    const [first, last] = a.solve((await a.board(page)).rows, w.word);
    await a.activate(page, first.name, 'gridcell');
    // The start is shown selected while it waits for the last letter.
    const start = a.flatten(await page.accessibility.snapshot({ interestingOnly: false })).find((n) => n.role === 'gridcell' && n.name === first.name);
    assert.equal(start.selected, true, `${w.word}'s first letter is selected`);
    await a.activate(page, last.name, 'gridcell');
    await a.until(`${w.word} found`, async () => (await a.said(page, heard)).includes(`${w.word} found, ${k + 1} of 6`));
    expected.push(`${first.letter}, start`, `${w.word} found, ${k + 1} of 6`);
  }
  // A found cell says its word.
  const cells = (await a.board(page)).rows.flat();
  assert.ok(cells.some((c) => /, found: CAT/.test(c.name)), 'a cell of CAT says so');
  await page.waitForSelector('aria/Demo advert[role="dialog"]', { timeout: 5000 });
  const close = await page.waitForSelector('aria/Close[role="button"]', { timeout: 5000 });
  await close.evaluate((e) => e.click());
  await page.waitForSelector('aria/Well done![role="dialog"]', { timeout: 5000 });
  await a.until('the completion said', async () =>
    (await a.said(page, heard)).includes('Complete: 1/100 Levels. 99 levels left to complete the game.'));
  await page.waitForSelector('aria/Next[role="button"]', { timeout: 8000 });
  assert.deepEqual(await a.axe(page), []);
  const lines = await a.said(page, heard);
  // Each said once: the starts, the miss, the six words, the completion.
  assert.deepEqual(lines, [...expected, 'Complete: 1/100 Levels. 99 levels left to complete the game.']);
  // A short tick for each word and a longer one for the level, with the sound on.
  assert.deepEqual(await page.evaluate(() => window.vibrations), [20, 20, 20, 20, 20, 180]);
  await a.activate(page, 'Next', 'button');
  await a.until('level 2 announced', async () => (await a.said(page, heard)).some((l) => /, level 2 of 100, 6 words$/.test(l)));
  await a.until('level 2 is stored', async () => /int level 2/.test((await h.records(page)).settings || ''));
});

test('with the switch on, the first and last letter tapped on the canvas find a word; dragging still does', async () => {
  await page.waitForSelector('aria/Settings[role="button"]', { timeout: 10000 });
  await sleep(300);
  // A sighted player: real touches on the settings board, the switch, and sound off.
  await page.touch.tap(layout.controls.settings);
  await sleep(500);
  await page.touch.tap(layout.controls.tapSelect);
  await page.touch.tap(layout.controls.sound);
  await sleep(300);
  const nodes = a.flatten(await page.accessibility.snapshot({ interestingOnly: false }));
  assert.equal(nodes.find((n) => n.name === 'Tap first and last letter').checked, true);
  assert.equal(nodes.find((n) => n.name === 'Sound').checked, false);
  await a.until('the switch is stored beside the settings', async () => /int tapSelect 1/.test((await h.records(page)).settings || ''));
  await page.touch.tap(layout.controls.closeSettings);
  await sleep(500);
  const t = page.touch;
  const heard = await page.evaluate(() => WSMirror.said.length);
  const vibrated = await page.evaluate(() => window.vibrations.length);
  const { rows, words } = await a.board(page);
  assert.deepEqual(words.map((w) => w.found), Array(6).fill(false), 'a new level');
  const index = (cell) => (cell.row - 1) * 9 + (cell.column - 1);
  const [first, last] = a.solve(rows, words[0].word);
  await page.touch.tap(layout.cellOf(index(first)));
  await sleep(200);
  await page.touch.tap(layout.cellOf(index(last)));
  await a.until(`${words[0].word} found by its ends`, async () => (await a.said(page, heard)).includes(`${words[0].word} found, 1 of 6`));
  const [from, to] = a.solve((await a.board(page)).rows, words[1].word);
  await page.touch.drag([layout.cellOf(index(from)), layout.cellOf(index(to))]);
  await a.until(`${words[1].word} found by a drag`, async () => (await a.said(page, heard)).includes(`${words[1].word} found, 2 of 6`));
  // A mouse's clicks land on the mirror's cells and reach the game once each.
  const [one, other] = a.solve((await a.board(page)).rows, words[2].word);
  for (const cell of [one, other]) {
    const [x, y] = await t.toCss(layout.cellOf(index(cell)));
    await page.mouse.click(x, y);
    await sleep(200);
  }
  await a.until(`${words[2].word} found by two clicks`, async () => (await a.said(page, heard)).includes(`${words[2].word} found, 3 of 6`));
  // The sound is off: no vibration either.
  assert.equal(await page.evaluate(() => window.vibrations.length), vibrated);
});

test('a still screen changes nothing in the page for 10 s', async () => {
  await sleep(1500);
  const mutations = await page.evaluate(() => new Promise((resolve) => {
    let count = 0;
    const seen = new MutationObserver((records) => { count += records.length; });
    seen.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
    setTimeout(() => { seen.disconnect(); resolve(count); }, 10000);
  }));
  assert.equal(mutations, 0);
});

test('every control and cell a finger may need is 24 x 24 points, or spaced as one, on every shape', async () => {
  for (const [width, height] of [[412, 915], [360, 640], [915, 412], [1280, 800]]) {
    await page.setViewport({ ...h.PHONE, width, height });
    await sleep(700);
    for (const panel of [null, 'Settings']) {
      if (panel) { await a.activate(page, panel, 'button'); await sleep(400); }
      const boxes = await page.evaluate(() => [...WSMirror.shown.values()]
        .filter(({ el, node }) => ['button', 'switch', 'gridcell'].includes(node.role) && !el.closest('[inert]'))
        .map(({ el, node }) => { const r = el.getBoundingClientRect(); return { id: node.id, x: r.left, y: r.top, w: r.width, h: r.height }; }));
      assert.ok(boxes.length > 0, await page.evaluate(() => [...document.getElementById('mirror').children].map((e) => e.dataset.id + (e.inert ? ' inert' : '')).join(', ')) + ` ${width}x${height} ${panel}`);
      for (const problem of a.smallTargets(boxes)) assert.fail(`${width}x${height}${panel ? ' ' + panel : ''}: ${problem}`);
      if (panel) { await a.activate(page, 'Close', 'button'); await sleep(400); }
    }
  }
  await page.setViewport(h.PHONE);
  await sleep(600);
});

test('a pinch on the board plays instead of zooming the page', async () => {
  const t = page.touch;
  const [a1, b1] = [await t.toCss(layout.cell(4, 5)), await t.toCss(layout.cell(6, 5))];
  const [a2, b2] = [await t.toCss(layout.cell(2, 5)), await t.toCss(layout.cell(8, 5))];
  await t.send('touchStart', [a1, b1]);
  for (let k = 1; k <= 8; k++) {
    const f = k / 8, mix = (p, q) => [p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f];
    await t.send('touchMove', [mix(a1, a2), mix(b1, b2)]);
    await sleep(20);
  }
  await t.send('touchEnd', []);
  await sleep(400);
  assert.equal(await page.evaluate(() => (window.visualViewport ? visualViewport.scale : 1)), 1);
  // And the board still plays: the next word dragged is found.
  const heard = await page.evaluate(() => WSMirror.said.length);
  const { rows, words } = await a.board(page);
  const next = words.find((w) => !w.found);
  const [from, to] = a.solve(rows, next.word);
  const index = (cell) => (cell.row - 1) * 9 + (cell.column - 1);
  await t.drag([layout.cellOf(index(from)), layout.cellOf(index(to))]);
  await a.until(`${next.word} found after the pinch`, async () => (await a.said(page, heard)).some((l) => l.startsWith(`${next.word} found`)));
  // The page itself allows zoom: nothing in its viewport forbids it.
  const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
  assert.doesNotMatch(viewport, /maximum-scale|user-scalable/);
});
