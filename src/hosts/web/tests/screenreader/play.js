// Level 1 played with a real screen reader: Debian's Orca over AT-SPI reads the game in
// Chromium (its renderer's accessibility forced on) in a virtual display, and every key is
// pressed as a player presses it, through the X server (xdotool), to whatever holds focus.
// The page is only read here, never driven. Orca's log is the transcript: what it would say.
// Run by ./run, inside its own display and session bus.
//   node play.js TRANSCRIPT
'use strict';
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const h = require('../harness.js');

const transcriptFile = process.argv[2];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wordsearch-reader-'));
const orcaLog = path.join(work, 'orca.log');
let presses = 0;

function key(name) {
  presses++;
  execFileSync('xdotool', ['key', '--clearmodifiers', name]);
  return h.sleep(350);  // the reader speaks before the next key, as a player waits for it
}
// What Orca said: its log's speech lines, with the time of each on this machine's clock.
function spoken() {
  const lines = fs.existsSync(orcaLog) ? fs.readFileSync(orcaLog, 'utf8').split('\n') : [];
  const out = [];
  for (const l of lines) {
    // "12:00:01.5 - SPEECH OUTPUT: 'text'" and, for most lines, the voice after the quote.
    const m = /^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: ?\{.*\}| voice=.*)?$/.exec(l);
    if (m) out.push({ at: (Number(m[1]) * 60 + Number(m[2])) * 60 + Number(m[3]), text: m[4] });
  }
  return out;
}
function secondsOfDay() {
  const d = new Date();
  return (d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
}
async function heard(what, test, ms = 10000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (spoken().some((s) => test(s.text))) return;
    await h.sleep(200);
  }
  assert.fail(`Orca did not say ${what}`);
}

async function main() {
  fs.mkdirSync(path.join(work, 'prefs'), { recursive: true });
  const orca = spawn('/usr/bin/python3', [path.join(__dirname, 'orca_launch.py'), orcaLog, path.join(work, 'prefs')],
                     { stdio: 'ignore' });
  const server = await h.serve();
  let browser;
  try {
    await h.sleep(3000);  // Orca registers its listeners
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium', headless: false, userDataDir: path.join(work, 'profile'), defaultViewport: null,
      args: ['--force-renderer-accessibility', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
             '--disable-gpu', '--mute-audio', '--window-position=0,0', '--window-size=480,960',
             `--app=${server.url}?seed=5`],  // a window of the page alone, as an installed game opens
      env: { ...process.env, ACCESSIBILITY_ENABLED: '1' },
    });
    const target = await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(server.url));
    const page = await target.page();
    await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 30000 });
    execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'chromium', 'windowfocus', '--sync']);
    // Orca takes the page in once its document is no longer busy. It may handle the page's
    // two busy changes out of order and stay on "Loading" (and then ignore focus): the page
    // is reloaded then, with F5 as anyone would, before play begins.
    for (let tries = 0; tries < 3; tries++) {
      await h.sleep(1500);
      const loads = spoken().filter((l) => /^(Loading|Finished loading)/.test(l.text));
      if (loads.length && loads[loads.length - 1].text.startsWith('Finished')) break;
      execFileSync('xdotool', ['key', 'F5']);
      await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 30000 });
    }
    // Where the page's focus is, only read.
    const focused = () => page.evaluate(() => {
      const el = document.activeElement;
      const node = el && el.closest && el.closest('[data-id]');
      return node ? node.dataset.id : '';
    });
    const tabTo = async (id, back = false) => {
      for (let k = 0; k < 12 && (await focused()) !== id; k++) await key(back ? 'shift+Tab' : 'Tab');
      assert.equal(await focused(), id, `Tab reaches ${id}`);
    };
    const arrowTo = async (cell) => {
      for (let k = 0; k < 30; k++) {
        const at = Number((await focused()).slice(5));
        if (at === cell) return;
        const [r, c, R, C] = [Math.floor(at / 9), at % 9, Math.floor(cell / 9), cell % 9];
        await key(c < C ? 'Right' : c > C ? 'Left' : r < R ? 'Down' : 'Up');
      }
      assert.fail(`the arrows do not reach cell ${cell}`);
    };

    await heard('the privacy dialog', (t) => t.includes('Your privacy'), 15000);
    await tabTo('consent-accept');
    await key('Return');
    await heard('the level', (t) => /level 1 of 100, 6 words/.test(t));
    // What Orca said since the last Enter: what opening a dialog said.
    const sinceReturn = () => {
      const said = spoken().map((s) => s.text);
      return said.slice(said.findLastIndex((t) => t.trim() === 'return') + 1);
    };
    const back = (id) => page.waitForFunction((to) => document.activeElement && document.activeElement.dataset.id === to,
                                              { timeout: 5000 }, id);
    // The settings board: focus into it, said as a dialog (its title is left out there, as it
    // is the name of the button just pressed), Escape from its control, focus back on Settings.
    await tabTo('settings');
    await key('Return');
    await heard('the sound switch', (t) => /Sound/.test(t));
    assert.deepEqual(sinceReturn().slice(0, 2), ['dialog', 'Sound switch on.'], 'opening Settings');
    await key('Escape');
    await back('settings');
    // The hint board: its title said as it opens; Escape back to Hint.
    await tabTo('hint');
    await key('Return');
    await heard('the hint board', (t) => t.includes('Need a hint?'));
    assert.match(sinceReturn().join(' '), /Need a hint\?.*dialog.*No push button/, 'opening the hint board');
    await key('Escape');
    await back('hint');
    await tabTo('cell-0', true);
    const words = await page.evaluate(() => [...document.querySelectorAll('[role="listitem"]')].map((e) => e.textContent.split(',')[0]));
    for (const [k, w] of words.entries()) {
      const [first, last] = await page.evaluate((word) => {
        const cells = [...document.querySelectorAll('[role="gridcell"]')].map((e) => e.textContent[0]);
        const letters = word.replace(/ /g, '');
        for (let i = 0; i < 90; i++) for (const [dr, dc] of [[0, 1], [0, -1], [1, 0], [-1, 0], [1, 1], [1, -1], [-1, 1], [-1, -1]]) {
          let n = 0;
          for (; n < letters.length; n++) {
            const r = Math.floor(i / 9) + dr * n, c = (i % 9) + dc * n;
            if (r < 0 || r > 9 || c < 0 || c > 8 || cells[r * 9 + c] !== letters[n]) break;
          }
          if (n === letters.length) return [i, (Math.floor(i / 9) + dr * (n - 1)) * 9 + (i % 9) + dc * (n - 1)];
        }
        return [-1, -1];
      }, w);
      await arrowTo(first);
      await key(k % 2 ? 'space' : 'Return');
      await arrowTo(last);
      await key(k % 2 ? 'Return' : 'space');
      await heard(`${w} found`, (t) => t.includes(`${w} found, ${k + 1} of 6`));
      if (k === 0) {
        // A still screen says nothing.
        const from = secondsOfDay();
        await h.sleep(5000);
        const idle = spoken().filter((s) => s.at > from + 0.5);
        assert.deepEqual(idle.map((s) => s.text), [], 'nothing said while idle');
      }
    }
    await heard('the advert', (t) => /Demo advert|offline demo network/.test(t));
    await page.waitForFunction(() => !!document.querySelector('[data-id="advert-close"]'), { timeout: 10000 });
    await tabTo('advert-close');
    await key('Return');
    // The win panel: its title and text said as it opens, the text once (not again as news).
    await heard('the completion', (t) => /Complete: 1\/100 Levels\.? 99 levels left to complete the game\./.test(t));
    assert.match(sinceReturn().join(' '), /Well done! dialog Complete: 1\/100 Levels\.? 99 levels left.*Next push button/,
                 'opening the win panel');
    await page.waitForFunction(() => document.activeElement && document.activeElement.dataset.id === 'next', { timeout: 10000 });
    await key('Return');
    await heard('level 2', (t) => /level 2 of 100, 6 words/.test(t));
    await h.sleep(1000);
    const said = spoken().map((s) => s.text);
    assert.equal(said.filter((t) => t.includes('Complete: 1/100 Levels')).length, 1, 'the completion said once');
    fs.writeFileSync(transcriptFile, `${said.join('\n')}\n`);
    console.log(`level 1 with Orca: ${presses} key presses, ${said.length} lines said; transcript in ${transcriptFile}`);
  } finally {
    if (browser) await browser.close();
    server.stop();
    orca.kill('SIGTERM');
    // The whole log beside the transcript, for a run that failed.
    if (fs.existsSync(orcaLog)) fs.copyFileSync(orcaLog, `${transcriptFile}.log`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
