// The last level played to its win panel in one tab with real touches, with adverts accepted
// and declined: the panel stays, says the game is complete, the page never starts itself again,
// and next builds the last level again with nothing found, which a reload keeps.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

// Level 100, "Animal": each word's first and last cell, in the word list's order.
const LEVEL100 = [[63, 71], [4, 36], [32, 2], [79, 34], [72, 75], [6, 42]];  // BUTTERFLY LLAMA VOLE PLOVER BOAR TAPIR
const COMPLETE = 'Complete: 100/100 Levels. New levels will be coming soon.';
const MOVED_ON = /moved on in another tab/;

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

async function labels(page) { const out = []; for (let k = 0; k < 6; k++) out.push(await h.labelState(page, k)); return out; }
const said = (page) => page.evaluate(() => WSMirror.said.slice());
const lum = async (page, p) => (await h.luminances(page, [p]))[0];

for (const [answer, answered] of [['accept', 'accepted'], ['decline', 'declined']]) {
  test(`adverts ${answered}: the last level's win panel stays, and next plays the last level again`, async () => {
    const browser = await h.launch(h.profileDir());
    try {
      const page = await h.open(browser, `${server.url}?seed=3`);
      await sleep(300);
      await page.touch.tap(layout.controls[answer]);
      await until('the answer is stored', async () => /(accepted|declined)/.test((await h.records(page)).consent || '') || await h.records(page));
      await h.putRecord(page, 'settings', h.signed('wordsearch-settings 1\nint level 100\n'));
      await page.reload({ waitUntil: 'load' });
      await h.started(page);
      await sleep(3600);
      // Every load of the page from here on is counted: the game must never start itself again.
      let loads = 0;
      page.on('load', () => { loads++; });
      for (const [first, last] of LEVEL100) await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]);
      await until('all six found', async () => (await labels(page)).every((s) => s === 'found') || await labels(page));
      if (answer === 'accept') {
        // The demo interstitial comes first; its close button after a second.
        await until('the interstitial can be closed', async () => (await lum(page, layout.controls.advertClose)) > 200 ||
                                                                 await lum(page, layout.controls.advertClose));
        await page.touch.tap(layout.controls.advertClose);
      }
      await until('the completion said', async () => (await said(page)).includes(COMPLETE) || await said(page), 10000);
      // Long enough for a merge, a reload and a restore to have come round several times.
      await sleep(4000);
      assert.equal(loads, 0, 'the page started itself again');
      assert.ok(!(await said(page)).some((l) => MOVED_ON.test(l)), (await said(page)).join('\n'));
      assert.ok(await page.$('aria/Well done![role="dialog"]'), 'the win panel is not up');
      const next = await lum(page, layout.controls.next);
      assert.ok(next > 85 && next < 125, `no next button (luminance ${next})`);
      if (process.env.WS_SHOTS) await page.screenshot({ path: `${process.env.WS_SHOTS}/last-level-win-${answer}.png` });
      const stored = await h.storedSettings(page);
      assert.equal(h.storedLevel(stored), 100, stored);
      assert.deepEqual(h.storedFound(stored), [], stored);

      await page.touch.tap(layout.controls.next);
      await sleep(3600);
      assert.equal(await page.$('aria/Well done![role="dialog"]'), null, 'the win panel stayed up');
      assert.deepEqual(await labels(page), Array(6).fill('unfound'));
      await page.reload({ waitUntil: 'load' });
      await h.started(page);
      await sleep(3600);
      assert.deepEqual(await labels(page), Array(6).fill('unfound'));
      assert.ok(!(await said(page)).some((l) => MOVED_ON.test(l)));
      const again = await h.storedSettings(page);
      assert.equal(h.storedLevel(again), 100, again);
      assert.deepEqual(h.storedFound(again), [], again);
      assert.equal(loads, 1, 'only the test reloaded the page');
    } finally {
      await browser.close();
    }
  });
}
