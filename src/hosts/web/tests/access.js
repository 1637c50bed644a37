// Helpers for the accessibility tests: axe-core in the page, nodes found by role and name in
// the accessibility tree and clicked as a screen reader's double-tap clicks them, the grid and
// the word list read from that tree, and the target-size rule.
'use strict';
const fs = require('node:fs');
const assert = require('node:assert/strict');
const { sleep } = require('./harness.js');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const WCAG_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];

// Records what the page asks the vibrator for, in `window.vibrations`.
async function recordVibrations(page) {
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true, value: (pattern) => { window.vibrations.push(pattern); return true; },
    });
  });
}

// axe-core's WCAG 2.0 to 2.2 A and AA violations on the page as it is, one line each.
async function axe(page) {
  if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(AXE);
  const result = await page.evaluate((tags) => axe.run(document, { runOnly: { type: 'tag', values: tags } }), WCAG_AA);
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 5).join(', ')}`);
}

async function until(what, check, ms = 8000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await check()) return;
    await sleep(100);
  }
  assert.fail(`${what}: not within ${ms} ms`);
}

// Clicks the node of that role and name, as a reader's activation does.
async function activate(page, name, role) {
  const el = await page.waitForSelector(`aria/${name}[role="${role}"]`, { timeout: 5000 });
  await el.evaluate((e) => e.click());
  await sleep(120);
}

function flatten(node, out = []) {
  if (!node) return out;
  out.push(node);
  for (const c of node.children || []) flatten(c, out);
  return out;
}

// The grid (rows of cells with their letters and places) and the word list, from the tree.
async function board(page) {
  const nodes = flatten(await page.accessibility.snapshot({ interestingOnly: false }));
  const rows = [];
  for (const n of nodes.filter((x) => x.role === 'gridcell')) {
    const m = /^(\w), row (\d+), column (\d+)/.exec(n.name);
    assert.ok(m, `a cell named "${n.name}"`);
    const row = Number(m[2]), column = Number(m[3]);
    (rows[row - 1] = rows[row - 1] || [])[column - 1] = { name: n.name, letter: m[1], row, column };
  }
  const words = nodes.filter((x) => x.role === 'listitem').map((x) => {
    // A list item is read by its text.
    const text = flatten(x).filter((t) => t.role === 'StaticText').map((t) => t.name).join('');
    const m = /^(.*), (found|not found)$/.exec(text);
    assert.ok(m, `a word reading "${text}"`);
    return { word: m[1], found: m[2] === 'found' };
  });
  return { rows, words };
}

// The first and last cell of `word` on the grid, in any of the eight directions.
function solve(rows, word) {
  const w = word.replace(/ /g, '');
  for (let r = 0; r < rows.length; r++) for (let c = 0; c < rows[r].length; c++) {
    for (const [dr, dc] of [[0, 1], [0, -1], [1, 0], [-1, 0], [1, 1], [1, -1], [-1, 1], [-1, -1]]) {
      let k = 0;
      while (k < w.length && rows[r + dr * k] && rows[r + dr * k][c + dc * k] && rows[r + dr * k][c + dc * k].letter === w[k]) k++;
      if (k === w.length) return [rows[r][c], rows[r + dr * (k - 1)][c + dc * (k - 1)]];
    }
  }
  assert.fail(`${word} is not on the grid`);
}

// What was said since the `from`-th announcement.
async function said(page, from) { return page.evaluate((n) => WSMirror.said.slice(n), from); }

// Targets under 24 x 24 points that a 24-point circle on their centre would let overlap
// another target or its circle (the spacing exception of the target-size rule).
function smallTargets(boxes) {
  const problems = [];
  const centre = (b) => [b.x + b.w / 2, b.y + b.h / 2];
  for (const b of boxes) {
    if (b.w >= 24 && b.h >= 24) continue;
    const [cx, cy] = centre(b);
    for (const o of boxes) {
      if (o === b) continue;
      const [ox, oy] = centre(o);
      const small = o.w < 24 || o.h < 24;
      // Distance from b's centre to the other box, or to its circle.
      const dx = Math.max(o.x - cx, 0, cx - (o.x + o.w)), dy = Math.max(o.y - cy, 0, cy - (o.y + o.h));
      const apart = small ? Math.hypot(ox - cx, oy - cy) >= 24 : Math.hypot(dx, dy) >= 12;
      if (!apart) { problems.push(`${b.id} is ${b.w.toFixed(1)} x ${b.h.toFixed(1)} and too close to ${o.id}`); break; }
    }
  }
  return problems;
}

module.exports = { recordVibrations, axe, until, activate, flatten, board, solve, said, smallTargets };
