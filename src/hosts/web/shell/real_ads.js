// @ts-check
// The real-adverts variant's page side: the ad server's page script (googletag) behind the
// game's advert SDK, and the consent platform's standard page API (__tcfapi) behind its
// consent SDK. The game's calls come through sdk_library.js; every answer goes back by handle,
// always from a later task of the browser's, never inside the call that asked.
'use strict';

const WSAds = (() => {
  const block = document.getElementById('ads-config');
  /** @type {{gptScript: string, cmpScript: string}} */
  const config = JSON.parse(block ? block.textContent || '{}' : '{}');
  // Answers, as the module numbers them (real_ads/page_sdk_bridge.h).
  const READY = 0, LOADED = 1, LOAD_FAILED = 2, SHOW_FAILED = 3, EARNED = 4, CLOSED = 5;
  const CONSENT_UPDATED = 6, FORM_DONE = 7;
  // How long each wait may last before it counts as no answer: the ad server's script, a
  // full-screen slot's ready event (a capped format answers with silence), the consent
  // platform's page API, and a rewarded close waiting for its grant.
  const START_LIMIT_MS = 8000, READY_LIMIT_MS = 15000, CMP_LIMIT_MS = 8000, GRANT_HOLD_MS = 1000;

  /** @type {(handle: number, kind: number, text: string, amount: number) => void} */
  let send = () => {};
  function attach(/** @type {typeof send} */ s) { send = s; }
  function answer(/** @type {number} */ handle, /** @type {number} */ kind, text = '', amount = 0) {
    setTimeout(() => send(handle, kind, text, amount), 0);
  }
  function addScript(/** @type {string} */ src, /** @type {() => void} */ failed) {
    const s = document.createElement('script');
    s.async = true;
    s.src = src;
    s.onerror = failed;
    document.head.appendChild(s);
  }

  // --- the ad server ------------------------------------------------------------------------
  /** @typedef {{kind: 'banner'|'rect'|'interstitial'|'rewarded', slot: googletag.Slot|null, div: HTMLElement|null,
   *   timer: number, ready: googletag.events.RewardedSlotReadyEvent|googletag.events.GameManualInterstitialSlotReadyEvent|null,
   *   shown: boolean, granted: boolean, closeTimer: number, done: boolean}} Slot */
  /** @type {Map<number, Slot>} */
  const slots = new Map();
  /** @type {Map<googletag.Slot, number>} */
  const bySlot = new Map();
  /** @type {'idle'|'pending'|'ready'|'unavailable'} */
  let state = 'idle';
  /** @type {Array<{run: () => void, fail: () => void}>} */
  let waiting = [];
  /** @type {number[]} */
  const startHandles = [];
  let underAgeOfConsent = false;

  function whenReady(/** @type {() => void} */ run, /** @type {() => void} */ fail) {
    if (state === 'ready') run();
    else if (state === 'unavailable') fail();
    else {
      waiting.push({ run, fail });
      if (state === 'idle') begin();
    }
  }
  function finish(/** @type {boolean} */ ok) {
    if (state !== 'pending') return;
    state = ok ? 'ready' : 'unavailable';
    if (!ok) console.info('wordsearch: the ad server did not start: no adverts this visit');
    for (const h of startHandles.splice(0)) answer(h, READY, '', ok ? 1 : 0);
    const list = waiting;
    waiting = [];
    for (const w of list) (ok ? w.run : w.fail)();
  }
  // The script inserted, and in its command queue: the privacy settings, one listener per
  // event on the service (each event routed by its slot), the services on.
  function begin() {
    state = 'pending';
    const timer = setTimeout(() => finish(false), START_LIMIT_MS);
    window.googletag = window.googletag || /** @type {typeof googletag} */ (/** @type {unknown} */ ({ cmd: [] }));
    googletag.cmd.push(() => {
      if (state !== 'pending') return;
      clearTimeout(timer);
      const pubads = googletag.pubads();
      pubads.setPrivacySettings({ underAgeOfConsent });
      // The page's content policy is strict, and the ad server renders under one only across
      // domains (its content-policy guide).
      pubads.setForceSafeFrame(true);
      pubads.addEventListener('slotRenderEnded', (e) => {
        const h = bySlot.get(e.slot);
        if (h !== undefined && e.isEmpty) fail(h, 'no fill');
      });
      pubads.addEventListener('rewardedSlotReady', (e) => ready(e.slot, e));
      pubads.addEventListener('gameManualInterstitialSlotReady', (e) => ready(e.slot, e));
      pubads.addEventListener('rewardedSlotGranted', (e) => {
        const h = bySlot.get(e.slot), s = h === undefined ? undefined : slots.get(h);
        if (h === undefined || !s || s.granted) return;
        s.granted = true;
        answer(h, EARNED, e.payload ? e.payload.type : '', e.payload ? e.payload.amount : 0);
        if (s.closeTimer) { clearTimeout(s.closeTimer); close(h); }
      });
      pubads.addEventListener('rewardedSlotClosed', (e) => {
        const h = bySlot.get(e.slot), s = h === undefined ? undefined : slots.get(h);
        if (h === undefined || !s) return;
        // The grant may come just after the close: it is waited for a moment, so the reward
        // is never lost to the order the two arrive in. The game is the player's again at once.
        uncover();
        if (s.granted) close(h);
        else s.closeTimer = setTimeout(() => close(h), GRANT_HOLD_MS);
      });
      pubads.addEventListener('gameManualInterstitialSlotClosed', (e) => {
        const h = bySlot.get(e.slot);
        if (h !== undefined) close(h);
      });
      googletag.enableServices();
      finish(true);
    });
    addScript(config.gptScript, () => finish(false));
  }
  function start(/** @type {number} */ handle, /** @type {boolean} */ underAge) {
    underAgeOfConsent = underAge;
    if (state === 'ready') {
      googletag.pubads().setPrivacySettings({ underAgeOfConsent });
      answer(handle, READY, '', 1);
    } else if (state === 'unavailable') {
      answer(handle, READY, '', 0);
    } else {
      startHandles.push(handle);
      if (state === 'idle') begin();
    }
  }

  function record(/** @type {number} */ handle, /** @type {Slot['kind']} */ kind) {
    /** @type {Slot} */
    const s = { kind, slot: null, div: null, timer: 0, ready: null, shown: false, granted: false, closeTimer: 0, done: false };
    slots.set(handle, s);
    return s;
  }
  function drop(/** @type {number} */ handle) {
    const s = slots.get(handle);
    if (!s) return;
    slots.delete(handle);
    clearTimeout(s.timer);
    clearTimeout(s.closeTimer);
    if (s.shown && !s.done) uncover();
    if (s.slot) {
      bySlot.delete(s.slot);
      if (state === 'ready') googletag.destroySlots([s.slot]);
    }
    if (s.div) s.div.remove();
  }
  function fail(/** @type {number} */ handle, /** @type {string} */ why) {
    const s = slots.get(handle);
    if (!s || s.done || s.ready) return;
    s.done = true;
    answer(handle, LOAD_FAILED, why);
    // The div (a banner's) stays until the game destroys the view; the slot goes now.
    clearTimeout(s.timer);
    if (s.slot) {
      bySlot.delete(s.slot);
      googletag.destroySlots([s.slot]);
      s.slot = null;
    }
  }
  function ready(/** @type {googletag.Slot} */ slot,
                 /** @type {googletag.events.RewardedSlotReadyEvent|googletag.events.GameManualInterstitialSlotReadyEvent} */ e) {
    const h = bySlot.get(slot), s = h === undefined ? undefined : slots.get(h);
    if (h === undefined || !s || s.done || s.ready) return;
    clearTimeout(s.timer);
    s.ready = e;
    answer(h, LOADED);
  }
  function close(/** @type {number} */ handle) {
    const s = slots.get(handle);
    if (!s || s.done) return;
    s.done = true;
    uncover();
    answer(handle, CLOSED);
  }

  // The banner boxes in page points, [x, y, w, h], as the layout last placed them.
  /** @type {Record<'banner'|'rect', number[]>} */
  const boxes = { banner: [0, 0, 0, 0], rect: [0, 0, 0, 0] };
  function fit(/** @type {HTMLElement} */ div, /** @type {number[]} */ box) {
    div.style.left = box[0] + 'px';
    div.style.top = box[1] + 'px';
    div.style.width = box[2] + 'px';
    div.style.height = box[3] + 'px';
  }
  function place(/** @type {number[]} */ banner, /** @type {number[]} */ rect) {
    boxes.banner = banner;
    boxes.rect = rect;
    for (const s of slots.values()) if (s.div && (s.kind === 'banner' || s.kind === 'rect')) fit(s.div, boxes[s.kind]);
  }
  // Banner and rectangle divs sit above the canvas and after the mirror, so the game's own
  // controls come first in the page's order.
  function banner(/** @type {number} */ handle, /** @type {string} */ path, /** @type {number} */ w,
                  /** @type {number} */ h, /** @type {boolean} */ rect) {
    const which = rect ? 'rect' : 'banner';
    const s = record(handle, which);
    const div = document.createElement('div');
    div.id = 'ws-ad-' + handle;
    div.className = 'ws-ad';
    div.dataset.path = path;
    div.style.cssText = 'position:fixed;display:none;align-items:center;justify-content:center;z-index:1';
    fit(div, boxes[which]);
    document.body.appendChild(div);
    s.div = div;
    whenReady(() => {
      if (slots.get(handle) !== s) return;
      const slot = googletag.defineSlot(path, [w, h], div.id);
      if (!slot) { fail(handle, 'the ad server made no slot'); return; }
      slot.addService(googletag.pubads());
      s.slot = slot;
      bySlot.set(slot, handle);
      googletag.display(slot);
    }, () => fail(handle, 'the ad server is not there'));
  }
  function bannerShown(/** @type {number} */ handle, /** @type {boolean} */ shown) {
    const s = slots.get(handle);
    if (s && s.div) s.div.style.display = shown ? 'flex' : 'none';
  }
  function fullScreen(/** @type {number} */ handle, /** @type {string} */ path, /** @type {boolean} */ rewarded) {
    const s = record(handle, rewarded ? 'rewarded' : 'interstitial');
    whenReady(() => {
      if (slots.get(handle) !== s) return;
      const formats = googletag.enums.OutOfPageFormat;
      const slot = googletag.defineOutOfPageSlot(path, rewarded ? formats.REWARDED : formats.GAME_MANUAL_INTERSTITIAL);
      // No slot: this page or browser takes no such format.
      if (!slot) { fail(handle, 'the ad server made no slot'); return; }
      slot.addService(googletag.pubads());
      s.slot = slot;
      bySlot.set(slot, handle);
      s.timer = setTimeout(() => fail(handle, 'no answer'), READY_LIMIT_MS);
      googletag.display(slot);
    }, () => fail(handle, 'the ad server is not there'));
  }
  function show(/** @type {number} */ handle) {
    const s = slots.get(handle);
    if (!s || !s.ready || s.shown || s.done || covered) return false;
    cover();
    const made = 'makeRewardedVisible' in s.ready ? s.ready.makeRewardedVisible() : s.ready.makeGameManualInterstitialVisible();
    if (made === false) { uncover(); return false; }
    s.shown = true;
    return true;
  }
  function destroy(/** @type {number} */ handle) { drop(handle); }

  // While a full-screen advert covers the game, the game takes no input and makes no sound.
  let covered = false;
  function cover() {
    covered = true;
    for (const id of ['game', 'mirror']) {
      const e = document.getElementById(id);
      if (e) e.inert = true;
    }
    WS.audio.stopAll();
  }
  function uncover() {
    if (!covered) return;
    covered = false;
    for (const id of ['game', 'mirror']) {
      const e = document.getElementById(id);
      if (e) e.inert = false;
    }
  }
  const play = WS.audio.play;
  WS.audio.play = function (/** @type {string} */ name, /** @type {number} */ volume) {
    if (!covered) play.call(this, name, volume);
  };
  for (const type of ['keydown', 'keyup', 'pointerdown']) {
    window.addEventListener(type, (e) => { if (covered) e.stopImmediatePropagation(); }, true);
  }

  // --- the consent platform -----------------------------------------------------------------
  /** @type {TCData|null} */
  let lastEvent = null;
  let gathered = false, cmpState = 'idle';
  /** @type {number[]} */
  let updates = [];
  /** @type {number[]} */
  let forms = [];
  function consentEvent(/** @type {TCData} */ tcData, /** @type {boolean} */ success) {
    if (!success) {
      for (const h of updates.splice(0)) answer(h, CONSENT_UPDATED, 'the consent platform failed to answer');
      return;
    }
    lastEvent = tcData;
    const status = tcData.eventStatus;
    gathered = tcData.gdprApplies === false || status === 'tcloaded' || status === 'useractioncomplete';
    if (gathered || status === 'cmpuishown') for (const h of updates.splice(0)) answer(h, CONSENT_UPDATED);
    if (status !== 'cmpuishown') for (const h of forms.splice(0)) answer(h, FORM_DONE);
    WS.wake();
  }
  function listenToPlatform() {
    cmpState = 'pending';
    const began = performance.now();
    let timer = 0;
    const look = () => {
      if (cmpState !== 'pending') return;
      if (typeof window.__tcfapi === 'function') {
        cmpState = 'listening';
        window.__tcfapi('addEventListener', 2, consentEvent);
      } else if (performance.now() - began > CMP_LIMIT_MS) {
        cmpState = 'idle';
        for (const h of updates.splice(0)) answer(h, CONSENT_UPDATED, 'no consent platform on the page');
      } else {
        timer = setTimeout(look, 50);
      }
    };
    addScript(config.cmpScript, () => {
      if (cmpState !== 'pending') return;
      cmpState = 'idle';
      clearTimeout(timer);
      for (const h of updates.splice(0)) answer(h, CONSENT_UPDATED, 'the consent platform\'s script did not load');
    });
    look();
  }
  function consentUpdate(/** @type {number} */ handle, /** @type {boolean} */ underAge) {
    underAgeOfConsent = underAge;
    if (config.cmpScript === 'none') {
      // The publisher says no visitor here needs consent.
      gathered = true;
      answer(handle, CONSENT_UPDATED);
      return;
    }
    if (lastEvent) { answer(handle, CONSENT_UPDATED); return; }
    updates.push(handle);
    if (cmpState === 'idle') listenToPlatform();
  }
  function consentForm(/** @type {number} */ handle) {
    // The platform draws its own form: it is waited for only while it is up.
    if (lastEvent && lastEvent.eventStatus === 'cmpuishown') forms.push(handle);
    else answer(handle, FORM_DONE);
  }
  // The ad server's own privacy messaging can show its message again; the standard page API
  // has no such call, so elsewhere the player is told.
  function consentReset() {
    const fc = window.googlefc, reshow = fc && fc.showRevocationMessage;
    if (fc && typeof reshow === 'function') {
      lastEvent = null;
      gathered = false;
      (fc.callbackQueue = fc.callbackQueue || []).push(() => reshow.call(fc));
    } else if (config.cmpScript !== 'none') {
      WS.notice('Your privacy choices are kept by this site\'s consent platform, which offers no way to change them here.');
    }
  }

  return { attach, start, banner, bannerShown, fullScreen, show, destroy, place, consentUpdate, consentForm,
           canRequestAds: () => gathered, consentReset, covered: () => covered };
})();
