// Retakes the README's phone screenshots from real play in the web build: Debian's chromium in
// a 412 x 915 phone viewport at 2.625, real touches through the DevTools protocol.
// Usage: node docs/screenshots/take-web.js   (after ./scripts/build-web.sh; puppeteer-core
// from src/hosts/web/tests, installed by src/hosts/web/tests/run)
'use strict';
const path = require('node:path');
const h = require('../../src/hosts/web/tests/harness.js');
const { layout, sleep } = h;

const here = __dirname;
// Saved at 40 % of the device pixels: sharp in the README, small in the repository.
async function save(page, name) {
  await page.screenshot({ path: path.join(here, name), clip: { x: 0, y: 0, width: h.PHONE.width, height: h.PHONE.height, scale: 0.4 } });
}

(async () => {
  const server = await h.serve();
  const browser = await h.launch(h.profileDir());
  try {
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
  console.log('phone screenshots retaken');
})().catch((e) => { console.error(e); process.exit(1); });
