// Progress that survives: the browser killed outright a second after a found word, then
// started again on the same profile; a stored value that is not ours; a record in the
// desktop's format; storage refused.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep } = h;

let server;
const profile = h.profileDir();

test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

test('a word found a second before the browser is killed is still found after a restart', async () => {
  let browser = await h.launch(profile);
  let page = await h.open(browser, server.url + '?seed=9');
  await sleep(300);
  await page.touch.tap(layout.controls.decline);
  await sleep(3500);
  await page.touch.drag([layout.cellOf(40), layout.cellOf(42)]);  // CAT
  await sleep(1000);
  browser.process().kill('SIGKILL');
  await new Promise((resolve) => browser.process().once('exit', resolve));

  browser = await h.launch(profile);
  try {
    page = await h.open(browser, server.url + '?seed=9');
    await sleep(3500);
    assert.equal(await h.labelState(page, 1), 'found');
    assert.equal(await h.labelState(page, 0), 'unfound');
    // The restore marks the word found again, and so stores its index once more.
    const stored = /string number "([0-9,]*)"/.exec((await h.records(page)).settings);
    assert.deepEqual([...new Set(stored[1].split(','))], ['1']);

    // A stored value that is not a settings record: the game starts as on a first visit and
    // keeps the value aside, untouched, under a key of its own.
    const foreign = 'wordsearch-settings 1\nint level 7\ncrc32 00000000\n';
    await h.putRecord(page, 'settings', foreign);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 10000 });
    await sleep(3500);
    for (let k = 0; k < 6; k++) assert.equal(await h.labelState(page, k), 'unfound', `word ${k}`);
    const records = await h.records(page);
    const aside = Object.keys(records).filter((k) => k.startsWith('settings.corrupt-'));
    assert.equal(aside.length, 1, JSON.stringify(Object.keys(records)));
    assert.equal(records[aside[0]], foreign);
    assert.ok(page.consoleLines.some((l) => /unusable/.test(l)), page.consoleLines.join('\n'));

    // A record written by the desktop's format, signed with zlib's own crc32: the browser
    // build reads it (its checksum is zlib's, bit for bit) and goes on from level 7.
    const body = 'wordsearch-settings 1\nint level 7\n';
    await h.putRecord(page, 'settings', h.signed(body));
    page.consoleLines.length = 0;
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.WS && WS.stats.firstFrameAt > 0, { timeout: 10000 });
    await sleep(3500);
    assert.ok(!page.consoleLines.some((l) => /unusable/.test(l)), page.consoleLines.join('\n'));
    // Level 7's MILK, from its first cell down and right.
    await page.touch.drag([layout.cellOf(54), layout.cellOf(84)]);
    await sleep(400);
    assert.equal(await h.labelState(page, 0), 'found');
    assert.match((await h.records(page)).settings, /^wordsearch-settings 1\nint level 7\nstring number "0"\ncrc32 [0-9a-f]{8}\n$/);
  } finally {
    await browser.close();
  }
});

test('with storage refused the game still plays and says once that progress is not kept', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    // As private browsing does in some browsers: opening the database fails.
    const page = await h.open(browser, server.url + '?seed=2', {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = function () { throw new DOMException('refused', 'InvalidStateError'); };
      }),
    });
    const notice = () => page.evaluate(() => {
      const n = document.getElementById('notice');
      return { text: n.textContent, shown: n.classList.contains('shown') };
    });
    const first = await notice();
    assert.ok(first.shown, 'no notice');
    assert.match(first.text, /not be saved/);
    await sleep(300);
    // The dialog still takes its answer, and the board still plays.
    await page.touch.tap(layout.controls.decline);
    await sleep(3500);
    await page.touch.drag([layout.cellOf(40), layout.cellOf(42)]);
    await sleep(400);
    assert.equal(await h.labelState(page, 1), 'found');
    // A screen reader hears it once too.
    const said = await page.evaluate(() => WSMirror.said);
    assert.deepEqual(said.filter((l) => /saved/.test(l)), [first.text]);
    // A computer's keyboard plays too: Tab to the grid (its first letter), the arrows to the
    // D of DUCK (column 5, row 3), Space takes it, three rows down Space takes its K.
    const focusedCell = () => page.evaluate(() => (document.activeElement.getAttribute('role') === 'gridcell' ? document.activeElement.dataset.id : ''));
    for (let k = 0; k < 6 && !(await focusedCell()); k++) { await page.keyboard.press('Tab'); await sleep(60); }
    assert.equal(await focusedCell(), 'cell-0');
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowDown', 'ArrowDown', ' ',
                       'ArrowDown', 'ArrowDown', 'ArrowDown', ' ']) {
      await page.keyboard.press(key);
      await sleep(60);
    }
    await sleep(400);
    assert.equal(await h.labelState(page, 5), 'found');
  } finally {
    await browser.close();
  }
});

// The page frozen in the very task that found a word (as a phone freezes a page it hides), then
// its renderer killed (as a phone discards a frozen page): the commit was whole before the task
// ended, so the browser completes it without the page's script.
test('a word found in the task the page is frozen and its renderer killed in is still found after a restart', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    let page = await h.open(browser, server.url + '?seed=9');
    await sleep(300);
    await page.touch.tap(layout.controls.decline);
    await sleep(3500);
    // How long the browser takes over a commit once the page has asked: the only time a kill
    // can still cost a word. CAT's commit and the ones before it are measured.
    await page.touch.drag([layout.cellOf(40), layout.cellOf(42)]);  // CAT
    await h.until('CAT stored', async () => h.storedFound(await h.storedSettings(page)).includes('1'));
    const commitMs = await page.evaluate(() => WS.store.commitMs.slice());
    assert.ok(commitMs.length > 0, 'no commit measured');
    console.log(`# the browser's own commit: ${commitMs.map((v) => v.toFixed(1)).join(', ')} ms`);
    // The task that commits FOX's find holds on (the page's script never runs again) until
    // the page is frozen and its renderer killed.
    await page.evaluate(() => {
      const write = WS.store.write;
      WS.store.write = function (key, value) {
        const answer = write.call(this, key, value);
        if (key === 'settings' && /string number "[0-9,]*4/.test(value)) {
          console.log('ws-test: FOX committed');
          for (const end = performance.now() + 5000; performance.now() < end;) { /* held */ }
        }
        return answer;
      };
    });
    const cdp = await browser.target().createCDPSession();
    const pageCdp = await page.createCDPSession();
    const killed = new Promise((resolve) => page.on('console', async (m) => {
      if (m.text() !== 'ws-test: FOX committed') return;
      pageCdp.send('Page.setWebLifecycleState', { state: 'frozen' }).catch(() => {});
      const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
      for (const p of processInfo) if (p.type === 'renderer') process.kill(p.id, 'SIGKILL');
      resolve();
    }));
    await page.touch.drag([layout.cellOf(65), layout.cellOf(85)]).catch(() => {});  // FOX
    await killed;
    await sleep(1000);
    page = await h.open(browser, server.url + '?seed=9', { page: await browser.newPage() });
    await sleep(3500);
    assert.equal(await h.labelState(page, 4), 'found', 'FOX was lost');
    assert.equal(await h.labelState(page, 1), 'found');
  } finally {
    await browser.close();
  }
});
