// Where the intro's frames go beyond the script: a DevTools trace of a second visit (from the
// service worker, the consent answered) at a CPU rate, and the page's main thread summed by
// event from its first animation frame on, 3 s by default (inclusive times, so a parent
// holds its children), plus each frame's main-thread events of the kinds that made it.
//   node bench/web-trace.js SITE_DIR|floor-intro [CPU_RATE]   (TRACE_FILE=F keeps the trace for DevTools)
'use strict';
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { sleep } = h;
const { declineConsent } = require('./web-driving.js');

const floor = process.argv[2] === 'floor-intro';
const site = floor ? path.join(__dirname, 'floor') : path.resolve(process.argv[2] || h.SITE);
const rate = Number(process.argv[3] || 6);
const TOP = Number(process.env.TRACE_TOP || 30);
// From the first animation frame of the visit: the intro's motion at 6x is over in 3 s.
const WINDOW_MS = Number(process.env.TRACE_MS || 3000);
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'viz', 'gpu',
  'toplevel', 'v8.execute', 'disabled-by-default-devtools.timeline.frame'];
// The events a frame's cost is read from, in the order they run.
const FRAME_PARTS = ['FireAnimationFrame', 'UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint', 'Layerize',
  'ProxyMain::BeginMainFrame::commit', 'Commit', 'CanvasResourceProvider::FlushCanvas'];
// Run loop wrappers that hold everything and say nothing.
const WRAPPERS = /^(ThreadControllerImpl::RunTask|RunTask|ThreadPool_RunTask|SequenceManager|TaskGraphRunner|MessageLoop|Scheduler)/;

function summarise(events, from, to) {
  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const count = new Map();
  // The page's main thread: the renderer's that ran its animation frames.
  for (const e of events) {
    const k = `${e.pid}:${e.tid}`;
    if (e.ph === 'X' && e.name === 'FireAnimationFrame' && names.get(k) === 'CrRendererMain') count.set(k, (count.get(k) || 0) + 1);
  }
  const main = [...count].sort((a, b) => b[1] - a[1])[0][0];
  const inWindow = events.filter((e) => e.ph === 'X' && `${e.pid}:${e.tid}` === main && e.ts >= from && e.ts <= to && e.dur > 0);
  const total = new Map();
  for (const e of inWindow) {
    if (WRAPPERS.test(e.name)) continue;
    const t = total.get(e.name) || [0, 0];
    total.set(e.name, [t[0] + e.dur, t[1] + 1]);
  }
  const frames = inWindow.filter((e) => e.name === 'FireAnimationFrame').length;
  console.log(`main thread over ${((to - from) / 1000).toFixed(0)} ms, ${frames} animation frames: inclusive ms, count`);
  for (const [n, [d, c]] of [...total].sort((a, b) => b[1][0] - a[1][0]).slice(0, TOP)) {
    console.log(`  ${(d / 1000).toFixed(1).padStart(8)}  ${String(c).padStart(4)}  ${n}`);
  }
  // Frame by frame: from one animation frame to the next, the time in each part.
  const starts = inWindow.filter((e) => e.name === 'FireAnimationFrame').map((e) => e.ts);
  console.log('frames (ms from the first):  ' + FRAME_PARTS.join(', '));
  for (let i = 0; i < starts.length; i++) {
    const a = starts[i], b = i + 1 < starts.length ? starts[i + 1] : to;
    const part = (n) => inWindow.filter((e) => e.name === n && e.ts >= a && e.ts < b).reduce((s, e) => s + e.dur, 0) / 1000;
    console.log(`  ${((a - starts[0]) / 1000).toFixed(0).padStart(6)}  ${FRAME_PARTS.map((n) => part(n).toFixed(1)).join(', ')}`);
  }
}

(async () => {
  const server = await h.serve(site);
  const browser = await h.launch(h.profileDir());
  try {
    const url = floor ? `${server.url}floor-intro.html${process.env.FLOOR_QUERY || ''}` : `${server.url}?seed=3`;
    // Both visits at the rate, as bench/web's: the first settles the canvas's pixels the second starts at.
    const slowed = async (p) => (await p.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
    const page = floor ? (await browser.pages())[0] : await h.open(browser, url, { beforeLoad: slowed });
    const cdp = await page.createCDPSession();
    if (!floor) {
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
      await sleep(500);
      await declineConsent(page, cdp);
    }
    await page.setViewport(h.PHONE);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const chunks = [];
    await page.tracing.start({ categories: CATEGORIES });
    const t0 = Date.now();
    if (floor) await page.goto(url, { waitUntil: 'load' });
    else await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 60000, polling: 20 });
    await sleep(Math.max(0, WINDOW_MS - (Date.now() - t0)) + 1500);
    const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
    chunks.push(trace);
    if (process.env.TRACE_FILE) require('node:fs').writeFileSync(process.env.TRACE_FILE, JSON.stringify(trace));
    const events = trace.traceEvents || trace;
    // The window: from the page's first animation frame on, 1.5 s of the intro's motion.
    const fire = events.filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X').map((e) => e.ts).sort((a, b) => a - b);
    if (!fire.length) throw new Error('no animation frames in the trace');
    summarise(events, fire[0], fire[0] + WINDOW_MS * 1000);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
