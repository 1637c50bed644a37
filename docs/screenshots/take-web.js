// Retakes the README's phone screenshots from real play in the web build: Debian's chromium in
// a 412 x 915 phone viewport at 2.625, real touches through the DevTools protocol; with
// `landscape`, only the shots of a phone (915 x 412) and a tablet (1180 x 820) held sideways.
// Usage: node docs/screenshots/take-web.js [landscape]   (after ./scripts/build-web.sh;
// puppeteer-core from src/hosts/web/tests, installed by src/hosts/web/tests/run)
'use strict';
const path = require('node:path');
const h = require('../../src/hosts/web/tests/harness.js');
const { layout, sleep } = h;

const here = __dirname;
// Saved at 40 % of the device pixels: sharp in the README, small in the repository.
async function save(page, name, view = h.PHONE) {
  await page.screenshot({ path: path.join(here, name), clip: { x: 0, y: 0, width: view.width, height: view.height, scale: 0.4 } });
}

// Held sideways: two words found and a third being dragged, on a phone and on a tablet.
async function landscape(browser, url) {
  const page = await h.open(browser, url);
  await sleep(400);
  await page.touch.tap(layout.controls.accept);
  await sleep(3500);
  const shapes = [[{ ...h.PHONE, width: 915, height: 412 }, 'phone-landscape.png'],
                  [{ ...h.PHONE, width: 1180, height: 820, deviceScaleFactor: 2 }, 'tablet-landscape.png']];
  for (const [view, name] of shapes) {
    await page.setViewport(view);
    await sleep(800);
    const found = await h.labelState(page, 1);
    if (found !== 'found') {
      await page.touch.drag([layout.cellOf(40), layout.cellOf(42)]);
      await page.touch.drag([layout.cellOf(27), layout.cellOf(9)]);
    }
    const t = page.touch, a = await t.toCss(layout.cellOf(71)), b = await t.toCss(layout.cellOf(44));
    await t.send('touchStart', [a]);
    for (let k = 1; k <= 8; k++) { await t.send('touchMove', [[a[0] + (b[0] - a[0]) * k / 8, a[1] + (b[1] - a[1]) * k / 8]]); await sleep(20); }
    await sleep(500);
    await save(page, name, view);
    await t.send('touchEnd', []);
    await sleep(500);
  }
}

(async () => {
  const server = await h.serve();
  const browser = await h.launch(h.profileDir());
  try {
    if (process.argv[2] === 'landscape') {
      await landscape(browser, server.url + '?seed=7');
      return;
    }
    const page = await h.open(browser, server.url + '?seed=7');
    await sleep(400);
    await save(page, 'phone-consent.png');
    await page.touch.tap(layout.controls.accept);
    await sleep(3500);
    // Two words found, a third being dragged.
    await page.touch.drag([layout.cellOf(40), layout.cellOf(42)]);
    await page.touch.drag([layout.cellOf(27), layout.cellOf(9)]);
    const t = page.touch, a = await t.toCss(layout.cellOf(71)), b = await t.toCss(layout.cellOf(44));
    await t.send('touchStart', [a]);
    for (let k = 1; k <= 8; k++) { await t.send('touchMove', [[a[0] + (b[0] - a[0]) * k / 8, a[1] + (b[1] - a[1]) * k / 8]]); await sleep(20); }
    await sleep(500);
    await save(page, 'phone-main.png');
    await t.send('touchEnd', []);
    await sleep(300);
    await page.touch.tap(layout.controls.settings);
    await sleep(600);
    await save(page, 'phone-settings.png');
    await page.touch.tap(layout.controls.closeSettings);
    await sleep(500);
    for (const [first, last] of [[71, 17], [42, 78], [65, 85], [22, 49]]) await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]);
    // The demo interstitial first; its close button after a second.
    for (let i = 0; i < 100 && (await h.luminances(page, [layout.controls.advertClose]))[0] < 200; i++) await sleep(100);
    await page.touch.tap(layout.controls.advertClose);
    await sleep(3000);
    await save(page, 'phone-win.png');
  } finally {
    await browser.close();
    server.stop();
  }
  console.log('screenshots retaken');
})().catch((e) => { console.error(e); process.exit(1); });
