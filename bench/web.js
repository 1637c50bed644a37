// The web build's figures in Debian's chromium (headless, software canvas, phone viewport),
// as rows of bench/run's table: sizes, navigation to the first drawn frame, idle frames and
// CPU, memory, and the main-thread time of frames during real touch drags.
// Usage: node bench/web.js SITE_DIR   (puppeteer-core from src/hosts/web/tests/node_modules)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('../src/hosts/web/tests/harness.js');
const { layout, sleep } = h;

const site = process.argv[2] || h.SITE;
const loads = Number(process.env.BENCH_WEB_LOADS || 10);
const rows = [];
const row = (name, value) => rows.push([name, value]);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;

// CPU seconds of every process of the browser (all of chromium's own processes).
function browserCpu(pid) {
  const tick = 100;  // USER_HZ
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  let total = 0;
  for (const d of all) {
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(fields[1]);
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, 'utf8');
      if (Number(d) === pid || (cmd.includes('chromium') && cmd.includes(`--user-data-dir=`) && ppid !== 1)) {
        total += (Number(fields[11]) + Number(fields[12])) / tick;
      }
    } catch (e) { /* gone */ }
  }
  return total;
}

async function metrics(cdp) {
  const { metrics: m } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(m.map((x) => [x.name, x.value]));
}

(async () => {
  row('web: wordsearch.wasm (gzip)', `${kb(gz('wordsearch.wasm'))}`);
  row('web: wordsearch.wasm (raw)', `${kb(fs.statSync(path.join(site, 'wordsearch.wasm')).size)}`);
  const first = ['index.html', 'shell.js', 'wordsearch.js', 'wordsearch.wasm', 'roboto-bold.woff2'];
  row('web: first load, all files (gzip)', kb(first.reduce((n, f) => n + gz(f), 0)));

  const server = await h.serve();
  const browser = await h.launch(h.profileDir());
  try {
    // Navigation start to the first drawn frame: the page's own clock (performance.now() is
    // measured from navigation start). Cold: the browser's cache disabled and no service
    // worker; warm: served by the service worker.
    const cold = [], warm = [];
    let page = await h.open(browser, server.url + '?seed=3');
    let cdp = await page.createCDPSession();
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    for (let i = 0; i < loads; i++) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => WS.stats.firstFrameAt > 0);
      cold.push(await page.evaluate(() => WS.stats.firstFrameAt));
    }
    await cdp.send('Network.setBypassServiceWorker', { bypass: false });
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    await page.evaluate(() => navigator.serviceWorker.ready);
    for (let i = 0; i < loads + 1; i++) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => WS.stats.firstFrameAt > 0);
      const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
      if (controlled) warm.push(await page.evaluate(() => WS.stats.firstFrameAt));
    }
    row('web: navigation to first frame, cold', `${median(cold).toFixed(1)} ms (${Math.min(...cold).toFixed(0)}-${Math.max(...cold).toFixed(0)})`);
    if (warm.length) row('web: navigation to first frame, offline copy', `${median(warm).toFixed(1)} ms (${Math.min(...warm).toFixed(0)}-${Math.max(...warm).toFixed(0)})`);

    // Idle: the consent answered and the level's intro over, nothing touched for 10 s.
    await page.touch.tap(layout.controls.decline);
    await sleep(6000);
    await cdp.send('Performance.enable');
    const m0 = await metrics(cdp), f0 = await page.evaluate(() => WS.stats.frames), c0 = browserCpu(browser.process().pid);
    const t0 = Date.now();
    await sleep(10000);
    const m1 = await metrics(cdp), f1 = await page.evaluate(() => WS.stats.frames), c1 = browserCpu(browser.process().pid);
    const secs = (Date.now() - t0) / 1000;
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = (await metrics(cdp)).JSHeapUsedSize;
    row('web: idle frames (10 s)', `${f1 - f0}`);
    row('web: idle main-thread CPU', `${((m1.TaskDuration - m0.TaskDuration) / secs * 100).toFixed(3)} %`);
    row('web: idle CPU, all browser processes', `${((c1 - c0) / secs * 100).toFixed(2)} %`);
    row('web: wasm memory', `${(await page.evaluate(() => WS.memory()) / 1048576).toFixed(2)} MB`);
    row('web: JS heap used (after a collection)', `${(heap / 1048576).toFixed(2)} MB`);

    // Drag frames: six drags across the board, touch moves every 20 ms; the page's frame
    // callbacks that ran while a finger was down, the game's work and its canvas calls.
    const times = [];
    for (let i = 0; i < 6; i++) {
      const before = await page.evaluate(() => WS.stats.frames);
      await page.touch.drag([layout.cellOf(i * 9), layout.cellOf(i * 9 + 8)], 12);
      const ms = await page.evaluate((from) => {
        const out = [];
        for (let k = from; k < WS.stats.frames; k++) out.push(WS.stats.frameMs[k % WS.stats.frameMs.length]);
        return out;
      }, before);
      times.push(...ms);
    }
    row('web: drag frame p50', `${median(times).toFixed(2)} ms`);
    row('web: drag frame p95', `${pct(times, 0.95).toFixed(2)} ms`);
    row('web: drag frame max', `${Math.max(...times).toFixed(2)} ms (${times.length} frames)`);
    await cdp.send('HeapProfiler.collectGarbage');
    const m2 = await metrics(cdp);
    row('web: JS heap used after the drags', `${(m2.JSHeapUsedSize / 1048576).toFixed(2)} MB`);
  } finally {
    await browser.close();
    server.stop();
  }
  for (const [name, value] of rows) console.log(`${name.padEnd(44)} ${value}`);
})().catch((e) => { console.error(e); process.exit(1); });
