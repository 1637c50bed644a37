// Where a first visit's main thread goes: a DevTools trace of the page's first load (fresh
// profile, DevTools' "Slow 4G", CPU slowed RATE times), printed as its tasks of TASK_MS or more
// from navigation start (what each held: script by function, style, layout, paint, commit),
// with the page's last byte and the board drawn. Repeated LOADS times, each in a new browser.
//   node bench/web-start.js SITE_DIR [RATE] [LOADS]   (TASK_MS: 20 unless set)
// SITE_DIR "floor" loads the floor page (bench/floor/floor.html) instead, to tap it the same way.
// TAP=1 taps the consent dialog's decline as bench/web's signalled visit does (the moment the
// page's instrument signals the board drawn, at points read in an unthrottled visit before the
// loads), TAP=polled as its earlier steps do (the driver polls the page, then reads the points
// from it); both print when the board was drawn and the driver saw it, each touch's time stamp
// and when the page took it, the end of the frame after it, and from the trace the end of the
// task that rendered the drawn board and the first input event of the press on each thread.
// DUMP=MS also lists every event of MS or more inside each task of DUMP_TASK ms (300) or more,
// and MORE=1 records V8's, Blink's and the compositor's own categories for that.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { sleep } = h;
const { instrument, slowPhone, tap, listenToPage, gamePoints, viewportPoints, FLOOR_POINTS } = require('./web-driving.js');

const isFloor = process.argv[2] === 'floor';
const site = isFloor ? fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-floor-')) : path.resolve(process.argv[2] || h.SITE);
if (isFloor) fs.copyFileSync(path.join(__dirname, 'floor/floor.html'), path.join(site, 'index.html'));
const rate = Number(process.argv[3] || 6);
const loads = Number(process.argv[4] || 1);
const TASK_MS = Number(process.env.TASK_MS || 20);
const CATEGORIES = [...(process.env.TAP ? ['input', 'latencyInfo', 'benchmark'] : []), ...(process.env.MORE ? ['v8', 'disabled-by-default-v8.compile', 'blink', 'cc', 'gpu', 'disabled-by-default-devtools.timeline.frame'] : []), 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink.user_timing', 'loading'];

// What a task's time went on: its direct and nested events by kind (script by the function
// the page called), each counted once at its outermost level.
function describe(task, events) {
  const inside = events.filter((e) => e.ts >= task.ts && e.ts + (e.dur || 0) <= task.ts + task.dur && e !== task && e.dur > 0);
  const kinds = new Map();
  const add = (k, d) => kinds.set(k, (kinds.get(k) || 0) + d);
  const outer = [];
  for (const e of inside.sort((a, b) => a.ts - b.ts || b.dur - a.dur)) {
    const k = kind(e);
    if (!k) continue;
    if (outer.some((o) => e.ts >= o.ts && e.ts + e.dur <= o.ts + o.dur)) continue;
    outer.push(e);
    add(k, e.dur);
  }
  return [...kinds].sort((a, b) => b[1] - a[1]).filter(([, d]) => d >= 2000)
    .map(([k, d]) => `${k} ${(d / 1000).toFixed(0)}`).join(', ');
}
function kind(e) {
  switch (e.name) {
    case 'FunctionCall': return `script ${(e.args.data && e.args.data.functionName) || '?'}`;
    case 'EvaluateScript': return 'evaluate script';
    case 'v8.compile': case 'v8.compileModule': return 'compile';
    case 'TimerFire': case 'FireAnimationFrame': case 'FireIdleCallback': case 'EventDispatch': return null;
    case 'ParseHTML': return 'parse HTML';
    case 'UpdateLayoutTree': case 'RecalculateStyles': return 'style';
    case 'Layout': return 'layout';
    case 'PrePaint': return 'pre-paint';
    case 'Paint': return 'paint';
    case 'Layerize': case 'UpdateLayer': return 'layerize';
    case 'Commit': case 'ProxyMain::BeginMainFrame::commit': return 'commit';
    case 'CompositeLayers': return 'composite';
    case 'v8.wasm.compiledModule': case 'v8.wasm.streamFromResponseCallback': return 'wasm';
    case 'GCEvent': case 'MajorGC': case 'MinorGC': case 'V8.GC_SCAVENGER': return 'gc';
    default: return null;
  }
}

async function load(n, points) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-start-'));
  const server = await h.serve(site);
  const browser = await h.launch(profile);
  const trace = path.join(profile, 'trace.json');
  try {
    const { page, cdp } = await slowPhone(browser, rate);
    if (process.env.TAP) await page.evaluateOnNewDocument(instrument, isFloor ? 'floor' : 'game');
    let tapped = null, heard = null, stop = null;
    if (process.env.TAP && process.env.TAP !== 'polled') {
      stop = await listenToPage(cdp, { drawn: () => { if (!tapped) { heard = Date.now(); tapped = tap(cdp, points.tap); } } });
    }
    await page.tracing.start({ path: trace, categories: CATEGORIES });
    await page.goto(`${server.url}?seed=3`, { waitUntil: 'domcontentloaded', timeout: 120000 });
    if (process.env.TAP === 'polled') {
      await page.waitForFunction(() => window.__bench.drawnAt > 0, { polling: 10, timeout: 120000 });
      heard = Date.now();
      tapped = tap(cdp, isFloor ? FLOOR_POINTS.tap : (await gamePoints(page)).tap);
    }
    if (process.env.TAP) {
      await page.waitForFunction(() => window.__bench.answeredAt > 0, { polling: 20, timeout: 120000 });
      await tapped;
      if (stop) stop();
      // The driver's moment on the page's clock: the page's clock now, less the time since.
      const [now, since] = [await page.evaluate(() => performance.now()), Date.now() - heard];
      tapped = { seenAt: now - since, ...(await page.evaluate(() => ({ drawn: window.__bench.drawnAt, touches: window.__bench.touches, answered: window.__bench.answeredAt }))) };
    } else if (!isFloor) {
      await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { polling: 20, timeout: 120000 });
    }
    await sleep(3000);
    const at = await page.evaluate(() => ({
      origin: performance.timeOrigin,
      lastByte: performance.getEntriesByType('navigation')[0].responseEnd,
      ...(window.WS ? { firstFrame: WS.stats.firstFrameAt, started: WS.stats.startedAt, startMs: WS.stats.startMs, cap: WS.stats.ratioCap } : {}),
      marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
    }));
    await page.tracing.stop();
    const events = JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents;
    const main = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain' &&
      events.some((x) => x.pid === e.pid && x.tid === e.tid && x.name === 'FunctionCall'));
    const own = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X');
    const nav = events.find((e) => e.name === 'navigationStart' && e.pid === main.pid) ||
      events.find((e) => e.name === 'navigationStart');
    const t0 = nav.ts;
    console.log(`\nload ${n + 1}: last byte ${at.lastByte.toFixed(0)} ms` + (isFloor ? '' : `, scripts started ${at.started.toFixed(0)} ms, the game's start-up call ${at.startMs.toFixed(0)} ms long, ` +
      `first frame's script over ${at.firstFrame.toFixed(0)} ms, pixel cap ${at.cap || 'none'}`));
    for (const [name, t] of at.marks) console.log(`  mark ${name} ${t.toFixed(0)}`);
    if (tapped) {
      console.log(`  board drawn ${tapped.drawn.toFixed(0)}, seen by the driver ${tapped.seenAt.toFixed(0)}, ` + tapped.touches.map(([type, stamp, taken]) => `${type} stamped ${stamp.toFixed(0)} taken ${taken.toFixed(0)}`).join(', ') +
        `, answered ${tapped.answered.toFixed(0)} ms`);
      // The task that rendered the drawn board: the last main-thread task holding a commit that
      // ended before the instrument's message said so.
      const at = (ts) => (ts - t0) / 1000;
      const commits = own.filter((e) => e.name === 'Commit' || e.name === 'ProxyMain::BeginMainFrame::commit').map((e) => at(e.ts));
      const frameAt = Math.max(...commits.filter((c) => c <= tapped.drawn));
      const task = own.filter((e) => e.name === 'RunTask' && at(e.ts) <= frameAt && at(e.ts + e.dur) >= frameAt).sort((a, b) => b.dur - a.dur)[0];
      // The press's first trace events: where the browser took it in and where the page's
      // main thread dispatched it.
      const byTime = (a, b) => a.ts - b.ts;
      const elsewhere = events.filter((e) => e.name === 'InputLatency::TouchStart' && e.ts >= t0).sort(byTime)[0];
      const onMain = own.filter((e) => e.name === 'EventDispatch' && e.args.data && /^(touchstart|pointerdown)$/.test(e.args.data.type) && e.ts >= t0).sort(byTime)[0];
      console.log(`  trace: the board's frame task ended ${task ? at(task.ts + task.dur).toFixed(0) : '?'} ms; the press first seen ` +
        `${elsewhere ? `${at(elsewhere.ts).toFixed(0)} ms (${elsewhere.name}, the browser)` : 'nowhere else'}, on the main thread ` +
        `${onMain ? `${at(onMain.ts).toFixed(0)} ms (${onMain.args.data.type})` : 'not at all'}`);
    }
    let blocking = 0;
    for (const task of own.filter((e) => e.name === 'RunTask' && e.dur >= TASK_MS * 1000).sort((a, b) => a.ts - b.ts)) {
      const start = (task.ts - t0) / 1000, dur = task.dur / 1000;
      if (start < 0) continue;
      if (start > at.lastByte) blocking += Math.max(0, dur - 50);
      console.log(`  ${start.toFixed(0).padStart(6)} +${dur.toFixed(0).padStart(4)} ms  ${describe(task, own)}`);
      if (process.env.DUMP && dur > Number(process.env.DUMP_TASK || 300)) for (const e of own.filter((e) => e.ts >= task.ts && e.ts < task.ts + task.dur && e.dur > Number(process.env.DUMP) * 1000)) console.log(`      ${((e.ts - t0) / 1000).toFixed(0)} +${(e.dur / 1000).toFixed(0)} ${e.name} ${JSON.stringify(e.args).slice(0, 150)}`);
    }
    console.log(`  over 50 ms after the last byte, summed: ${blocking.toFixed(0)} ms`);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const points = !process.env.TAP || process.env.TAP === 'polled' ? null : isFloor ? FLOOR_POINTS : await viewportPoints(site);
  for (let n = 0; n < loads; n++) await load(n, points);
  if (isFloor) fs.rmSync(site, { recursive: true, force: true });
})().catch((e) => { console.error(e); process.exit(1); });
