// The game's stored records: text values in one IndexedDB object store, read whole before the
// game starts. Other writers share them (a second tab, the installed app and a browser tab, a
// page the browser restores from its back/forward cache), so each commit is one readwrite
// transaction that reads the stored record and merges with it before it writes, by the game's
// own rule (the module's ws_merge_settings): a finished level is never undone and words found
// on the same level are united. After each commit the other pages are told; a page behind the
// stored game starts again from it. A connection the browser closes (site data cleared, an
// eviction) is opened again, and a commit it refuses is told to the game, which then says
// progress is not being saved.
'use strict';

function createRecordStore() {
  const NAME = 'wordsearch', RECORDS = 'records', SETTINGS = 'settings', MOVED_ON = 'wordsearch-moved-on';
  const utf8 = new TextEncoder(), text = new TextDecoder();
  let channel = null;

  const store = {
    ok: false,            // the database opened at start; false: this visit keeps nothing
    db: null,
    records: new Map(),   // key -> the text the game last read or wrote
    others: new Set(),    // keys whose stored value is not text (kept aside by the game)
    pending: 0, committed: 0, failures: 0,
    refusing: false,      // a commit was refused and none has gone through since
    movedOn: false,       // this load came from a page that was behind the stored game
    game: null, wake: null, connecting: null, restarting: false, restartOnLift: false,

    read(key) { return this.records.get(key); },
    holdsOther(key) { return this.others.has(key); },

    // True unless the database is refusing commits (the last one was refused): the game then
    // takes this commit as failed too, though it is tried like any other.
    write(key, value) {
      this.records.set(key, value);
      this.others.delete(key);
      this.run((os, tx) => {
        const get = os.get(key);
        get.onsuccess = () => {
          const m = this.merge(key, get.result, value);
          if (m.put !== null) os.put(m.put, key);
          if (!m.behind) return;
          // The game reads the stored state back: its own store then holds it too.
          if (this.records.get(key) === value) this.records.set(key, m.put !== null ? m.put : get.result);
          tx.addEventListener('complete', () => this.showStored());
        };
      });
      return !this.refusing;
    },
    // Whatever the value is: a record the game cannot read is kept as it was.
    move(key, aside) {
      const value = this.records.get(key), other = this.others.has(key);
      if (value === undefined && !other) return;
      this.records.delete(key);
      this.others.delete(key);
      if (other) this.others.add(aside); else this.records.set(aside, value);
      this.run((os) => {
        const get = os.get(key);
        get.onsuccess = () => {
          if (get.result === undefined) return;
          os.put(get.result, aside);
          os.delete(key);
        };
      });
    },
    remove(key) {
      this.records.delete(key);
      this.others.delete(key);
      this.run((os) => os.delete(key));
    },

    // What to put over the stored value instead of ours: { put: text or null, behind }.
    // Only the settings carry progress; any other record is the page's last word.
    merge(key, stored, ours) {
      if (key !== SETTINGS || typeof stored !== 'string' || stored === ours || !this.game) return { put: ours, behind: false };
      const answer = this.mergeSettings(stored, ours === undefined ? '' : ours);
      if (answer[0] === '^') return { put: null, behind: true };
      if (answer[0] === '+') return { put: answer.slice(1), behind: true };
      return { put: ours, behind: false };
    },
    mergeSettings(stored, ours) {
      const g = this.game, a = utf8.encode(stored), b = utf8.encode(ours);
      const pa = g._malloc(a.length + 1), pb = g._malloc(b.length + 1);
      try {
        g.HEAPU8.set(a, pa);
        g.HEAPU8.set(b, pb);
        const p = g._ws_merge_settings(pa, a.length, pb, b.length), heap = g.HEAPU8;
        let end = p;
        while (heap[end] !== 0) end++;
        return text.decode(heap.subarray(p, end));
      } finally {
        g._free(pa);
        g._free(pb);
      }
    },

    // One readwrite transaction for `work`, on a connection opened again if the browser
    // closed ours. A refusal reaches the game.
    run(work) {
      if (!this.ok) return;
      this.pending++;
      const attempt = (again) => this.connect().then((db) => {
        let tx;
        try {
          tx = db.transaction(RECORDS, 'readwrite', { durability: 'strict' });
        } catch (e) {
          // Closed under us with no close event: once more, on a new connection.
          if (this.db === db) this.db = null;
          if (again) return attempt(false);
          throw e;
        }
        return new Promise((resolve, reject) => {
          tx.oncomplete = resolve;
          tx.onabort = tx.onerror = () => reject(tx.error || new DOMException('aborted', 'AbortError'));
          work(tx.objectStore(RECORDS), tx);
        });
      });
      attempt(true).then(() => {
        this.pending--;
        this.committed++;
        this.refusing = false;
        if (channel) channel.postMessage('committed');
      }, (e) => {
        this.pending--;
        this.failures++;
        this.refusing = true;
        console.error('wordsearch: the browser refused a commit:', e && e.message);
        if (this.game) this.game._ws_store_refused();
        if (this.wake) this.wake();
      });
    },
    connect() {
      if (this.db) return Promise.resolve(this.db);
      if (!this.connecting) {
        this.connecting = new Promise((resolve, reject) => {
          const request = indexedDB.open(NAME, 1);
          request.onupgradeneeded = () => {
            const os = request.result.createObjectStore(RECORDS);
            // Made anew under a running page (its data cleared or evicted): what the page holds
            // goes back in at once, the consent answer with the progress.
            if (this.ok) for (const [key, value] of this.records) os.put(value, key);
          };
          request.onsuccess = () => {
            const db = request.result;
            // Closed by the browser (site data cleared, an eviction), or asked to make way
            // for a newer build's version: the next commit opens it again.
            db.onclose = () => { if (this.db === db) this.db = null; };
            db.onversionchange = () => { db.close(); if (this.db === db) this.db = null; };
            this.db = db;
            resolve(db);
          };
          request.onerror = () => reject(request.error);
          request.onblocked = () => reject(new DOMException('blocked', 'InvalidStateError'));
        }).finally(() => { this.connecting = null; });
      }
      return this.connecting;
    },

    // Opens the database and reads every record, or gives up (private browsing, storage off,
    // a browser that never answers) so the game still starts.
    open(limitMs) {
      try {
        this.movedOn = sessionStorage.getItem(MOVED_ON) === '1';
        sessionStorage.removeItem(MOVED_ON);
      } catch (e) { /* no session storage: nothing to say */ }
      return new Promise((resolve) => {
        let settled = false;
        const done = (ok) => {
          if (settled) return;
          settled = true;
          clearTimeout(timer);
          this.ok = ok;
          resolve(ok);
        };
        const timer = setTimeout(() => done(false), limitMs);
        let started;
        try { started = this.connect(); } catch (e) { done(false); return; }
        started.then((db) => {
          const cursor = db.transaction(RECORDS, 'readonly').objectStore(RECORDS).openCursor();
          cursor.onsuccess = () => {
            const c = cursor.result;
            if (!c) { done(true); return; }
            if (typeof c.key === 'string') {
              if (typeof c.value === 'string') this.records.set(c.key, c.value); else this.others.add(c.key);
            }
            c.continue();
          };
          cursor.onerror = () => done(false);
        }).catch(() => done(false));
      });
    },

    // The game started: merges go to it, refusals too, and it is told when it is behind.
    attach(game, wake) {
      this.game = game;
      this.wake = wake;
      listen();
    },

    // Whether the stored game moved on past this page's (another tab committed, the page
    // was in the back/forward cache, or it was hidden a while).
    check() {
      if (!this.ok || !this.game) return;
      this.connect().then((db) => {
        const get = db.transaction(RECORDS, 'readonly').objectStore(RECORDS).get(SETTINGS);
        get.onsuccess = () => { if (this.merge(SETTINGS, get.result, this.records.get(SETTINGS)).behind) this.showStored(); };
      }).catch(() => { /* the next commit says it */ });
    },
    // The page starts again from the stored game: at once when it is hidden or no finger is
    // down, else as the last finger lifts.
    showStored() {
      if (this.restarting) return;
      if (document.visibilityState !== 'hidden' && pressed.size > 0) {
        this.restartOnLift = true;
        return;
      }
      this.restarting = true;
      try { sessionStorage.setItem(MOVED_ON, '1'); } catch (e) { /* reloads all the same */ }
      location.reload();
    },
  };

  const pressed = new Set();
  function listen() {
    const open = () => {
      if (typeof BroadcastChannel !== 'function' || channel) return;
      channel = new BroadcastChannel(NAME);
      channel.onmessage = () => store.check();
    };
    open();
    addEventListener('pointerdown', (e) => pressed.add(e.pointerId), true);
    const lifted = (e) => {
      pressed.delete(e.pointerId);
      if (pressed.size === 0 && store.restartOnLift) store.showStored();
    };
    addEventListener('pointerup', lifted, true);
    addEventListener('pointercancel', lifted, true);
    // A page in the back/forward cache hears nothing: it looks when it comes back.
    addEventListener('pagehide', (e) => {
      if (e.persisted && channel) { channel.close(); channel = null; }
    });
    addEventListener('pageshow', (e) => {
      if (!e.persisted) return;
      open();
      store.check();
    });
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') {
        store.check();
      } else if (store.restartOnLift) {
        // Hidden with a finger still counted down: no lift is coming now.
        pressed.clear();
        store.showStored();
      }
    });
  }

  return store;
}
