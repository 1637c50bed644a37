// The canvas's pixels on a slow device: with the CPU slowed six times and the start-up and
// frames held up (so the device is slow on any machine) the page gives the canvas (and the
// background's beneath it) fewer pixels than the screen from its first frame on (whole pixels,
// at least one a point), and touches, drawing and the accessible mirror keep their places;
// where only frames at every device pixel are slow, the pixels are lowered once and kept; at
// full speed the canvas keeps every device pixel, and gets them back where only the start-up
// was slow.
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

// The canvas's pixels when something is first drawn on it, in the page before its scripts.
function watchFirstDraw() {
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['fillRect', 'clearRect', 'fill', 'fillText']) {
    const f = proto[name];
    proto[name] = function (...args) {
      if (!window.firstDrawn && this.canvas.id === 'game') window.firstDrawn = [this.canvas.width, this.canvas.height];
      return f.apply(this, args);
    };
  }
}

// A start-up that takes 60 ms longer than it does, on a device that is not slow: the game's
// start call is held up by a busy wait (the module's factory, from its glue, wrapped as the
// glue defines it).
function slowStartUp() { holdCalls({ _ws_start: () => 60 }); }

// A slow device on any machine (a slowed CPU alone is slow on one machine and quick enough on
// another): the start-up held up as above, and every frame by 50 ms, over the two display
// frames within which the page takes its first guess back.
function slowDevice() { holdCalls({ _ws_start: () => 60, _ws_frame: () => 50 }); }

// Frames whose cost goes with the canvas's pixels, 110 ms at every device pixel: over the 100 ms
// between frames at which the page lowers the pixels, and well under it once they are lowered.
function slowFullFrames() {
  holdCalls({ _ws_frame: () => {
    const c = document.getElementById('game'), full = innerWidth * innerHeight * devicePixelRatio ** 2;
    return 110 * (c.width * c.height) / full;
  } });
}

// Each of the module's calls named in `ms` held up by a busy wait of as many milliseconds as its
// function gives (the module's factory, from its glue, wrapped as the glue defines it).
function holdCalls(ms) {
  let factory;
  Object.defineProperty(window, 'createWordSearch', {
    configurable: true,
    get() { return factory; },
    set(make) {
      factory = (...options) => make(...options).then((module) => {
        for (const [name, hold] of Object.entries(ms)) {
          // The glue's export replaces itself with the module's own function at its first
          // call: that replacement is taken as what the hold calls, so the hold stays.
          let call = module[name];
          const held = (...a) => {
            for (const until = performance.now() + hold(); performance.now() < until;) { /* busy */ }
            return call(...a);
          };
          Object.defineProperty(module, name, { configurable: true, get: () => held, set: (f) => { call = f; } });
        }
        return module;
      });
    },
  });
}

const CASES = [
  { name: 'CPU 6x, a slow start-up and slow frames: the canvas has fewer pixels from the first frame on, and a drag finds its word',
    rate: 6, slowDevice: true, firstFew: true, endFew: true },
  { name: 'CPU 1x: the canvas keeps every device pixel, and a drag finds its word', rate: 1, endFew: false },
  { name: 'CPU 1x with frames slow at every device pixel: the first frame is full, then the pixels are lowered once and kept', rate: 1,
    slowFull: true, firstFew: false, endFew: true },
  { name: 'CPU 1x after a start-up that looked slow: the first frame has fewer pixels, then every device pixel comes back', rate: 1,
    slowStart: true, firstFew: true, endFew: false },
];

for (const { name, rate, slowStart, slowDevice: slow, slowFull, firstFew, endFew } of CASES) {
  test(name, async () => {
    const browser = await h.launch(h.profileDir());
    try {
      const page = await h.open(browser, server.url + '?seed=5', {
        beforeLoad: async (p) => {
          if (rate > 1) await (await p.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
          await p.evaluateOnNewDocument(watchFirstDraw);
          if (slowStart || slow || slowFull) await p.evaluateOnNewDocument(holdCalls.toString());
          if (slowStart) await p.evaluateOnNewDocument(slowStartUp);
          if (slow) await p.evaluateOnNewDocument(slowDevice);
          if (slowFull) await p.evaluateOnNewDocument(slowFullFrames);
        },
      });
      const full = [Math.round(h.PHONE.width * h.PHONE.deviceScaleFactor), Math.round(h.PHONE.height * h.PHONE.deviceScaleFactor)];
      const [first, startMs] = await page.evaluate(() => [window.firstDrawn, WS.stats.startMs]);
      if (firstFew !== undefined) {
        assert.equal(first[0] < full[0], firstFew, `first drawn at ${first}, full ${full}, start-up ${startMs} ms`);
      }
      // The consent dialog first: the level's intro, whose frames are measured, starts after it.
      await page.touch.tap(layout.controls.decline);
      await until('the dialog is answered', async () => /declined/.test((await h.records(page)).consent || '') || await h.records(page), 15000);
      if (endFew) {
        await until('the canvas has fewer pixels', async () => (await canvasState(page)).w < full[0] || await canvasState(page), 20000);
      } else if (firstFew) {
        await until('every device pixel is back', async () => (await canvasState(page)).w === full[0] || await canvasState(page), 20000);
        await sleep(2000);  // the intro's frames at full size have been measured
      } else {
        await sleep(4000);  // the intro's frames have been measured
      }
      const s = await canvasState(page);
      // The background's canvas beneath has the same pixels in the same place.
      assert.deepEqual(s.backdrop, [s.w, s.h, 0, 0, ...s.css]);
      if (endFew) {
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

      await sleep(endFew ? 1500 : 0);  // the intro lifts the blocker
      await page.touch.drag([layout.cellOf(DOG[0]), layout.cellOf(DOG[1])]);
      await until('DOG is found', async () => (await h.labelState(page, 0)) === 'found' || await h.labelState(page, 0), 15000);
      assert.equal(await h.labelState(page, 1), 'unfound');
      assert.deepEqual(await canvasState(page), s, 'the canvas changed size again');
    } finally {
      await browser.close();
    }
  });
}

test('a visit after one that lowered the pixels starts at them, however quick its start-up; fast frames give them back for good', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const full = Math.round(h.PHONE.width * h.PHONE.deviceScaleFactor);
    let cdp, slowness;
    const page = await h.open(browser, server.url + '?seed=5', {
      beforeLoad: async (p) => {
        cdp = await p.createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
        await p.evaluateOnNewDocument(watchFirstDraw);
        slowness = [await p.evaluateOnNewDocument(holdCalls.toString()), await p.evaluateOnNewDocument(slowDevice)];
      },
    });
    await page.touch.tap(layout.controls.decline);
    await until('the canvas has fewer pixels', async () => (await canvasState(page)).w < full || await canvasState(page), 20000);
    await h.still(page);  // the intro's frames have been measured
    // The device is fast now, and so is the start-up: only what the last visit measured says
    // otherwise.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    for (const { identifier } of slowness) await page.removeScriptToEvaluateOnNewDocument(identifier);
    const visit = async () => {
      await page.reload({ waitUntil: 'load' });
      await h.started(page);
      return page.evaluate(() => [window.firstDrawn[0], WS.stats.startMs]);
    };
    const [again, startMs] = await visit();
    assert.ok(again < full, `drawn first at ${again} pixels wide after a start-up of ${startMs} ms`);
    await until('every device pixel is back', async () => (await canvasState(page)).w === full || await canvasState(page), 20000);
    const [third] = await visit();
    assert.equal(third, full, 'the fast frames of the visit before were forgotten');
  } finally {
    await browser.close();
  }
});
