// The page's keyboard as a screen reader's player uses it: keys sent by the browser's input
// protocol to whatever holds focus (no click of a mirror node), from the privacy dialog to
// level 2 by Tab, the arrows, Enter and Space alone; focus into each dialog and back when it
// closes; Escape inside the settings board; the hint board's buttons in the order drawn.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const a = require('./access.js');

let server, browser, page;
let presses = 0;

test.before(async () => {
  server = await h.serve();
  browser = await h.launch(h.profileDir());
  page = await h.open(browser, server.url + '?seed=5');
});
test.after(async () => { if (browser) await browser.close(); if (server) server.stop(); });

async function press(key, opts) {
  presses++;
  await page.keyboard.press(key, opts);
  await h.sleep(60);
}
// What holds focus: its mirror id, role, name and the layer it is in.
function focused() {
  return page.evaluate(() => {
    const el = document.activeElement;
    const node = el && el.closest && el.closest('[data-id]');
    if (!node) return { id: '', tag: el ? el.tagName : '' };
    const layer = [...document.getElementById('mirror').children].find((c) => c.contains(node));
    return { id: node.dataset.id, text: node.textContent, layer: layer ? layer.dataset.id : '' };
  });
}
async function focusUntil(what, check, ms = 6000) {
  await a.until(what, async () => check(await focused()), ms);
}
async function tabTo(id, limit = 12) {
  for (let k = 0; k < limit && (await focused()).id !== id; k++) await press('Tab');
  assert.equal((await focused()).id, id, `Tab reaches ${id}`);
}
// From the focused cell to cell (row, column), 1-based, by the arrows.
async function arrowTo(row, column) {
  const at = Number((await focused()).id.slice(5));
  let r = Math.floor(at / 9) + 1, c = (at % 9) + 1;
  for (; c < column; c++) await press('ArrowRight');
  for (; c > column; c--) await press('ArrowLeft');
  for (; r < row; r++) await press('ArrowDown');
  for (; r > row; r--) await press('ArrowUp');
  assert.equal((await focused()).id, `cell-${(row - 1) * 9 + column - 1}`);
}

test('level 1 from the privacy dialog to level 2 by Tab, the arrows, Enter and Space alone', async () => {
  await page.waitForSelector('aria/Your privacy[role="dialog"]', { timeout: 10000 });
  await focusUntil('focus in the privacy dialog', (f) => f.layer === 'consent');
  await tabTo('consent-accept');
  await press('Enter');
  await a.until('the level said', async () => (await a.said(page, 0)).includes('Animal, level 1 of 100, 6 words'));
  await focusUntil('focus on the board\'s heading', (f) => f.id === 'title');
  const heard = await page.evaluate(() => WSMirror.said.length);
  await tabTo('cell-0');
  const { words } = await a.board(page);
  for (const [k, w] of words.entries()) {
    const [first, last] = a.solve((await a.board(page)).rows, w.word);
    await arrowTo(first.row, first.column);
    const mark = await page.evaluate(() => WSMirror.said.length);
    await press(k % 2 ? ' ' : 'Enter');
    await a.until(`${w.word}'s start said`, async () => (await a.said(page, mark)).includes(`${first.letter}, start`));
    await arrowTo(last.row, last.column);
    await press(k % 2 ? 'Enter' : ' ');
    await a.until(`${w.word} found`, async () => (await a.said(page, heard)).includes(`${w.word} found, ${k + 1} of 6`));
  }
  await focusUntil('focus in the advert', (f) => f.layer === 'advert');
  await page.waitForSelector('aria/Close[role="button"]', { timeout: 5000 });
  await tabTo('advert-close');
  await press('Enter');
  await focusUntil('focus on Next', (f) => f.id === 'next');
  await a.until('the completion said', async () =>
    (await a.said(page, heard)).includes('Complete: 1/100 Levels. 99 levels left to complete the game.'));
  await press('Enter');
  await a.until('level 2 said', async () => (await a.said(page, heard)).some((l) => /, level 2 of 100, 6 words$/.test(l)));
  await focusUntil('focus on the board\'s heading again', (f) => f.id === 'title');
  const lines = await a.said(page, heard);
  assert.equal(lines.filter((l) => l.startsWith('Complete:')).length, 1, 'the completion said once');
  console.log(`# level 1 by keys alone: ${presses} key presses`);
});

test('each dialog takes focus as it opens and gives it back as it closes; Escape closes from inside', async () => {
  for (const [opener, dialog] of [['settings', 'settingsBoard'], ['hint', 'hintBoard']]) {
    await tabTo(opener);
    await press('Enter');
    await focusUntil(`focus in ${dialog}`, (f) => f.layer === dialog);
    await press('Tab');  // a control inside, not the first
    assert.equal((await focused()).layer, dialog, 'Tab stays in the dialog');
    await press('Escape');
    await focusUntil(`focus back on ${opener}`, (f) => f.id === opener);
    assert.equal(await page.$(`[data-id="${dialog}"]`), null, `${dialog} closed`);
  }
});

test('the hint board\'s buttons are read in the order they are drawn', async () => {
  await tabTo('hint');
  await press('Enter');
  await focusUntil('focus in the hint board', (f) => f.layer === 'hintBoard');
  const buttons = await page.evaluate(() =>
    [...document.querySelectorAll('[data-id="hintBoard"] button')].map((b) => ({ id: b.dataset.id, x: b.getBoundingClientRect().x })));
  assert.equal(buttons.length, 2);
  assert.ok(buttons[0].x < buttons[1].x, `read ${buttons.map((b) => b.id)} but drawn the other way`);
  assert.equal((await focused()).id, buttons[0].id, 'the first drawn takes focus');
  await press('Escape');
  await focusUntil('focus back on Hint', (f) => f.id === 'hint');
});

// A finger's player meets no focus ring: focus that the dialogs move is for a screen reader,
// and neither the canvas nor the page marks it until a key is pressed.
test('focus moved after a touch shows no ring until a key is pressed', async () => {
  const touchBrowser = await h.launch(h.profileDir());
  try {
    const p = await h.open(touchBrowser, server.url + '?seed=5');
    await p.waitForSelector('aria/Your privacy[role="dialog"]', { timeout: 10000 });
    // Every ring the page asks the canvas for, counted from here on.
    await p.evaluate(() => {
      window.ringsAsked = [];
      const ask = WS.focused;
      WS.focused = (id) => { window.ringsAsked.push(id); return ask(id); };
    });
    await p.touch.tap(h.layout.controls.accept);
    await a.until('focus on the board\'s heading', () =>
      p.evaluate(() => document.activeElement && document.activeElement.dataset.id === 'title'));
    const outline = () => p.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.deepEqual(await p.evaluate(() => window.ringsAsked), [], 'the canvas drew a ring after a touch');
    assert.equal(await outline(), 'none', 'the page outlined the heading after a touch');
    await p.keyboard.press('Tab');
    await h.sleep(100);
    assert.ok((await p.evaluate(() => window.ringsAsked)).length > 0, 'a key shows the ring on the canvas');
    assert.equal(await outline(), 'solid', 'a key shows the page\'s outline');
  } finally {
    await touchBrowser.close();
  }
});
