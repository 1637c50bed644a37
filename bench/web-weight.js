// The byte floor checked on a page that does no more than the floor page: bench/floor/floor.html
// padded to each given weight on the wire (random text in a comment before its script, so the
// canvas is filled only once the last byte is in, as the game's board waits for its page's),
// first visits at DevTools' "Slow 4G" with the CPU slowed RATE times, in interleaved rounds,
// each in a fresh browser and profile. Prints each weight's board drawn (as bench/web times
// it) and last byte, and the drawn over the unpadded floor page's.
//   node bench/web-weight.js BYTES... (0: the floor page as it is)   (ROUNDS 5, RATE 6)
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { instrument, slowPhone } = require('./web-driving.js');

const weights = process.argv.slice(2).map(Number);
const rounds = Number(process.env.ROUNDS || 5);
const rate = Number(process.env.RATE || 6);

async function firstVisit(url) {
  const profile = h.profileDir();
  const browser = await h.launch(profile);
  try {
    const { page } = await slowPhone(browser, rate);
    await page.evaluateOnNewDocument(instrument, 'floor');
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.__bench.drawnAt > 0, { polling: 50, timeout: 120000 });
    return await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      return { drawn: window.__bench.drawnAt, lastByte: nav.responseEnd, bytes: nav.transferSize };
    });
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  if (!weights.includes(0)) weights.unshift(0);
  const floor = fs.readFileSync(path.join(__dirname, 'floor/floor.html'), 'utf8');
  const pages = [];
  try {
    for (const weight of weights) {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-weight-'));
      // The wire also carries the response's headers (about 300 bytes), left out of the padding.
      const room = weight - Buffer.byteLength(floor) - 300 - '<!---->\n'.length;
      const pad = room > 0 ? `<!--${crypto.randomBytes(room).toString('base64').slice(0, room)}-->\n` : '';
      fs.writeFileSync(path.join(dir, 'index.html'), floor.replace('<script>', `${pad}<script>`));
      pages.push({ weight, dir, server: await h.serve(dir), visits: [] });
    }
    for (let r = 0; r < rounds; r++) {
      for (let k = 0; k < pages.length; k++) {
        const p = pages[(k + r) % pages.length];
        p.visits.push(await firstVisit(p.server.url));
      }
      process.stderr.write(`round ${r + 1} of ${rounds} done\n`);
    }
  } finally {
    for (const p of pages) {
      if (p.server) p.server.stop();
      fs.rmSync(p.dir, { recursive: true, force: true });
    }
  }
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const base = median(pages[0].visits.map((v) => v.drawn));
  console.log(`floor page by weight, ${rate}x Slow 4G, medians of ${rounds} rounds`);
  for (const p of pages) {
    const drawn = median(p.visits.map((v) => v.drawn));
    console.log(`${String(p.visits[0].bytes).padStart(7)} B on the wire: drawn ${drawn.toFixed(0)} ms (${(drawn / base).toFixed(2)}x), ` +
      `last byte ${median(p.visits.map((v) => v.lastByte)).toFixed(0)} ms; drawn round by round ${p.visits.map((v) => v.drawn.toFixed(0)).join(' ')}`);
  }
})().catch((e) => { console.error(e); process.exit(1); });
