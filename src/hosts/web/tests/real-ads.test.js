// The real-adverts build (WORDSEARCH_WEB_ADS=gpt) over a stand-in of the ad server's script
// (real-ads/gpt.js) and the IAB's own CmpApi serving __tcfapi, all on loopback: the consent
// gate, every format's floors, the win's interstitial, the rewarded hint, the banner boxes in
// both arrangements, and an ad blocker. Each visit is a fresh browser profile.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { TCModel, TCString, GVL } = require('@iabtechlabtcf/core');
const h = require('./harness.js');
const { layout, sleep, until } = h;

const SITE = process.env.WORDSEARCH_GPT_SITE || path.resolve(__dirname, '../../../../build-web-gpt/site');
const UNITS = require('./real-ads/units.json');
const FLOORS = ['high', 'medium', 'all'];
// Level 1's words, first and last cell.
const LEVEL1 = [[9, 27], [40, 42], [71, 17], [42, 78], [65, 85], [22, 49]];

// The site with the stand-ins beside it: the ad server's, the consent platform's, and the
// IAB's modules (their one bare import pointed at the core's copy).
function standInSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-real-ads-'));
  fs.cpSync(SITE, dir, { recursive: true });
  const stand = path.join(dir, 'stand-in');
  fs.mkdirSync(stand);
  for (const f of ['gpt.js', 'cmp.js']) fs.copyFileSync(path.join(__dirname, 'real-ads', f), path.join(stand, f));
  const lib = (name) => path.join(__dirname, 'node_modules/@iabtechlabtcf', name, 'lib/mjs');
  fs.cpSync(lib('core'), path.join(stand, 'tcf/core'), { recursive: true });
  fs.cpSync(lib('cmpapi'), path.join(stand, 'tcf/cmpapi'), {
    recursive: true, filter: (src) => !src.endsWith('.d.ts'),
  });
  const walk = (d) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) walk(p);
      else if (p.endsWith('.js')) fs.writeFileSync(p, fs.readFileSync(p, 'utf8').replaceAll("'@iabtechlabtcf/core'", "'/stand-in/tcf/core/index.js'"));
    }
  };
  walk(path.join(stand, 'tcf/cmpapi'));
  return dir;
}

// A player's choice as a real TC string over a small vendor list of the test's own.
function tcString() {
  const m = new TCModel(new GVL(require('./real-ads/vendor-list.json')));
  Object.assign(m, { cmpId: 2, cmpVersion: 1, consentScreen: 1, publisherCountryCode: 'DE', isServiceSpecific: true });
  m.purposeConsents.set([1, 3, 4]);
  m.purposeLegitimateInterests.set(2);
  m.vendorConsents.set(755);
  return TCString.encode(m);
}

let server, browser, dir;
const TC = tcString();

test.before(async () => {
  dir = standInSite();
  server = await h.serve(dir);
  browser = await h.launch(h.profileDir());
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

// A first visit in a profile of its own, with the stand-ins' plans set before the page's scripts
// run; `blocked`: addresses an ad blocker refuses.
async function visit({ ads = {}, cmp = {}, blocked = [], viewport } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await h.open(browser, server.url + '?seed=5', {
    page,
    beforeLoad: async (p) => {
      if (viewport) await p.setViewport(viewport);
      await p.evaluateOnNewDocument((a, c) => { window.STAND_IN = a; window.STAND_IN_CMP = c; },
                                    ads, Object.assign({ tcString: TC }, cmp));
      if (blocked.length) {
        // An ad blocker refuses at the network, the service worker's requests too: here the page
        // is kept from its worker, so the interception sees every request.
        await p.setBypassServiceWorker(true);
        await p.setRequestInterception(true);
        p.on('request', (r) => (blocked.some((b) => r.url().includes(b)) ? r.abort('blockedbyclient') : r.continue()));
      }
    },
  });
  if (viewport) await page.setViewport(viewport);
  page.errors = errors;
  page.close = async () => context.close();
  return page;
}
const asked = (page) => page.evaluate(() => (window.googletag && googletag.standIn ? googletag.standIn.log : []));
const defined = async (page) => (await asked(page)).filter(([what]) => what === 'define').map(([, p]) => p);
const said = (page) => page.evaluate(() => WSMirror.said.slice());
async function dragWord(page, [first, last]) { await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]); }
async function hintWatched(page) {
  await page.touch.tap(layout.controls.hint);
  await sleep(300);
  await page.touch.tap(layout.controls.hintYes);
}
const advertUp = (page) => page.evaluate(() => !!document.getElementById('stand-in-advert'));
// The banner divs the adapter placed, by the path they hold: box in page points, and shown.
const slotDivs = (page) => page.evaluate(() => [...document.querySelectorAll('.ws-ad')].map((d) => {
  const r = d.getBoundingClientRect();
  return { path: d.dataset.path, shown: getComputedStyle(d).display !== 'none', box: [r.x, r.y, r.width, r.height],
           filled: !!d.querySelector('.stand-in-banner') };
}));

test('consent comes first: no advert is asked for before the platform answers, then the four from their High floors', { concurrency: true }, async (t) => {
  // Each visit of the consent platform, and what the game may then ask for.
  const cases = [
    { name: 'first visit: its form shown, answered', cmp: { visit: 'first', answerMs: 800 }, form: true, ads: true },
    { name: 'later visit: the stored choice', cmp: { visit: 'later' }, form: false, ads: true },
    { name: 'not applicable here', cmp: { visit: 'not-applicable' }, form: false, ads: true },
    { name: 'no platform (its script fails)', cmp: {}, blocked: ['/stand-in/cmp.js'], form: false, ads: false },
  ];
  // The visits are independent: they run side by side.
  await Promise.all(cases.map((c) => t.test(c.name, async () => {
      const page = await visit({ cmp: c.cmp, blocked: c.blocked || [] });
      try {
        if (c.form) {
          await until('the form is shown', async () => page.evaluate(() => !!window.standInCmp && window.standInCmp.shown === 1));
          assert.deepEqual(await defined(page), [], 'an advert was asked for while the form was up');
        }
        if (c.ads) {
          await until('the start-up asks for the four', async () => (await defined(page)).length >= 4 || await defined(page));
          assert.deepEqual((await defined(page)).slice(0, 4),
                           [UNITS.rewarded.high, UNITS.banner.high, UNITS.rect.high, UNITS.interstitial.high]);
          const log = await asked(page);
          assert.equal(log.find(([what]) => what === 'privacy')[1], '{"underAgeOfConsent":false}');
          if (c.form) {
            const answeredAt = await page.evaluate(() => window.standInCmp.answeredAt);
            assert.ok(answeredAt > 0 && log.find(([what]) => what === 'define')[2] > answeredAt, 'an advert was asked for before the answer');
          }
        } else {
          await sleep(2000);
          assert.deepEqual(await defined(page), []);
          assert.ok(page.consoleLines.some((l) => /consent platform/.test(l)), 'the consent error was not logged');
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
      }
  })));
});

test('the privacy options show the platform\'s message again where it has a call for it, else say it has none', { concurrency: true }, async (t) => {
  const privacy = ['panels', 60 + 300, 280 + 462];
  const cases = [{ name: 'the ad server\'s privacy messaging', reshow: true }, { name: 'a platform without one', reshow: false }];
  await Promise.all(cases.map((c) => t.test(c.name, async () => {
      const page = await visit({ cmp: { visit: 'later', reshow: c.reshow, answerMs: 300 } });
      try {
        await until('the start-up asks for the rewarded video', async () => (await defined(page)).includes(UNITS.rewarded.high));
        await sleep(3500);
        await page.touch.tap(layout.controls.settings);
        await sleep(400);
        await page.touch.tap(privacy);
        const again = async () => (await defined(page)).filter((p) => p === UNITS.rewarded.high).length;
        if (c.reshow) {
          await until('the message is shown again', async () => page.evaluate(() => window.standInCmp.shown === 1));
          // Answered: the start-up runs again, every format from its High floor.
          await until('the start-up runs again', async () => (await again()) === 2 || await again());
        } else {
          await until('the player is told', async () => page.evaluate(() => /no way to change them/.test(document.getElementById('notice').textContent)));
          // The stored choice stands, so the flow goes on at once to the start-up again.
          await until('the start-up runs again', async () => (await again()) === 2 || await again());
          assert.equal(await page.evaluate(() => window.standInCmp.shown), 0);
        }
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
      }
  })));
});

test('each format falls through its floors: no fill, a null slot, a slow answer and the interstitial\'s silent cap', async () => {
  const u = UNITS;
  const page = await visit({
    cmp: { visit: 'later' },
    ads: {
      outcomes: { [u.interstitial.high]: 'silent', [u.banner.high]: 'empty', [u.banner.medium]: 'empty', [u.rect.high]: 'empty',
                  [u.rect.medium]: 'empty', [u.rewarded.medium]: 'empty' },
      nullSlot: [u.interstitial.medium, u.rewarded.high],
      delayMs: { [u.banner.medium]: 1500 },
    },
  });
  try {
    const chains = { interstitial: FLOORS, banner: FLOORS, rect: FLOORS, rewarded: FLOORS };
    const want = Object.entries(chains).flatMap(([f, floors]) => floors.map((fl) => UNITS[f][fl]));
    // The silent interstitial is given up after its time limit (15 s).
    await until('every chain reaches its last floor', async () => (await defined(page)).length >= want.length || await defined(page), 20000);
    const got = await defined(page);
    for (const [format, floors] of Object.entries(chains)) {
      assert.deepEqual(got.filter((p) => Object.values(UNITS[format]).includes(p)), floors.map((fl) => UNITS[format][fl]), format);
    }
    // After the slow no-fill, the last floor's banner filled.
    await until('the last banner fills', async () => (await slotDivs(page)).some((d) => d.path === u.banner.all && d.filled));
    const destroyed = (await asked(page)).filter(([w]) => w === 'destroy').map(([, p]) => p);
    for (const p of [u.banner.high, u.banner.medium, u.rect.high, u.rect.medium, u.interstitial.high]) assert.ok(destroyed.includes(p), p + ' kept');
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

test('the banner sits on the layout\'s banner box, upright and in the wide arrangement', async () => {
  const page = await visit({ cmp: { visit: 'later' } });
  try {
    const bannerBox = async () => {
      await until('the banner fills', async () => (await slotDivs(page)).some((d) => d.path === UNITS.banner.high && d.filled));
      return (await slotDivs(page)).find((d) => d.path === UNITS.banner.high).box;
    };
    // Upright on the 412 x 915 phone: the canvas is 412 points wide, the banner its last 100 units.
    const s = 412 / 720;
    const up = await bannerBox();
    [0, 915 - 100 * s, 412, 100 * s].forEach((v, i) => assert.ok(Math.abs(up[i] - v) < 1, `upright ${up} against ${v}`));
    // Held sideways: the design's column beside the board, at the bottom edge.
    await page.setViewport({ ...h.PHONE, width: 915, height: 412 });
    await until('the page fits the wide arrangement', async () => page.evaluate(() => WS.fit.side[0] > 0));
    await sleep(300);
    const [sx, k] = await page.evaluate(() => [WS.fit.side[0], WS.camera()[0] / (document.getElementById('game').width / innerWidth)]);
    const wide = await bannerBox();
    [sx * k, 412 - 100 * k, 720 * k, 100 * k].forEach((v, i) => assert.ok(Math.abs(wide[i] - v) < 1.5, `wide ${wide} against ${v}`));
  } finally {
    await page.close();
  }
});

test('the rewarded hint: watched reveals a word, a close before the grant still does, closed early reveals none', { concurrency: true }, async (t) => {
  const cases = [
    { name: 'watched', ads: {}, revealed: true },
    { name: 'the close before the grant', ads: { closeFirst: true }, revealed: true },
    { name: 'closed before the reward', ads: { noGrant: true }, revealed: false },
  ];
  await Promise.all(cases.map((c) => t.test(c.name, async () => {
      const page = await visit({ cmp: { visit: 'later' }, ads: c.ads });
      try {
        await until('the rewarded video is ready', async () => (await defined(page)).includes(UNITS.rewarded.high));
        await sleep(3500);  // the intro's letters in
        await hintWatched(page);
        await until('the video covers the game', () => advertUp(page));
        assert.equal(await page.evaluate(() => document.getElementById('game').inert && document.getElementById('mirror').inert), true);
        await sleep(200);
        await page.click('#stand-in-close');
        await until('the video is gone', async () => !(await advertUp(page)));
        await sleep(1500);
        assert.equal(await h.labelState(page, 0), c.revealed ? 'found' : 'unfound');
        assert.equal(await page.evaluate(() => document.getElementById('game').inert), false);
        // A new video is asked for from the High floor after each close.
        assert.equal((await defined(page)).filter((p) => p === UNITS.rewarded.high).length, 2);
      } finally {
        await page.close();
      }
  })));
});

test('the interstitial comes after the win\'s pause, covers the game, and the win panel with its rectangle follows', async () => {
  const page = await visit({ cmp: { visit: 'later' } });
  try {
    await sleep(3500);
    for (const w of LEVEL1) await dragWord(page, w);
    const won = Date.now();
    await until('the interstitial shows', () => advertUp(page), 6000);
    assert.ok(Date.now() - won >= 1800, 'the interstitial did not wait for the win pause');
    assert.equal(await page.evaluate(() => document.querySelector('#stand-in-advert').dataset.path), UNITS.interstitial.high);
    // Keys do not reach the game under it.
    await page.keyboard.press('Escape');
    assert.equal(await advertUp(page), true);
    await page.click('#stand-in-close');
    await until('the win panel comes', async () => page.evaluate(() => !!document.querySelector('#mirror [data-id="next"]')));
    await until('the rectangle shows on the win panel', async () =>
      (await slotDivs(page)).some((d) => d.path === UNITS.rect.high && d.shown && d.filled) || await slotDivs(page));
    // The rectangle's box: 300 x 250 units under the card, centred.
    const rect = (await slotDivs(page)).find((d) => d.path === UNITS.rect.high).box;
    const s = 412 / 720;
    assert.ok(Math.abs(rect[2] - 300 * s) < 1 && Math.abs(rect[3] - 250 * s) < 1, `rectangle ${rect}`);
    assert.ok(Math.abs(rect[0] + rect[2] / 2 - 206) < 1, `rectangle ${rect} off centre`);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

test('behind an ad blocker the level plays through, the hint says no video, and the page shows no error', async () => {
  const page = await visit({ cmp: { visit: 'later' }, blocked: ['/stand-in/gpt.js'] });
  try {
    await sleep(3500);
    await hintWatched(page);
    await until('the hint says there is no video', async () => (await said(page)).includes('No video available right now') || await said(page));
    await sleep(2500);  // the notice goes
    for (const w of LEVEL1) await dragWord(page, w);
    await until('the win panel comes', async () => page.evaluate(() => !!document.querySelector('#mirror [data-id="next"]')), 6000);
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => document.querySelectorAll('.ws-ad .stand-in-banner').length), 0);
  } finally {
    await page.close();
  }
});
