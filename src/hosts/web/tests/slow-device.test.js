// The canvas's pixels on a slow device: with the CPU slowed six times the page measures its
// frames, gives the canvas (and the background's beneath it) fewer pixels than the screen
// (whole pixels, at least one a point), and touches, drawing and the accessible mirror keep
// their places; at full speed the canvas keeps every device pixel.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

const DOG = [9, 27];  // level 1's first word: its first and last cell

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => { if (server) server.stop(); });

async function canvasState(page) {
  return page.evaluate(`(() => {
    const c = document.getElementById('game'), r = c.getBoundingClientRect();
    const b = document.getElementById('backdrop'), q = b.getBoundingClientRect();
    return { w: c.width, h: c.height, css: [r.width, r.height], ratio: (${h.canvasRatio})(), cap: WS.stats.ratioCap,
             backdrop: [b.width, b.height, q.left - r.left, q.top - r.top, q.width, q.height] };
  })()`);
}

// The centre of the mirror's first board cell, in CSS pixels (null while it has none).
async function mirrorCell(page) {
  return page.evaluate(() => {
    const el = document.querySelector('#mirror [role=gridcell]');
    if (!el) return null;
    const r = el.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
}

for (const { rate, slow } of [{ rate: 6, slow: true }, { rate: 1, slow: false }]) {
  test(`CPU ${rate}x: the canvas ${slow ? 'is given fewer pixels' : 'keeps every device pixel'} and a drag finds its word`, async () => {
    const browser = await h.launch(h.profileDir());
    try {
      const page = await h.open(browser, server.url + '?seed=5', {
        beforeLoad: async (p) => { if (rate > 1) await (await p.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate }); },
      });
      // The consent dialog first: the level's intro, whose frames are measured, starts after it.
      await page.touch.tap(layout.controls.decline);
      await until('the dialog is answered', async () => /declined/.test((await h.records(page)).consent || '') || await h.records(page), 15000);
      const full = [Math.round(h.PHONE.width * h.PHONE.deviceScaleFactor), Math.round(h.PHONE.height * h.PHONE.deviceScaleFactor)];
      if (slow) {
        await until('the canvas is given fewer pixels', async () => (await canvasState(page)).w < full[0] || await canvasState(page), 20000);
      } else {
        await sleep(4000);  // the intro's frames have been measured
      }
      const s = await canvasState(page);
      // The background's canvas beneath has the same pixels in the same place.
      assert.deepEqual(s.backdrop, [s.w, s.h, 0, 0, ...s.css]);
      if (slow) {
        assert.ok(s.ratio >= 1 && s.ratio < h.PHONE.deviceScaleFactor, `ratio ${s.ratio}`);
        assert.ok(Number.isInteger(s.w) && Number.isInteger(s.h));
        // Both sides scaled alike, so the picture is not stretched.
        assert.ok(Math.abs(s.w / s.css[0] - s.h / s.css[1]) < 0.01, JSON.stringify(s));
      } else {
        assert.deepEqual([s.w, s.h, s.cap], [...full, 0]);
      }

      // The mirror's cell is where the canvas draws it, in CSS pixels.
      const drawnAt = await page.touch.toCss(layout.cellOf(0));
      await until('the mirror has the board', async () => (await mirrorCell(page)) !== null, 15000);
      const mirrored = await mirrorCell(page);
      assert.ok(Math.hypot(mirrored[0] - drawnAt[0], mirrored[1] - drawnAt[1]) < 3, `mirror ${mirrored}, canvas ${drawnAt}`);

      await sleep(slow ? 1500 : 0);  // the intro lifts the blocker
      await page.touch.drag([layout.cellOf(DOG[0]), layout.cellOf(DOG[1])]);
      await until('DOG is found', async () => (await h.labelState(page, 0)) === 'found' || await h.labelState(page, 0), 15000);
      assert.equal(await h.labelState(page, 1), 'unfound');
      assert.deepEqual(await canvasState(page), s, 'the canvas changed size again');
    } finally {
      await browser.close();
    }
  });
}
