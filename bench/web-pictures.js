// Whether two builds draw the same pictures: the intro's end, a drag held over a word and the
// board after the word is found, each read back from the page (the game's canvas over the
// background's) in the browser tests' phone viewport at 1x CPU, then compared pixel by pixel.
//   node bench/web-pictures.js SITE_A SITE_B
'use strict';
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { layout, sleep } = h;

// Level 1's CAT, left to right along a row (0-based cell indices).
const FIRST = 40, LAST = 42;

// The composed picture as RGB bytes, and its width.
function composed() {
  const read = (id) => { const c = document.getElementById(id); return c.getContext('2d').getImageData(0, 0, c.width, c.height).data; };
  const top = read('game'), back = read('backdrop');
  const out = new Uint8Array(top.length / 4 * 3);
  for (let i = 0, j = 0; i < top.length; i += 4) {
    const a = top[i + 3] / 255;
    for (let k = 0; k < 3; k++) out[j++] = Math.round(top[i + k] * a + back[i + k] * (1 - a));
  }
  let s = '';
  for (let i = 0; i < out.length; i += 0x8000) s += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
  return { width: document.getElementById('game').width, rgb: btoa(s) };
}

async function pictures(site) {
  const server = await h.serve(path.resolve(site));
  const browser = await h.launch(h.profileDir());
  try {
    const page = await h.open(browser, `${server.url}?seed=5`);
    const grab = async () => { await h.still(page); const p = await page.evaluate(composed); return { width: p.width, rgb: Buffer.from(p.rgb, 'base64') }; };
    await h.started(page);
    await sleep(1500);
    await page.touch.tap(layout.controls.decline);
    await sleep(3500);  // the intro brings the letters in and lifts the blocker
    const shots = { 'intro end': await grab() };
    const t = page.touch, from = await t.toCss(layout.cellOf(FIRST)), to = await t.toCss(layout.cellOf(LAST));
    await t.send('touchStart', [from]);
    for (let k = 1; k <= 6; k++) {
      await t.send('touchMove', [[from[0] + (to[0] - from[0]) * k / 6, from[1]]]);
      await sleep(20);
    }
    shots['drag held'] = await grab();
    await t.send('touchEnd', []);
    await sleep(1500);
    shots['word found'] = await grab();
    return shots;
  } finally {
    await browser.close();
    server.stop();
  }
}

(async () => {
  const [a, b] = [await pictures(process.argv[2]), await pictures(process.argv[3])];
  for (const name of Object.keys(a)) {
    const x = a[name].rgb, y = b[name].rgb;
    if (x.length !== y.length || a[name].width !== b[name].width) { console.log(`${name}: the canvases differ in size`); continue; }
    let any = 0, over2 = 0, over8 = 0, most = 0;
    for (let p = 0; p < x.length; p += 3) {
      const d = Math.max(Math.abs(x[p] - y[p]), Math.abs(x[p + 1] - y[p + 1]), Math.abs(x[p + 2] - y[p + 2]));
      if (d > 0) any++;
      if (d > 2) over2++;
      if (d > 8) over8++;
      most = Math.max(most, d);
    }
    console.log(`${name}: ${x.length / 3} pixels; ${any} differ, ${over2} by more than 2 levels, ${over8} by more than 8; at most ${most}`);
  }
})().catch((e) => { console.error(e); process.exit(1); });
