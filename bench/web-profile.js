// Where a frame's script goes: a DevTools CPU profile of the intro (a second visit, from the
// service worker) and of a drag along the first row, summed by function (self and total time).
// Meant for a build linked with function names (--profiling-funcs), never the shipped one:
//   node bench/web-profile.js SITE_DIR [CPU_RATE]
// PROFILE_FIRST=1 profiles a first visit instead (fresh profile, DevTools' "Slow 4G"), from the
// navigation to the end of the rendering after the first frame: the page's set-up, the game's
// start-up and its first frame.
'use strict';
const path = require('node:path');
const h = require('../src/hosts/web/tests/harness.js');
const { sleep } = h;
const { slowPhone, gamePoints, declineConsent, dragBackAndForth } = require('./web-driving.js');

const site = path.resolve(process.argv[2] || h.SITE);
const rate = Number(process.argv[3] || 1);
const TOP = Number(process.env.PROFILE_TOP || 25);

// Self and total microseconds by function name, from a profile's nodes and samples.
function summary(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const self = new Map(), total = new Map();
  const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'anonymous'})`;
  for (let i = 0; i < profile.samples.length; i++) {
    const dt = profile.timeDeltas[i + 1] ?? 0;
    let id = profile.samples[i];
    const leaf = byId.get(id);
    if (leaf.callFrame.functionName === '(idle)' || leaf.callFrame.functionName === '(program)') continue;
    self.set(name(leaf), (self.get(name(leaf)) || 0) + dt);
    const seen = new Set();
    for (; id !== undefined; id = parent.get(id)) {
      const f = name(byId.get(id));
      if (seen.has(f)) continue;
      seen.add(f);
      total.set(f, (total.get(f) || 0) + dt);
    }
  }
  return { self, total };
}

function print(title, profile, frames) {
  const { self, total } = summary(profile);
  const all = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`\n${title}: ${(all / 1000).toFixed(1)} ms of script in ${frames} game frames (${(all / 1000 / Math.max(frames, 1)).toFixed(2)} ms a frame)`);
  const rows = (m) => [...m].sort((a, b) => b[1] - a[1]).slice(0, TOP);
  console.log('  self ms/frame  function');
  for (const [f, t] of rows(self)) console.log(`  ${(t / 1000 / frames).toFixed(3).padStart(8)}  ${f}`);
  console.log('  total ms/frame  function');
  for (const [f, t] of rows(total)) console.log(`  ${(t / 1000 / frames).toFixed(3).padStart(8)}  ${f}`);
}

// PROFILE_COUNT=1: the context's calls a frame, counted by a wrapper in the page (which
// slows them, so its profile is not the one to read times from).
const COUNT = process.env.PROFILE_COUNT === '1';
// PROFILE_FRAMES=1: no profiler; the median and 90th percentile of the page's own timing of each
// frame's script (WS.stats.frameMs), for a shipped build too.
const FRAMES = process.env.PROFILE_FRAMES === '1';
const WHOLE = process.env.PROFILE_WHOLE === '1' && !FRAMES;
async function frameTimes(page, title, from, to) {
  const ms = await page.evaluate(([a, b]) => {
    const out = [];
    for (let k = a; k < b; k++) out.push(WS.stats.frameMs[k % WS.stats.frameMs.length]);
    return out.sort((x, y) => x - y);
  }, [from, to]);
  const at = (p) => (ms.length ? ms[Math.min(ms.length - 1, Math.floor(p * ms.length))] : NaN);
  console.log(`${title}: ${ms.length} frames, script a frame p50 ${at(0.5).toFixed(2)} ms, p90 ${at(0.9).toFixed(2)} ms`);
  console.log(`  ${title} frames (ms): ${ms.map((v) => v.toFixed(1)).join(' ')}`);
}
function countCalls() {
  const calls = window.__calls = new Map();
  const proto = CanvasRenderingContext2D.prototype;
  for (const k of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, k);
    if (typeof d.value === 'function') {
      const f = d.value;
      proto[k] = function (...a) { calls.set(k, (calls.get(k) || 0) + 1); return f.apply(this, a); };
    } else if (d.set) {
      const set = d.set;
      Object.defineProperty(proto, k, { ...d, set(v) { calls.set(`${k}=`, (calls.get(`${k}=`) || 0) + 1); set.call(this, v); } });
    }
  }
}
function printCalls(title, calls, frames) {
  console.log(`${title}: context calls a frame`);
  console.log('  ' + calls.sort((a, b) => b[1] - a[1]).map(([k, n]) => `${k} ${(n / frames).toFixed(1)}`).join(', '));
}

async function firstVisit(server, browser) {
  const { page, cdp } = await slowPhone(browser, rate);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
  await cdp.send('Profiler.start');
  await page.goto(`${server.url}?seed=3`, { waitUntil: 'domcontentloaded', timeout: 120000 });
  await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { polling: 20, timeout: 120000 });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  print('first visit', (await cdp.send('Profiler.stop')).profile, 1);
}

(async () => {
  const server = await h.serve(site);
  const browser = await h.launch(h.profileDir());
  try {
    if (process.env.PROFILE_FIRST === '1') { await firstVisit(server, browser); return; }
    // PROFILE_WHOLE: the first visit slowed too, as bench/web's, so the second starts at the
    // canvas pixels a slow device settled on.
    const slowed = async (p) => (await p.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
    const page = await h.open(browser, `${server.url}?seed=3`, WHOLE ? { beforeLoad: slowed } : {});
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
    await sleep(500);
    const cdp = await page.createCDPSession();
    await declineConsent(page, cdp);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
    const frames = () => page.evaluate(() => (window.WS && WS.stats ? WS.stats.frames : 0));
    if (COUNT) await page.evaluateOnNewDocument(countCalls);
    // The intro from its sixth frame on: the start-up and the first full frames are not the
    // frames that come late once the page runs. PROFILE_WHOLE=1: from the reload on, for a
    // slowed page whose intro is over before its sixth frame would be read.
    if (WHOLE) await cdp.send('Profiler.start');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction((n) => window.WS && WS.stats.frames >= n, { timeout: 60000, polling: 20 }, FRAMES || WHOLE ? 1 : 6);
    // The page keeps every frame's time: from the fifth frame on, whenever this reads it.
    const i0 = WHOLE ? 0 : FRAMES ? 4 : await frames();
    if (COUNT) await page.evaluate(() => window.__calls.clear());
    if (!FRAMES && !WHOLE) await cdp.send('Profiler.start');
    await sleep(1500 * rate);
    const introFrames = (await frames()) - i0;
    if (FRAMES) await frameTimes(page, 'intro', i0, i0 + introFrames);
    else print('intro', (await cdp.send('Profiler.stop')).profile, introFrames);
    if (COUNT) printCalls('intro', await page.evaluate(() => [...window.__calls]), introFrames);
    if (COUNT) await page.evaluate(() => window.__calls.clear());

    const { from, to } = await gamePoints(page);
    const f0 = await frames();
    if (!FRAMES) await cdp.send('Profiler.start');
    await dragBackAndForth(cdp, from, to, 4, 'touchCancel');
    await sleep(200);
    const dragFrames = (await frames()) - f0;
    if (FRAMES) await frameTimes(page, 'drag', f0, f0 + dragFrames);
    else print('drag', (await cdp.send('Profiler.stop')).profile, dragFrames);
    if (COUNT) printCalls('drag', await page.evaluate(() => [...window.__calls]), dragFrames);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
