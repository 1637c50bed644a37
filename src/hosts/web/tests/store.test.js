// The records under a running game and before it starts: the site's data cleared mid-visit,
// transactions the browser refuses, and stored values the game never wrote.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');
const { layout, sleep, until } = h;

const CAT = [40, 42], DOG = [9, 27], FOX = [65, 85];

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server && server.stop());

const settings = h.storedSettings;
const found = (text) => h.storedFound(text).join(',');
async function drag(page, [first, last]) { await page.touch.drag([layout.cellOf(first), layout.cellOf(last)]); }
async function firstVisit(browser, seed) {
  const page = await h.open(browser, `${server.url}?seed=${seed}`);
  await sleep(300);
  await page.touch.tap(layout.controls.decline);
  await sleep(3600);
  return page;
}

test('site data cleared mid-visit: the database is opened again and the progress saved in it', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await firstVisit(browser, 4);
    await drag(page, CAT);
    await until('CAT stored', async () => found(await settings(page)) === '1' || await settings(page));
    // As the browser's "clear site data" or an eviction does: the records go, the page's
    // connection is closed under it.
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(server.url).origin, storageTypes: 'indexeddb' });
    await sleep(300);
    await drag(page, DOG);
    await until('both words stored again', async () => found(await settings(page)) === '0,1' || await settings(page));
    assert.equal(await h.savingNoticeShown(page), false);
    assert.match((await h.records(page)).consent || '', /declined/, 'the consent answer is not back');
    await page.reload({ waitUntil: 'load' });
    await h.started(page);
    await sleep(3600);
    assert.equal(await h.labelState(page, 0), 'found');
    assert.equal(await h.labelState(page, 1), 'found');
  } finally {
    await browser.close();
  }
});

test('a commit the browser refuses shows "Progress is not being saved" until one goes through', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await firstVisit(browser, 8);
    assert.equal(await h.savingNoticeShown(page), false);
    // Every transaction that writes is aborted, as a full disk or a spent quota does.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.refuse = true;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        if (window.refuse) this.transaction.abort();
        return request;
      };
    });
    await drag(page, CAT);
    await until('the notice shows', () => h.savingNoticeShown(page));
    assert.equal(found(await settings(page)), '');
    // The console says why, by the error's name.
    const refused = page.consoleLines.filter((l) => /refused a commit/.test(l));
    assert.ok(refused.length > 0 && refused.every((l) => /\(AbortError\)/.test(l)), page.consoleLines.join('\n'));
    await page.evaluate(() => { window.refuse = false; });
    await until('the word is stored once writes go through', async () => found(await settings(page)) === '1' || await settings(page));
    await until('the notice goes', async () => !(await h.savingNoticeShown(page)));
  } finally {
    await browser.close();
  }
});

test('each start appends the restored words to the record, and one grown past the cap keeps every key the game owns', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await firstVisit(browser, 3);
    const number = async () => (/string number "([0-9,]*)"/.exec(await settings(page)) || [])[1];
    await h.putRecord(page, 'settings', h.signed('wordsearch-settings 1\nstring number "2,4"\n'));
    for (const want of ['2,4,2,4', '2,4,2,4,2,4']) {
      await page.reload({ waitUntil: 'load' });
      await h.started(page);
      await until(`the record holds ${want}`, async () => (await number()) === want || await number());
    }
    // A list that one more start's appends take past the largest text the game reads back.
    const text = (list) => h.signed(`wordsearch-settings 1\nint level 1\nstring number "${list}"\nint tapSelect 1\n`);
    let list = '3,0,5';
    while (text(`${list},3,0,5`).length <= 64 * 1024) list += ',3,0,5';
    await h.putRecord(page, 'settings', text(list));
    await page.reload({ waitUntil: 'load' });
    await h.started(page);
    await until('the record cut back', async () => (await number()) === '3,0,5' || (await settings(page)).length);
    assert.match(await settings(page), /\nint tapSelect 1\n/);
    await h.still(page);
    assert.equal(await h.labelState(page, 3), 'found');
  } finally {
    await browser.close();
  }
});

// Values another program could leave under the game's keys, each put there before the game
// starts. Each is kept aside untouched under a key of its own and the game starts afresh.
const VALUES = {
  'a number': '7',
  'true': 'true',
  'null': 'null',
  'an object': "({ level: 7 })",
  'an array': "['wordsearch-settings 1']",
  'a date': 'new Date(86400000)',
  'bytes': 'new Uint8Array([119, 115, 0, 255])',
  'an ArrayBuffer': 'new Uint8Array([1, 2, 3]).buffer',
  'a Blob': "new Blob(['wordsearch-settings 1\\n'])",
};
// What a value is, in words, read back from the database itself.
const DESCRIBE = `async (v) => {
  if (v instanceof Blob) return 'Blob ' + await v.text();
  if (v instanceof ArrayBuffer) return 'ArrayBuffer ' + Array.from(new Uint8Array(v));
  if (ArrayBuffer.isView(v)) return v.constructor.name + ' ' + Array.from(v);
  if (v instanceof Date) return 'Date ' + v.getTime();
  return typeof v + ' ' + JSON.stringify(v);
}`;

test('a stored value that is not a whole settings text is kept aside, untouched, and the game starts afresh', async () => {
  const browser = await h.launch(h.profileDir());
  try {
    const page = await firstVisit(browser, 1);
    const valid = h.signed('wordsearch-settings 1\nint level 7\n');
    const cases = Object.entries(VALUES).map(([what, make]) => [what, 'settings', make]);
    cases.push(['a valid record followed by junk', 'settings', JSON.stringify(valid + '\0junk')]);
    cases.push(['a number as the consent answer', 'consent', '42']);
    for (const [what, key, make] of cases) {
      // Cleared, then the value put in its place.
      await page.evaluate(() => new Promise((resolve) => {
        const r = indexedDB.open('wordsearch', 1);
        r.onsuccess = () => {
          const tx = r.result.transaction('records', 'readwrite');
          tx.objectStore('records').clear();
          tx.oncomplete = () => { r.result.close(); resolve(); };
        };
      }));
      const before = await page.evaluate(`(async () => {
        const value = ${make};
        await new Promise((resolve) => {
          const r = indexedDB.open('wordsearch', 1);
          r.onsuccess = () => {
            const tx = r.result.transaction('records', 'readwrite');
            tx.objectStore('records').put(value, ${JSON.stringify(key)});
            tx.oncomplete = () => { r.result.close(); resolve(); };
          };
        });
        return (${DESCRIBE})(value);
      })()`);
      await page.reload({ waitUntil: 'load' });
      await h.started(page);
      await sleep(300);
      const stored = await page.evaluate(`new Promise((resolve) => {
        const r = indexedDB.open('wordsearch', 1);
        r.onsuccess = () => {
          const out = {};
          const c = r.result.transaction('records').objectStore('records').openCursor();
          c.onsuccess = async () => {
            if (c.result) { out[c.result.key] = c.result.value; c.result.continue(); return; }
            r.result.close();
            const described = {};
            for (const [k, v] of Object.entries(out)) described[k] = await (${DESCRIBE})(v);
            resolve(described);
          };
        };
      })`);
      const aside = Object.keys(stored).filter((k) => k.startsWith(`${key}.corrupt-`));
      assert.equal(aside.length, 1, `${what}: ${JSON.stringify(stored)}`);
      assert.equal(stored[aside[0]], before, what);
      assert.ok(!(key in stored) || /^string wordsearch-/.test(stored[key]), `${what}: ${stored[key]}`);
      // The consent answer was cleared or kept aside, so the player is asked again; then a
      // first visit's game: level 1, where FOX is.
      assert.ok((await h.luminances(page, [layout.controls.accept]))[0] > 80, `${what}: no consent dialog`);
      await page.touch.tap(layout.controls.decline);
      await sleep(3600);
      await drag(page, FOX);
      await until(`${what}: FOX found on level 1`, async () => found(await settings(page)) === '4' || await settings(page));
      assert.match(await settings(page), /^wordsearch-settings 1\n(int level 1\n)?string number "4"\n/, what);
    }
  } finally {
    await browser.close();
  }
});
