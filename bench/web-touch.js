// Where a touch move waits: a DevTools trace of a drag along the first row at CPU slowed RATE
// times (a second visit, the consent answered, the intro over; the floor page's own drag for
// `floor`), and for every move the page saw: its wait for the main thread (the event's time
// stamp to its handler), from the handler to the next animation frame, and from there to the
// end of that frame's rendering update (what bench/web.js counts as the move's latency), with
// the main thread's tasks in the wait and the game's frames by whether they had a move.
//   node bench/web-touch.js SITE_DIR|floor [RATE] [DRAG_S]
// SLOW=MS lists, for each move of MS or more, the tasks between its time stamp and its frame's
// end; DUMP=MS with it also every event of MS or more inside those tasks.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { sleep } = h;
const { touch, gamePoints, declineConsent, dragBackAndForth } = require('./web-driving.js');

const floor = process.argv[2] === 'floor';
const site = floor ? null : path.resolve(process.argv[2] || h.SITE);
const rate = Number(process.argv[3] || 6);
const dragS = Number(process.argv[4] || 4);
const SLOW = Number(process.env.SLOW || 0);
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.frame',
  'blink.user_timing', 'input', 'v8.execute'];

// In the page before its own scripts: each move's time stamp, handler, frame and frame's end.
function instrument() {
  const b = window.__touch = { moves: [] };
  const afterRendering = (fn) => { const ch = new MessageChannel(); ch.port1.onmessage = () => fn(performance.now()); ch.port2.postMessage(0); };
  // Context calls, to tell a game frame that drew from one that did not.
  b.draws = 0;
  const proto = CanvasRenderingContext2D.prototype;
  for (const k of ['fillText', 'clearRect', 'fill']) {
    const f = proto[k];
    proto[k] = function (...a) { b.draws++; return f.apply(this, a); };
  }
  // Every display frame: the game's frames and draws so far and the moves seen, once its
  // rendering is over.
  b.ticks = [];
  const tick = () => {
    afterRendering((t) => b.ticks.push([t, window.WS && WS.stats ? WS.stats.frames : 0, b.draws, b.moves.length]));
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  window.addEventListener('pointermove', (e) => {
    const frames = () => (window.WS && WS.stats ? WS.stats.frames : 0);
    const m = { ts: e.timeStamp, at: performance.now(), coalesced: e.getCoalescedEvents ? e.getCoalescedEvents().length : 1, raf: 0, end: 0, game: -1 };
    const before = frames();
    b.moves.push(m);
    requestAnimationFrame((t) => {
      m.raf = performance.now();
      m.frameTime = t;
      afterRendering((end) => { m.end = end; m.game = frames() - before; });
    });
  }, true);
}

function kindOf(task, own) {
  const inside = own.filter((e) => e.ts >= task.ts && e.ts < task.ts + task.dur && e !== task);
  const names = new Map();
  for (const e of inside) {
    let k = null;
    switch (e.name) {
      case 'EventDispatch': k = `event ${e.args.data && e.args.data.type}`; break;
      case 'FireAnimationFrame': k = 'animation frame'; break;
      case 'TimerFire': k = 'timer'; break;
      case 'FireIdleCallback': k = 'idle callback'; break;
      case 'FunctionCall': k = `script ${(e.args.data && e.args.data.functionName) || '?'}`; break;
      case 'UpdateLayoutTree': k = 'style'; break;
      case 'Layout': k = 'layout'; break;
      case 'Paint': k = 'paint'; break;
      case 'Commit': k = 'commit'; break;
      case 'HitTest': k = 'hit test'; break;
      default: break;
    }
    if (k) names.set(k, (names.get(k) || 0) + (e.dur || 0));
  }
  return [...names].sort((a, b) => b[1] - a[1]).map(([k, d]) => `${k} ${(d / 1000).toFixed(1)}`).join(', ');
}

const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN; };

(async () => {
  const dir = floor ? fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-floor-')) : site;
  if (floor) fs.copyFileSync(path.join(__dirname, 'floor/floor.html'), path.join(dir, 'index.html'));
  const server = await h.serve(dir);
  const profile = h.profileDir();
  const browser = await h.launch(profile);
  const trace = path.join(profile, 'trace.json');
  try {
    const page = (await browser.pages())[0];
    await page.setViewport(h.PHONE);
    await page.evaluateOnNewDocument(instrument);
    const cdp = await page.createCDPSession();
    let from = [40, 300], to = [372, 300];
    await page.goto(`${server.url}${floor ? '' : '?seed=3'}`, { waitUntil: 'load' });
    if (!floor) {
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
      await declineConsent(page, cdp);
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.reload({ waitUntil: 'load' });
    await sleep(floor ? 1000 : 7000);  // the intro is over
    if (!floor) {
      ({ from, to } = await gamePoints(page));
    }
    await page.evaluate(() => { window.__touch.moves = []; window.__touch.ticks = []; });
    await page.tracing.start({ path: trace, categories: CATEGORIES });
    await page.evaluate(() => performance.mark('touch-sync'));
    await dragBackAndForth(cdp, from, to, dragS);
    await sleep(500);
    const { moves, sync, ticks } = await page.evaluate(() => ({ moves: window.__touch.moves, ticks: window.__touch.ticks, sync: performance.getEntriesByName('touch-sync')[0].startTime }));
    await page.tracing.stop();
    const events = JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents;
    const mark = events.find((e) => e.name === 'touch-sync');
    const mains = events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
    const main = mains.find((t) => t.pid === mark.pid) || mains[0];
    const own = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X');
    const toPage = (ts) => ts / 1000 - mark.ts / 1000 + sync;  // trace µs to the page's ms
    const tasks = own.filter((e) => e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask').map((e) => ({ ...e, s: toPage(e.ts), f: toPage(e.ts + e.dur) }));
    const done = moves.filter((m) => m.end > 0);
    const col = (f) => done.map(f);
    const row = (name, xs) => console.log(`  ${name.padEnd(40)} p50 ${pct(xs, 0.5).toFixed(1).padStart(6)}  p95 ${pct(xs, 0.95).toFixed(1).padStart(6)}  max ${Math.max(...xs).toFixed(1).padStart(6)}`);
    console.log(`${floor ? 'floor page' : site} at ${rate}x: ${moves.length} moves seen, ${done.length} with a frame`);
    row('time stamp to frame end (latency)', col((m) => m.end - m.ts));
    row('time stamp to handler (wait)', col((m) => m.at - m.ts));
    row('handler to animation frame', col((m) => m.raf - m.at));
    row('animation frame to rendering end', col((m) => m.end - m.raf));
    // The end of the task that ran the move's animation frame (its commit is in it): the
    // message the latency waits for can be held back behind later frames' tasks.
    const taskEnd = (t) => { const k = tasks.find((k) => k.s <= t && k.f >= t); return k ? k.f : NaN; };
    row('animation frame to its task\'s end (trace)', col((m) => taskEnd(m.raf) - m.raf));
    row('time stamp to that task\'s end (trace)', col((m) => taskEnd(m.raf) - m.ts));
    // Frames that began after a move's time stamp and still did not hand it to the page: the
    // browser gives a frame only the input queued before that frame's own time.
    const frameTasks = tasks.filter((t) => own.some((e) => e.name === 'FireAnimationFrame' && e.ts >= t.ts && e.ts < t.ts + t.dur));
    row('frames begun after the time stamp, before the handler', col((m) => frameTasks.filter((t) => t.s > m.ts && t.f < m.at).length));
    row('coalesced events per move', col((m) => m.coalesced));
    const perFrame = new Map();
    for (const m of done) perFrame.set(m.frameTime, (perFrame.get(m.frameTime) || 0) + 1);
    row('moves per animation frame', [...perFrame.values()]);
    if (!floor) {
      // The game's frames in the drag by what they had: a move since the last, a drawing.
      const kinds = { 'with a move, drew': 0, 'with a move, drew nothing': 0, 'no move, drew': 0, 'no move, drew nothing': 0 };
      for (let i = 1; i < ticks.length; i++) {
        const [, f, d, n] = ticks[i], [, f0, d0, n0] = ticks[i - 1];
        if (f === f0) continue;
        kinds[`${n > n0 ? 'with a move' : 'no move'}, ${d > d0 ? 'drew' : 'drew nothing'}`] += f - f0;
      }
      console.log(`  display frames ${ticks.length}, game frames: ${Object.entries(kinds).map(([k, v]) => `${k} ${v}`).join('; ')}`);
    }
    if (!floor) console.log(`  moves with no game frame between the handler and that frame's end: ${done.filter((m) => m.game === 0).length}`);
    // The main thread over the drag by kind, per display frame.
    const span = (ticks.length ? ticks[ticks.length - 1][0] - ticks[0][0] : 0) || 1;
    const sums = new Map();
    for (const e of own) {
      if (toPage(e.ts) < (ticks.length ? ticks[0][0] : 0) || !['FunctionCall', 'UpdateLayoutTree', 'Layout', 'Paint', 'Commit', 'RunTask'].includes(e.name)) continue;
      sums.set(e.name, (sums.get(e.name) || 0) + e.dur / 1000);
    }
    console.log(`  main thread a 16.7 ms display frame: ${[...sums].map(([k, v]) => `${k === 'RunTask' ? 'all tasks' : k} ${(v / span * 1000 / 60).toFixed(2)}`).join(', ')}`);
    // What the main thread did while a move waited for its handler, summed by kind.
    const waits = new Map();
    for (const m of done) {
      for (const t of tasks) {
        const overlap = Math.min(t.f, m.at) - Math.max(t.s, m.ts);
        if (overlap <= 0.05) continue;
        const k = kindOf(t, own).split(',')[0].replace(/ [\d.]+$/, '') || '(empty task)';
        waits.set(k, (waits.get(k) || 0) + overlap);
      }
    }
    console.log('  the main thread while moves waited for their handler (ms summed over all moves, by a task\'s largest part):');
    for (const [k, d] of [...waits].sort((a, b) => b[1] - a[1]).slice(0, 12)) console.log(`    ${d.toFixed(0).padStart(7)}  ${k}`);
    if (SLOW) {
      for (const m of done.filter((m) => m.end - m.ts >= SLOW)) {
        console.log(`  move at ${m.ts.toFixed(1)}: handler +${(m.at - m.ts).toFixed(1)}, frame +${(m.raf - m.ts).toFixed(1)}, end +${(m.end - m.ts).toFixed(1)} (${m.coalesced} coalesced)`);
        for (const t of tasks.filter((t) => t.f > m.ts && t.s < m.end && t.dur > 500)) {
          console.log(`      ${(t.s - m.ts).toFixed(1).padStart(6)} +${(t.dur / 1000).toFixed(1).padStart(5)}  ${kindOf(t, own)}`);
          if (process.env.DUMP) for (const e of own.filter((e) => e.ts >= t.ts && e.ts < t.ts + t.dur && e.dur > Number(process.env.DUMP) * 1000 && e !== t)) console.log(`          ${((e.ts - t.ts) / 1000).toFixed(1)} +${(e.dur / 1000).toFixed(1)} ${e.name} ${JSON.stringify(e.args).slice(0, 120)}`);
        }
      }
    }
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
    if (floor) fs.rmSync(dir, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
