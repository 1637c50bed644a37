// One player, several pages: two tabs of the game on one profile, a page the browser restores
// from its back/forward cache, and a record another writer puts under a running page. Stored
// progress only ever moves on: no level is lowered and no found word is lost, and a page
// behind the stored game comes to show where the game now is.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

// Level 1, "Animal": each word's first and last cell; level 7's first word, MILK.
const LEVEL1 = { DOG: [9, 27], CAT: [40, 42], CHICKEN: [71, 17], TIGER: [42, 78], FOX: [65, 85], DUCK: [22, 49] };
const LABEL = { DOG: 0, CAT: 1, CHICKEN: 2, TIGER: 3, FOX: 4, DUCK: 5 };
const MILK = [54, 84];

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

const { storedSettings: settings, storedFound: foundSet, storedLevel: levelOf } = h;
async function labels(page) { const out = []; for (let k = 0; k < 6; k++) out.push(await h.labelState(page, k)); return out; }
// The page in front, its game started and its letters in (a page may have started again).
async function inFront(page) {
  await page.bringToFront();
  await h.started(page);
  await sleep(3600);
}
async function drag(page, [first, last]) { await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]); }
test('two tabs of the game never undo each other: words are united and a finished level stays finished', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const a = await h.open(browser, server.url + '?seed=5');
    await sleep(300);
    await a.touch.tap(layout.controls.decline);
    await until('the answer is stored', async () => /declined/.test((await h.records(a)).consent || '') || await h.records(a));
    // The second tab opens on the same stored game: level 1, nothing found.
    const b = await h.open(browser, server.url + '?seed=6', { page: await browser.newPage() });

    // A word in each tab: the store keeps both, and each tab comes to show both.
    await inFront(a);
    await drag(a, LEVEL1.CAT);
    await until('CAT stored', async () => foundSet(await settings(a)).includes('1') || await settings(a));
    await sleep(1000);
    await inFront(b);
    await drag(b, LEVEL1.DOG);
    await until('both words stored', async () => {
      const s = await settings(b);
      return JSON.stringify(foundSet(s)) === '["0","1"]' || s;
    });
    await sleep(1000);
    await inFront(b);
    assert.equal(await h.labelState(b, LABEL.CAT), 'found', 'the second tab shows the word found in the first');
    assert.equal(await h.labelState(b, LABEL.DOG), 'found');
    await inFront(a);
    assert.equal(await h.labelState(a, LABEL.CAT), 'found');
    assert.equal(await h.labelState(a, LABEL.DOG), 'found', 'the first tab shows the word found in the second');

    // The first tab finishes the level; the second, opened on level 1, then finds a word.
    const states = await labels(a);
    for (const [word, k] of Object.entries(LABEL)) if (states[k] !== 'found') await drag(a, LEVEL1[word]);
    // The demo interstitial may come first; then the win panel and its next button.
    await until('the win panel', async () => {
      const [close, next] = await h.luminances(a, [layout.controls.advertClose, layout.controls.next]);
      if (close > 200) await a.touch.tap(layout.controls.advertClose);
      return (next > 85 && next < 125) || [close, next];
    }, 15000);
    await a.touch.tap(layout.controls.next);
    await until('level 2 stored', async () => levelOf(await settings(a)) === 2 || await settings(a));
    await sleep(1000);
    await inFront(b);
    assert.deepEqual(await labels(b), Array(6).fill('unfound'), 'the second tab still shows the finished level');
    await drag(b, LEVEL1.FOX);
    await sleep(1500);
    const after = await settings(b);
    assert.equal(levelOf(after), 2, after);
    await b.reload({ waitUntil: 'load' });
    await h.started(b);
    assert.equal(levelOf(await settings(b)), 2);
  } finally {
    await browser.close();
  }
});

// Level 1 with CAT found, then a record of level 7 stored by another writer while the page
// is away or unaware; the page then plays on (DOG, a level 1 word). The stored level stays 7,
// and the page comes to show level 7: its MILK can be found.
for (const way of ['restored from the back/forward cache', 'written under the running page']) {
  test(`a page behind the stored game never lowers it and comes to show it: ${way}`, async () => {
    const browser = await h.launch(h.profileDir());
    try {
      const page = await h.open(browser, server.url + '?seed=3', {
        beforeLoad: (p) => p.evaluateOnNewDocument(() => {
          addEventListener('pageshow', (e) => { if (e.persisted) sessionStorage.setItem('restored', '1'); });
        }),
      });
      // The offline copy's first start takes the page over, which keeps it out of the cache.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await until('the worker controls the page', async () => {
        await page.reload({ waitUntil: 'load' });
        return await page.evaluate(() => !!navigator.serviceWorker.controller);
      }, 10000);
      await h.started(page);
      await sleep(300);
      await page.touch.tap(layout.controls.decline);
      await sleep(3600);
      await drag(page, LEVEL1.CAT);
      await until('CAT stored', async () => foundSet(await settings(page)).includes('1') || await settings(page));

      const ahead = h.signed('wordsearch-settings 1\nint level 7\n');
      if (way.startsWith('restored')) {
        await page.goto('about:blank');
        const other = await browser.newPage();
        await other.goto(server.url + 'manifest.webmanifest');
        await h.putRecord(other, 'settings', ahead);
        await other.close();
        await page.bringToFront();
        await page.goBack();
        await sleep(500);
        assert.equal(await page.evaluate(() => sessionStorage.getItem('restored')), '1', 'the page was not restored from the cache');
      } else {
        await h.putRecord(page, 'settings', ahead);
      }
      await h.started(page);
      await sleep(3600);
      await drag(page, LEVEL1.DOG);
      await sleep(1500);
      assert.equal(levelOf(await settings(page)), 7, await settings(page));
      await h.started(page);
      assert.match(await page.evaluate(() => document.getElementById('notice').textContent), /moved on/);
      await sleep(3600);
      await drag(page, MILK);
      await until('MILK found on level 7', async () => (await h.labelState(page, 0)) === 'found' || await h.labelState(page, 0));
      const stored = await settings(page);
      assert.equal(levelOf(stored), 7, stored);
      assert.ok(foundSet(stored).includes('0'), stored);
    } finally {
      await browser.close();
    }
  });
}
