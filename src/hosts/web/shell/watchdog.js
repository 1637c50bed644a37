// The page's watch over its own start: the page's first script, so it runs however little of
// the page arrives. Until the game's first frame it waits for the page to keep coming (each
// module part, the page's end) and the game to start; a stall, a start that takes too long, a
// script or module that fails, or a page whose scripts never came: the player is told in words
// and offered Try again, and a page that failed offline tries again when the connection is back.
'use strict';

const WSLoad = (() => {
  // The bounds: no news of the page for kStallMs while it arrives, or no first frame kStartMs
  // after it is all there (a slow phone compiles and starts in a few seconds). A test may set
  // shorter ones before the page runs.
  const bounds = Object.assign({ stallMs: 15000, startMs: 30000 }, window.wordsearchLoadBounds || {});
  const kMessage = 'The game could not load. Check the connection and try again.';
  const state = { started: false, failed: false, reason: '', lastNews: Date.now(), complete: false, offline: false };
  let timer = 0;

  function watch() {
    clearTimeout(timer);
    if (state.started || state.failed) return;
    const bound = state.complete ? bounds.startMs : bounds.stallMs;
    const left = state.lastNews + bound - Date.now();
    if (left <= 0) fail(state.complete ? 'the game did not start in time' : 'the page stopped arriving');
    else timer = setTimeout(watch, left);
  }
  function news() {
    state.lastNews = Date.now();
    watch();
  }

  // Past every cache: the offline copy and its worker go (a damaged copy cannot come back),
  // then the page is asked for again. Offline there is nothing else to load from, so the copy
  // is kept and the page only reloaded.
  async function retry() {
    console.info('wordsearch: trying again');
    if (navigator.onLine !== false) {
      try {
        if (navigator.serviceWorker) {
          const registrations = await navigator.serviceWorker.getRegistrations();
          await Promise.all(registrations.map((r) => r.unregister()));
        }
        if (window.caches) {
          const keys = await caches.keys();
          await Promise.all(keys.filter((k) => k.startsWith('wordsearch-')).map((k) => caches.delete(k)));
        }
      } catch (e) {
        console.info('wordsearch: the offline copy could not be cleared:', e && e.message);
      }
    }
    location.reload();
  }

  function show() {
    const splash = document.getElementById('splash');
    if (splash) splash.style.display = 'none';
    const box = document.createElement('div');
    box.id = 'load-failed';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-labelledby', 'load-failed-text');
    Object.assign(box.style, {
      position: 'fixed', inset: '0', display: 'flex', flexDirection: 'column', alignItems: 'center',
      justifyContent: 'center', padding: '24px', background: '#0B1D3A', color: '#fff', textAlign: 'center',
      font: '700 20px Roboto, "DejaVu Sans", sans-serif', zIndex: '10',
    });
    const text = document.createElement('p');
    text.id = 'load-failed-text';
    text.textContent = kMessage;
    Object.assign(text.style, { margin: '0 0 24px', maxWidth: '22em', lineHeight: '1.4' });
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Try again';
    Object.assign(button.style, {
      font: 'inherit', color: '#0B1D3A', background: '#F0E442', border: '0', borderRadius: '28px',
      padding: '14px 36px', minWidth: '48px', minHeight: '48px', cursor: 'pointer',
    });
    button.addEventListener('click', retry);
    box.append(text, button);
    (document.body || document.documentElement).append(box);
    button.focus();
  }

  function fail(reason) {
    if (state.started || state.failed) return;
    state.failed = true;
    state.reason = String(reason);
    state.offline = navigator.onLine === false;
    clearTimeout(timer);
    console.error('wordsearch: the game could not load:', state.reason);
    if (document.readyState === 'loading' && !document.body) {
      document.addEventListener('DOMContentLoaded', show, { once: true });
      setTimeout(() => { if (!document.getElementById('load-failed')) show(); }, 0);
    } else {
      show();
    }
  }

  // A script of the page that throws before the game is up, or one cut short (a syntax error).
  window.addEventListener('error', (e) => {
    if (!state.started) fail(e.message || 'a script failed');
  });
  // The page is all there: without the page's own script it cannot start (it was cut, or its
  // copy damaged).
  document.addEventListener('DOMContentLoaded', () => {
    state.complete = true;
    if (!window.WS) fail('the page arrived without its scripts');
    else news();
  });
  // Lost mid-way: the rest of the page cannot come. Back online, a failed start tries again.
  window.addEventListener('offline', () => {
    if (!state.started && document.readyState === 'loading') fail('the connection went while the page arrived');
  });
  // Back online, a failed start tries again (asked as well as told: a page that loaded offline
  // is not always told).
  window.addEventListener('online', () => { if (state.failed && !state.started) retry(); });
  const backOnline = setInterval(() => {
    if (state.started) clearInterval(backOnline);
    else if (state.failed && state.offline && navigator.onLine) { clearInterval(backOnline); retry(); }
    else if (state.failed) state.offline = state.offline || navigator.onLine === false;
  }, 1000);
  watch();

  return {
    news,
    fail,
    // The game is up: a start that came after all (past a bound) takes the message away.
    started() {
      state.started = true;
      clearTimeout(timer);
      const box = document.getElementById('load-failed');
      if (box) box.remove();
    },
    state: () => ({ ...state }),
  };
})();
