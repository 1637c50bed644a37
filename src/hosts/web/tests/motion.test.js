// Reduced motion, as the browser reports it: with `prefers-reduced-motion: reduce` no
// animation runs (every one jumps to its end as it starts), and the intro's blocker lifts and
// the level ends on the same timings as with motion.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const a = require('./access.js');

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => { if (server) server.stop(); });

// A returning player's start (consent answered before): the most animations seen in any
// frame of the intro, and when the board took input, in ms after the first frame.
async function intro(reduced) {
  const browser = await h.launch(h.profileDir());
  try {
    const before = async (page) => {
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: reduced ? 'reduce' : 'no-preference' }]);
      await page.evaluateOnNewDocument(() => {
        // Every frame's count of running animations, and when the screen first took input.
        window.motion = { most: 0, open: 0 };
        const watch = () => {
          if (window.WS && WS.stats.firstFrameAt > 0) {
            window.motion.most = Math.max(window.motion.most, WS.tweensBetween());
            const screen = document.querySelector('#mirror > [data-id="screen"]');
            if (!window.motion.open && screen && !screen.inert) window.motion.open = performance.now() - WS.stats.firstFrameAt;
          }
          requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
      });
    };
    let page = await h.open(browser, server.url + '?seed=5', { beforeLoad: before });
    await a.activate(page, 'Accept', 'button');
    await a.until('the answer is stored', async () => /accepted/.test((await h.records(page)).consent || ''));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => WS.stats.firstFrameAt > 0);
    await a.until('the board takes input', () => page.evaluate(() => window.motion.open > 0), 6000);
    const seen = await page.evaluate(() => window.motion);
    // The level's end: from the sixth word to the interstitial, the 2 s pause.
    const { words } = await a.board(page);
    let lastAt = 0;
    for (const w of words) {
      const [first, last] = a.solve((await a.board(page)).rows, w.word);
      await a.activate(page, first.name, 'gridcell');
      lastAt = Date.now();
      await (await page.waitForSelector(`aria/${last.name}[role="gridcell"]`)).evaluate((e) => e.click());
    }
    await page.waitForSelector('aria/Demo advert[role="dialog"]', { timeout: 6000 });
    return { ...seen, pause: Date.now() - lastAt, most: Math.max(seen.most, await page.evaluate(() => window.motion.most)) };
  } finally {
    await browser.close();
  }
}

test('under reduced motion nothing animates, and the level starts and ends on the same timings', async () => {
  const moving = await intro(false), still = await intro(true);
  assert.ok(moving.most > 0, 'with motion the intro animates (the watch sees animations)');
  assert.equal(still.most, 0, 'no element is drawn on its way between two values');
  assert.ok(Math.abs(still.open - moving.open) < 400, `the board opened at ${still.open} ms, not ${moving.open} ms`);
  for (const r of [moving, still]) assert.ok(r.pause > 1900 && r.pause < 2900, `the pause before the advert: ${r.pause} ms`);
});
