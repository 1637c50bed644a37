// The web build's figures in Debian's chromium (headless, software canvas, a phone's viewport),
// measured in interleaved rounds beside the floor page (bench/floor/floor.html) and, with
// BENCH_WEB_BASELINE=SITE_DIR (several separated by ":"), older builds of the site: every round starts a fresh browser
// with a fresh profile for each page and CPU rate, the pages taking turns in a rotating order.
//
//   node bench/web.js SITE_DIR   (puppeteer-core from src/hosts/web/tests/node_modules)
//
// First visit (CPU 1x, 4x and 6x, DevTools' "Slow 4G" network): "board drawn" is when the main
// thread has finished the rendering update of the first frame that holds the board (a message
// posted from that frame's animation callback, after its style, layout and paint); "first touch
// answered" the same for the frame after a tap sent as soon as the board was drawn; "last byte"
// when the last of the files the board waited for had arrived (Resource Timing's responseEnd).
// Two ways to tap: "polled and read" as in earlier rounds (the driver polls the page until the
// board is drawn and reads the layout's points from it, tasks that wait behind the page's own
// frames), and "signalled" in a first visit of its own, with a fresh browser and profile (the
// instrument calls a DevTools binding the moment the board is drawn, and the driver taps at
// once at points read in a visit before the rounds: nothing of the driver's runs on the page's
// main thread before the touch is answered). Each way's press is reported as its time stamp
// after the board was drawn and the page's handler after the stamp. From the signalled visits,
// the byte floor: what the page could weigh for its board to be drawn within 1.5x the floor
// page's if it took no longer after its last byte than the floor page takes after its first,
// round by round from the page's own first byte and rate and the floor's time.
// Bytes on the wire are the page's own requests (DevTools' encoded lengths: headers and bodies
// as sent).
// Drag (6x): DevTools TaskDuration over a continuous drag, per 16.7 ms display frame, and
// each touch move's time to the end of the next frame's rendering update; then the same drag
// under a trace, each move's time to the end of the main-thread task of its frame read from
// the trace, with nothing of the benchmark's queued per move. Intro (second
// visit): the page's display frames as its own animation callbacks see them, and in which of
// them the game ran a frame; a game frame more than half a display frame after its display
// slot (a gap between two game frames over 25 ms) is late. The intro rows' floor is
// bench/floor/floor-intro.html, counted the same way: a full-screen canvas in device pixels
// filled and drawn with 90 growing letters every display frame for 1.5 s.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { sleep } = h;
const { instrument, slowPhone, tap, listenToPage, gamePoints, viewportPoints, FLOOR_POINTS, dragBackAndForth } = require('./web-driving.js');

const site = path.resolve(process.argv[2] || h.SITE);
// Several older sites may be given, separated by ':'; each gets a column named by its folder.
const baselines = (process.env.BENCH_WEB_BASELINE || '').split(path.delimiter).filter(Boolean).map((d) => path.resolve(d));
const rounds = Number(process.env.BENCH_WEB_ROUNDS || 5);
const dragSeconds = Number(process.env.BENCH_WEB_DRAG_S || 5);
const RATES = (process.env.BENCH_WEB_RATES || '1,4,6').split(',').map(Number);

// CPU seconds of the browser's own processes: the one puppeteer started and its descendants.
function treeCpu(root) {
  const parent = new Map(), cpu = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(d), Number(f[1]));
      cpu.set(Number(d), (Number(f[11]) + Number(f[12])) / 100);
    } catch (e) { /* gone */ }
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parent.get(p)) if (p === root) { total += seconds; break; }
  }
  return total;
}

// The trace's categories for the main thread's tasks and the frames in them.
const TRACE_CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing'];

// Each traced move's time stamp to the end of the main-thread task that ran the first
// rendering update after its handler (an animation frame's callbacks or a commit).
function tracedLatencies(events, moves, sync) {
  const mark = events.find((e) => e.name === 'bench-sync');
  const mains = events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  const main = mains.find((t) => t.pid === mark.pid) || mains[0];
  const own = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X');
  const toPage = (ts) => (ts - mark.ts) / 1000 + sync;
  const frames = own.filter((e) => e.name === 'FireAnimationFrame' || e.name === 'Commit').map((e) => toPage(e.ts)).sort((a, b) => a - b);
  const tasks = own.filter((e) => e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask')
    .map((e) => [toPage(e.ts), toPage(e.ts + e.dur)]).sort((a, b) => a[0] - b[0]);
  const out = [];
  for (const [stamp, handler] of moves) {
    const frame = frames.find((t) => t >= handler);
    if (frame === undefined) continue;
    // The outermost task holding that frame (a nested one ends inside it).
    let end = NaN;
    for (const [s, f] of tasks) if (s <= frame && f >= frame && !(end >= f)) end = f;
    if (end >= stamp) out.push(end - stamp);
  }
  return out;
}


// A visit's times from the page's instrument and its Resource Timing, read once the first touch
// has been answered: the board drawn, the touch answered, when the press was stamped and taken,
// the page's own last byte and the last byte of what the board waited for (the page and every file
// fetched before it was drawn; the icons and the manifest, which nothing waits for, left out)
// with those files' bytes as sent.
function visitTimes(page) {
  return page.evaluate(() => {
    const b = window.__bench, nav = performance.getEntriesByType('navigation')[0];
    const waited = [nav, ...performance.getEntriesByType('resource').filter((e) => e.startTime < b.drawnAt && !/icon-|manifest/.test(e.name))];
    const press = b.touches.find(([type]) => type === 'pointerdown') || [null, NaN, NaN];
    return { drawn: b.drawnAt, answered: b.answeredAt, pressStamped: press[1], pressTaken: press[2], pageEnd: nav.responseEnd,
             lastByte: Math.max(...waited.map((e) => e.responseEnd)), waitedBytes: waited.reduce((a, e) => a + e.transferSize, 0) };
  });
}

// A first visit driven as a finger would be, with nothing of the driver's on the page's main
// thread before the touch is answered: the tap sent the moment the instrument signals that the
// board is drawn, at `points` known before the visit (the layout's places are fixed for the
// viewport), the end heard the same way. The points are checked against the page's afterwards.
async function signalledVisit(page, cdp, url, kind, points) {
  let tapped = null, answered, timer;
  const over = new Promise((resolve, reject) => {
    answered = resolve;
    timer = setTimeout(() => reject(new Error('the first touch was not answered')), 120000);
  });
  const stop = await listenToPage(cdp, {
    drawn: () => { if (!tapped) tapped = tap(cdp, points.tap); },
    answered: () => answered(),
  });
  // The page's own timing has its response's start before the emulated latency (its end has
  // it), so the first byte comes from the protocol's timing of the page's request: its
  // headers' arrival, taken back from the request's end on that clock.
  let doc = null, docEnd = NaN;
  const onResponse = (e) => { if (!doc && e.type === 'Document') doc = e; };
  const onFinished = (e) => { if (doc && e.requestId === doc.requestId) docEnd = e.timestamp; };
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  try {
    await Promise.all([page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 }), over]);
    await tapped;
  } finally {
    clearTimeout(timer);
    stop();
    cdp.off('Network.responseReceived', onResponse);
    cdp.off('Network.loadingFinished', onFinished);
  }
  if (!doc || !(docEnd > 0)) throw new Error('the page\'s request was not seen');
  const t = await visitTimes(page);
  const timing = doc.response.timing;
  t.firstByte = t.pageEnd - (docEnd - timing.requestTime - timing.receiveHeadersEnd / 1000) * 1000;
  if (!(t.firstByte > 0)) throw new Error('the page\'s first byte was not seen');
  if (kind !== 'floor') {
    const seen = await gamePoints(page);
    // Within a few CSS pixels: a visit whose canvas got fewer pixels rounds the layout to
    // them (0.6 px seen), and the button tapped is some 170 x 35 px.
    if (Math.hypot(seen.tap[0] - points.tap[0], seen.tap[1] - points.tap[1]) > 3) {
      throw new Error(`the tap's point moved: ${points.tap} before the visit, ${seen.tap} in it`);
    }
  }
  return t;
}

// One visit: navigation to the board drawn and to the first touch answered, and its bytes.
async function visit(page, cdp, url, kind) {
  const bytes = new Map();
  const onDone = (e) => bytes.set(e.requestId, e.encodedDataLength);
  cdp.on('Network.loadingFinished', onDone);
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
  await page.waitForFunction(() => window.__bench.drawnAt > 0, { polling: 10, timeout: 120000 });
  const framesAt = () => page.evaluate(() => [performance.now(), window.WS ? WS.stats.frames : 0]);
  const [t0, f0] = await framesAt();
  const points = kind === 'floor' ? FLOOR_POINTS : await gamePoints(page);
  await tap(cdp, points.tap);
  await page.waitForFunction(() => window.__bench.answeredAt > 0, { polling: 10, timeout: 60000 });
  const t = await visitTimes(page);
  // The game's frames in the 1.5 s after the board is drawn: its intro brings the letters in then.
  await sleep(Math.max(0, t0 + 1500 - (await framesAt())[0]));
  const [t1, f1] = await framesAt();
  t.fps = (f1 - f0) / ((t1 - t0) / 1000);
  cdp.off('Network.loadingFinished', onDone);
  return { ...t, bytes: [...bytes.values()].reduce((a, b) => a + b, 0), points };
}

// The intro's frames from the display frames the page saw: from the game's first frame to the
// last before 750 ms without one (the intro's motion is over then; the wait after the first
// frame, which holds the start-up, does not end it). Not a whole second: the game wakes for
// one more frame about a second after the motion, which a 1 s limit sometimes let in as a
// part of the intro and so halved its frame rate.
function introFrames(ticks) {
  const at = [];
  for (let i = 1; i < ticks.length; i++) if (ticks[i][1] > ticks[i - 1][1]) at.push(ticks[i][0]);
  let n = Math.min(2, at.length);
  while (n < at.length && at[n] - at[n - 1] < 750) n++;
  const gaps = [];
  for (let i = 1; i < n; i++) gaps.push(at[i] - at[i - 1]);
  const span = n > 1 ? at[n - 1] - at[0] : NaN;
  return { shown: n, late: gaps.filter((g) => g > 25).length, longest: gaps.length ? Math.max(...gaps) : NaN, fps: (n - 1) / (span / 1000) };
}

// The intro's rows, from the display frames the page saw.
async function outIntro(page, rate, out) {
  const intro = introFrames(await page.evaluate(() => window.__bench.ticks));
  out(`intro ${rate}x shown`, intro.shown);
  out(`intro ${rate}x late`, intro.late);
  out(`intro ${rate}x longest`, intro.longest);
  out(`intro ${rate}x rate`, intro.fps);
}

// A continuous drag back and forth along the first row, one move a display frame; with
// `traced`, under a trace and with no task of the benchmark's per move.
async function drag(page, cdp, points, traced) {
  await page.evaluate((t) => { window.__bench.latencies = []; window.__bench.moves = []; window.__bench.traced = t; }, traced);
  const trace = traced ? path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-trace-')), 'trace.json') : null;
  if (traced) {
    await page.tracing.start({ path: trace, categories: TRACE_CATEGORIES });
    await page.evaluate(() => performance.mark('bench-sync'));
  }
  await cdp.send('Performance.enable');
  const metric = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await metric(), start = Date.now();
  await dragBackAndForth(cdp, points.from, points.to, dragSeconds);
  const secs = (Date.now() - start) / 1000, busy = (await metric()) - t0;
  await sleep(300);
  if (!traced) return { perFrame: busy / secs * (1000 / 60), latencies: await page.evaluate(() => window.__bench.latencies) };
  const { moves, sync } = await page.evaluate(() => ({ moves: window.__bench.moves, sync: performance.getEntriesByName('bench-sync')[0].startTime }));
  await page.tracing.stop();
  const events = JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents;
  fs.rmSync(path.dirname(trace), { recursive: true, force: true });
  return { perFrame: busy / secs * (1000 / 60), latencies: tracedLatencies(events, moves, sync), moves: moves.length };
}

// The target's page, instrumented, on a slowed phone in a fresh browser and profile: `fn` gets
// the browser, the page, its protocol session and the page's address.
async function onFreshPhone(target, rate, fn) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-bench-'));
  const browser = await h.launch(profile);
  try {
    const { page, cdp } = await slowPhone(browser, rate);
    await page.evaluateOnNewDocument(instrument, target.kind);
    return await fn(browser, page, cdp, target.server.url + (target.kind === 'game' ? '?seed=3' : ''));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A first visit with the signalled tap, in a browser and profile of its own.
function measureSignalled(target, rate, out) {
  return onFreshPhone(target, rate, async (browser, page, cdp, url) => {
    const t = await signalledVisit(page, cdp, url, target.kind, target.points);
    out(`signalled ${rate}x drawn`, t.drawn);
    out(`signalled ${rate}x answered`, t.answered);
    out(`signalled ${rate}x stamped`, t.pressStamped - t.drawn);
    out(`signalled ${rate}x taken`, t.pressTaken - t.pressStamped);
    out(`signalled ${rate}x first byte`, t.firstByte);
    out(`signalled ${rate}x last byte`, t.lastByte);
    out(`signalled ${rate}x after first byte`, t.drawn - t.firstByte);
    out(`signalled ${rate}x bytes`, t.waitedBytes);
  });
}

// Everything measured for one page in one round: a fresh browser and profile per CPU rate.
async function measure(target, rate, out) {
  if (target.kind !== 'floor-intro') await measureSignalled(target, rate, out);
  await onFreshPhone(target, rate, async (browser, page, cdp, url) => {
    if (target.kind === 'floor-intro') {
      // Its intro is its whole visit: drawn at parse time, then 1.5 s of motion.
      await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
      await page.waitForFunction(() => window.__bench.drawnAt > 0 && performance.now() > window.__bench.drawnAt + 3000,
        { polling: 100, timeout: 120000 });
      await outIntro(page, rate, out);
      return;
    }
    const cold = await visit(page, cdp, url, target.kind);
    out(`cold ${rate}x drawn`, cold.drawn);
    out(`cold ${rate}x last byte`, cold.lastByte);
    out(`cold ${rate}x answered`, cold.answered);
    out(`cold ${rate}x stamped`, cold.pressStamped - cold.drawn);
    out(`cold ${rate}x taken`, cold.pressTaken - cold.pressStamped);
    if (rate === 1) out('bytes', cold.bytes);
    if (target.kind !== 'floor') out(`intro ${rate}x fps`, cold.fps);
    if (target.kind !== 'floor') {
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 120000 });
      await sleep(500);
    }
    const again = await visit(page, cdp, url, target.kind);
    if (target.kind !== 'floor' && !(await page.evaluate(() => !!navigator.serviceWorker.controller))) throw new Error('the second visit was not from the service worker');
    out(`again ${rate}x drawn`, again.drawn);
    out(`again ${rate}x answered`, again.answered);
    if (target.kind !== 'floor') {
      await page.waitForFunction(() => performance.now() > window.__bench.drawnAt + 6000, { polling: 100, timeout: 120000 });
      await outIntro(page, rate, out);
    }
    if (rate === 6) {
      await sleep(500);  // the game's intro is over (its frames were counted above)
      const d = await drag(page, cdp, again.points, false);
      out('drag per frame', d.perFrame);
      out('move latency p50', pct(d.latencies, 0.5));
      out('move latency p95', pct(d.latencies, 0.95));
      // The same drag again, its latency from a trace.
      await sleep(500);
      const t = await drag(page, cdp, again.points, true);
      out('traced drag per frame', t.perFrame);
      out('traced moves', t.moves);
      out('traced latency p50', pct(t.latencies, 0.5));
      out('traced latency p95', pct(t.latencies, 0.95));
    }
    if (rate === 1 && target.kind !== 'floor') {
      const c0 = treeCpu(browser.process().pid), t0 = Date.now();
      await sleep(5000);
      out('idle cpu', (treeCpu(browser.process().pid) - c0) / ((Date.now() - t0) / 1000) * 100);
      await cdp.send('HeapProfiler.collectGarbage');
      await cdp.send('Performance.enable');
      const heap = (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'JSHeapUsedSize').value;
      out('js heap', heap / 1048576);
      out('wasm memory', (await page.evaluate(() => WS.memory())) / 1048576);
    }
  });
}

const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN; };
const median = (xs) => pct(xs, 0.5);
const fileSize = (dir, f) => (fs.existsSync(path.join(dir, f)) ? fs.statSync(path.join(dir, f)).size : NaN);
const gzSize = (dir, f) => require('node:zlib').gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length;

(async () => {
  const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-floor-'));
  fs.copyFileSync(path.join(__dirname, 'floor/floor.html'), path.join(floorDir, 'index.html'));
  const introDir = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-floor-intro-'));
  fs.copyFileSync(path.join(__dirname, 'floor/floor-intro.html'), path.join(introDir, 'index.html'));
  // The intro's floor is a page of its own; its figures fill the floor column of the intro rows.
  const floorFigures = {};
  const targets = [{ name: 'floor', kind: 'floor', dir: floorDir, figures: floorFigures },
    { name: 'floor intro', kind: 'floor-intro', dir: introDir, figures: floorFigures }, { name: 'now', kind: 'game', dir: site }];
  for (const dir of baselines) {
    targets.push({ name: baselines.length === 1 ? 'before' : path.relative(process.cwd(), dir), kind: 'game', dir });
  }
  for (const t of targets) { t.server = await h.serve(t.dir); t.figures = t.figures || {}; }
  try {
    for (const t of targets) t.points = t.kind === 'floor' ? FLOOR_POINTS : t.kind === 'game' ? await viewportPoints(t.dir) : null;
    for (let r = 0; r < rounds; r++) {
      for (const rate of RATES) {
        for (let k = 0; k < targets.length; k++) {
          const t = targets[(k + r) % targets.length];
          // A browser that dies mid-measure (a crashed renderer) is measured again, once; a
          // failed try's figures are dropped so every figure comes from a whole visit.
          for (let attempt = 1; ; attempt++) {
            const got = [];
            try {
              await measure(t, rate, (name, v) => got.push([name, v]));
            } catch (e) {
              if (attempt >= 2) throw e;
              process.stderr.write(`${t.name} at ${rate}x failed (${e.message.split('\n')[0]}); measured again\n`);
              continue;
            }
            for (const [name, v] of got) (t.figures[name] = t.figures[name] || []).push(v);
            break;
          }
        }
      }
      process.stderr.write(`round ${r + 1} of ${rounds} done\n`);
    }
  } finally {
    for (const t of targets) t.server.stop();
    fs.rmSync(floorDir, { recursive: true, force: true });
    fs.rmSync(introDir, { recursive: true, force: true });
  }

  // BENCH_WEB_RAW=1: every round's figure too, for a median that hides a split.
  if (process.env.BENCH_WEB_RAW === '1') for (const t of targets) console.log(t.name, JSON.stringify(t.figures));
  const floor = targets[0], shown = targets.filter((t) => t.kind === 'game').reverse();
  const ms = (v) => `${v.toFixed(0)} ms`;
  const rows = [];
  // `ratio`: false, or the floor's figure the game's is taken over (true: the same one).
  const add = (label, name, format, ratio = true) => {
    const f = median(floor.figures[name] || []), over = ratio === true ? f : median(floor.figures[ratio] || []);
    const cells = shown.map((t) => {
      const v = median(t.figures[name] || []);
      return Number.isNaN(v) ? '-' : `${format(v)}${ratio && over > 0 ? ` (${(v / over).toFixed(2)}x)` : ''}`;
    });
    rows.push([label, Number.isNaN(f) ? '-' : format(f), ...cells]);
  };
  // The byte floor, round by round from the signalled visits of the same round and rate: what
  // the game's page could weigh for its board to be drawn within 1.5x the floor page's if, after
  // its last byte, it took no longer than the floor page takes after its first. The page's rate
  // is its own bytes over its own download; its first byte holds the network's latency.
  for (const rate of RATES) {
    const fig = (t, name) => t.figures[`signalled ${rate}x ${name}`] || [];
    const floorDrawn = fig(floor, 'drawn'), floorAfter = fig(floor, 'after first byte');
    for (const t of [floor, ...shown]) {
      const first = fig(t, 'first byte'), last = fig(t, 'last byte'), bytes = fig(t, 'bytes');
      t.figures[`byte rate ${rate}x`] = bytes.map((b, i) => b / (last[i] - first[i]));
      if (t === floor) continue;
      t.figures[`floor cpu ${rate}x drawn`] = last.map((l, i) => l + floorAfter[i]);
      t.figures[`byte floor ${rate}x`] = t.figures[`byte rate ${rate}x`].map((r, i) => r * (1.5 * floorDrawn[i] - floorAfter[i] - first[i]));
    }
  }
  const kib = (v) => `${(v / 1024).toFixed(1)} KiB`;
  for (const rate of RATES) add(`first visit, board drawn, ${rate}x Slow 4G`, `cold ${rate}x drawn`, ms);
  for (const rate of RATES) add(`first visit, board drawn, ${rate}x (signalled visit)`, `signalled ${rate}x drawn`, ms);
  for (const rate of RATES) add(`first visit, last byte the board waited for, ${rate}x`, `cold ${rate}x last byte`, ms);
  for (const rate of RATES) add(`first visit, first touch answered, ${rate}x (polled and read, as before)`, `cold ${rate}x answered`, ms);
  for (const rate of RATES) add(`first visit, first touch answered, ${rate}x (tap signalled, points known)`, `signalled ${rate}x answered`, ms);
  for (const rate of RATES) {
    add(`first visit ${rate}x: press stamped after board drawn, polled`, `cold ${rate}x stamped`, ms, false);
    add(`first visit ${rate}x: press stamped after board drawn, signalled`, `signalled ${rate}x stamped`, ms, false);
    add(`first visit ${rate}x: press taken after its stamp, polled`, `cold ${rate}x taken`, ms, false);
    add(`first visit ${rate}x: press taken after its stamp, signalled`, `signalled ${rate}x taken`, ms, false);
  }
  for (const rate of RATES) {
    add(`first visit ${rate}x (signalled): page's first byte`, `signalled ${rate}x first byte`, ms, false);
    add(`first visit ${rate}x (signalled): last byte the board waited for`, `signalled ${rate}x last byte`, ms, false);
    add(`first visit ${rate}x (signalled): bytes the board waited for`, `signalled ${rate}x bytes`, kib, false);
    add(`first visit ${rate}x (signalled): their rate`, `byte rate ${rate}x`, (v) => `${v.toFixed(1)} kB/s`, false);
    add(`first visit ${rate}x (signalled): board drawn after the first byte`, `signalled ${rate}x after first byte`, ms, false);
    add(`first visit ${rate}x: drawn at its last byte + the floor's time after its first`, `floor cpu ${rate}x drawn`, ms, `signalled ${rate}x drawn`);
    add(`first visit ${rate}x: bytes for drawn within 1.5x floor at the floor's CPU`, `byte floor ${rate}x`, kib, false);
  }
  for (const rate of RATES) add(`second visit (game: service worker), drawn, ${rate}x`, `again ${rate}x drawn`, ms);
  for (const rate of RATES) add(`second visit, first touch answered, ${rate}x`, `again ${rate}x answered`, ms);
  for (const rate of RATES) add(`intro ${rate}x: game frames a second (first visit, 1.5 s)`, `intro ${rate}x fps`, (v) => v.toFixed(1), false);
  for (const rate of RATES) {
    add(`intro ${rate}x (second visit): frames shown`, `intro ${rate}x shown`, (v) => v.toFixed(0), false);
    add(`intro ${rate}x (second visit): late frames`, `intro ${rate}x late`, (v) => v.toFixed(0), false);
    add(`intro ${rate}x (second visit): longest gap`, `intro ${rate}x longest`, (v) => `${v.toFixed(0)} ms`, false);
    add(`intro ${rate}x (second visit): frames a second`, `intro ${rate}x rate`, (v) => v.toFixed(1), false);
  }
  add('bytes on the wire, first visit', 'bytes', kib);
  add('drag 6x: main thread per 16.7 ms frame', 'drag per frame', (v) => `${v.toFixed(2)} ms`);
  add('drag 6x: touch move to frame end, p50', 'move latency p50', (v) => `${v.toFixed(1)} ms`);
  add('drag 6x: touch move to frame end, p95', 'move latency p95', (v) => `${v.toFixed(1)} ms`);
  add('drag 6x traced: main thread per 16.7 ms frame', 'traced drag per frame', (v) => `${v.toFixed(2)} ms`);
  add('drag 6x traced: moves the page saw', 'traced moves', (v) => v.toFixed(0), false);
  add('drag 6x traced: touch move to its frame task\'s end, p50', 'traced latency p50', (v) => `${v.toFixed(1)} ms`);
  add('drag 6x traced: touch move to its frame task\'s end, p95', 'traced latency p95', (v) => `${v.toFixed(1)} ms`);
  add('idle CPU, own browser processes (1x)', 'idle cpu', (v) => `${v.toFixed(2)} %`, false);
  add('JS heap after a collection (1x, idle)', 'js heap', (v) => `${v.toFixed(2)} MB`, false);
  add('wasm memory', 'wasm memory', (v) => `${v.toFixed(2)} MB`, false);
  const sizes = (d) => `${(fileSize(d, 'wordsearch.wasm') / 1024).toFixed(1)} KiB raw, ${(gzSize(d, 'wordsearch.wasm') / 1024).toFixed(1)} KiB gzip -9` +
    (fs.existsSync(path.join(d, 'wordsearch.wasm.br')) ? `, ${(fileSize(d, 'wordsearch.wasm.br') / 1024).toFixed(1)} KiB br` : '');
  rows.push(['wordsearch.wasm', '-', ...shown.map((t) => sizes(t.dir))]);
  const header = ['web figure (medians of ' + rounds + ' rounds)', 'floor', ...shown.map((t) => t.name)];
  const widths = header.map((_, i) => Math.max(...[header, ...rows].map((r) => String(r[i]).length)));
  for (const r of [header, ...rows]) console.log(r.map((c, i) => String(c).padEnd(widths[i])).join('  '));
})().catch((e) => { console.error(e); process.exit(1); });
