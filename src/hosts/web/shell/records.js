// The game's stored records: text values in one IndexedDB object store, read whole before the
// game starts. Other writers share them (a second tab, the installed app and a browser tab, a
// page the browser restores from its back/forward cache). Each commit is one readwrite
// transaction made whole in the task that asked for it (read, put and commit at once), so the
// browser completes it without this page's script: a page frozen or discarded right after a
// found word keeps it. The record read in it says whether another writer changed the record
// since this page last read or wrote it; only then is the stored text merged in afterwards, by
// the stores' own decision (the module's ws_merge_settings): a finished level is never undone
// and words found on the same level are united. After each commit the other pages are told; a
// page behind the stored game starts again from it. A connection the browser closes (site data
// cleared, an eviction) is opened again, and a commit it refuses is told to the game, which then
// says progress is not being saved.
'use strict';

function createRecordStore() {
  const NAME = 'wordsearch', RECORDS = 'records', SETTINGS = 'settings', MOVED_ON = 'wordsearch-moved-on';
  const utf8 = new TextEncoder(), text = new TextDecoder();
  let channel = null;

  const store = {
    ok: false,            // the database opened at start; false: this visit keeps nothing
    db: null,
    records: new Map(),   // key -> the text the game last read or wrote
    seen: new Map(),      // key -> the text this page last read from the database or put in it
    others: new Set(),    // keys whose stored value is not text (kept aside by the game)
    pending: 0, committed: 0, failures: 0,
    commitMs: [],         // how long the browser took over each commit once it was asked (the last 50)
    refusing: false,      // a commit was refused and none has gone through since
    movedOn: false,       // this load came from a page that was behind the stored game
    behind: false,        // another writer moved the stored game on: this page starts again from it
    game: null, wake: null, connecting: null, restarting: false, restartOnLift: false,

    read(key) { return this.records.get(key); },
    holdsOther(key) { return this.others.has(key); },

    // True unless the database is refusing commits (the last one was refused): the game then
    // takes this commit as failed too, though it is tried like any other.
    write(key, value) {
      this.records.set(key, value);
      this.others.delete(key);
      // Transactions over one store run in the order they were made: a later commit of this
      // page finds this one's text unless another writer came between.
      this.run((os, tx) => {
        const seen = this.seen.get(key), get = os.get(key);
        if (this.behind && key === SETTINGS) {
          // About to start again from the stored game: nothing of ours goes over it unmerged.
          get.onsuccess = () => {
            const m = this.merge(key, get.result, undefined, value);
            if (m.put !== null) os.put(m.put, key);
          };
          return false;
        }
        os.put(value, key);
        this.seen.set(key, value);
        tx.addEventListener('complete', () => { if (get.result !== seen) this.answer(key, get.result, seen, value); });
        tx.addEventListener('abort', () => { if (this.seen.get(key) === value) this.seen.set(key, seen); });
        return true;
      });
      return !this.refusing;
    },
    // Another writer changed the record before this page's commit went over it: what the
    // merge asks for goes in now, and a page behind the stored game starts again from it.
    answer(key, stored, seen, ours) {
      const m = this.merge(key, stored, seen, ours);
      if (!m.behind) return;
      this.behind = true;
      const shown = m.put !== null ? m.put : stored;
      // The game reads the stored state back: its own store then holds it too.
      if (this.records.get(key) === ours) this.records.set(key, shown);
      this.putOver(key, ours, shown, () => this.showStored());
    },
    // Puts `value` under `key` if the record still holds `expected` (else a later writer has
    // spoken since, and its text stays), then calls `done`. The caller has made the merge.
    putOver(key, expected, value, done) {
      this.run((os, tx) => {
        const get = os.get(key);
        get.onsuccess = () => { if (get.result === expected) os.put(value, key); };
        tx.addEventListener('complete', done);
      });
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
    merge(key, stored, seen, ours) {
      if (key !== SETTINGS || typeof stored !== 'string' || stored === ours || !this.game) return { put: ours, behind: false };
      const answer = this.mergeSettings(stored, seen, ours === undefined ? '' : ours);
      if (answer[0] === '^') return { put: null, behind: true };
      if (answer[0] === '+') return { put: answer.slice(1), behind: true };
      return { put: ours, behind: false };
    },
    mergeSettings(stored, seen, ours) {
      const g = this.game, a = utf8.encode(stored), b = utf8.encode(typeof seen === 'string' ? seen : ''), c = utf8.encode(ours);
      const pa = g._malloc(a.length + 1), pb = g._malloc(b.length + 1), pc = g._malloc(c.length + 1);
      try {
        g.HEAPU8.set(a, pa);
        g.HEAPU8.set(b, pb);
        g.HEAPU8.set(c, pc);
        const p = g._ws_merge_settings(pa, a.length, pb, typeof seen === 'string' ? b.length : -1, pc, c.length);
        const heap = g.HEAPU8;
        let end = p;
        while (heap[end] !== 0) end++;
        return text.decode(heap.subarray(p, end));
      } finally {
        g._free(pa);
        g._free(pb);
        g._free(pc);
      }
    },

    // One readwrite transaction for `work`, on a connection opened again if the browser
    // closed ours. A `work` that answers true has placed every request of it: the transaction
    // is committed at once, so it needs no more of this page's script (with the connection
    // open it is made in the task that asked, before the frame ends). A refusal reaches the game.
    run(work) {
      if (!this.ok) return;
      this.pending++;
      // With the connection open the transaction is made here and now, not in a promise's
      // later turn.
      const begin = (db, again) => {
        let tx;
        try {
          tx = db.transaction(RECORDS, 'readwrite', { durability: 'strict' });
        } catch (e) {
          // Closed under us with no close event: once more, on a new connection.
          if (this.db === db) this.db = null;
          if (again) return attempt(false);
          return Promise.reject(e);
        }
        return new Promise((resolve, reject) => {
          let asked = 0;
          tx.oncomplete = () => {
            if (asked) this.commitMs = this.commitMs.slice(-49).concat(performance.now() - asked);
            resolve();
          };
          tx.onabort = tx.onerror = () => reject(tx.error || new DOMException('aborted', 'AbortError'));
          if (work(tx.objectStore(RECORDS), tx) === true && tx.commit) {
            try {
              tx.commit();
              asked = performance.now();
            } catch (e) { /* aborted already: its abort event says why */ }
          }
        });
      };
      const attempt = (again) => (this.db ? begin(this.db, again) : this.connect().then((db) => begin(db, again)));
      attempt(true).then(() => {
        this.pending--;
        this.committed++;
        this.refusing = false;
        if (channel) channel.postMessage('committed');
      }, (e) => {
        this.pending--;
        this.failures++;
        this.refusing = true;
        // The reason by its name (QuotaExceededError, AbortError, ...) as well as its words.
        console.error(`wordsearch: the browser refused a commit (${(e && e.name) || 'Error'}):`, e && e.message);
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
              if (typeof c.value === 'string') {
                this.records.set(c.key, c.value);
                this.seen.set(c.key, c.value);
              } else {
                this.others.add(c.key);
              }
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
        get.onsuccess = () => {
          const stored = get.result, seen = this.seen.get(SETTINGS);
          if (stored === seen) return;  // this page's own last commit
          const m = this.merge(SETTINGS, stored, seen, this.records.get(SETTINGS));
          if (!m.behind) return;
          this.behind = true;
          // A merged text is put in before the page starts again from it, so that words only
          // this page held are kept whatever the other writer does next.
          if (m.put === null) this.showStored(); else this.putOver(SETTINGS, stored, m.put, () => this.showStored());
        };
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
