// A stand-in for the ad server's page script, for the browser tests (offline): the calls the
// game's adapter makes, written from the ad server's public reference and its documented event
// order, with answers a test chooses before the page loads in `window.STAND_IN`:
//   outcomes: {path: 'fill' | 'empty' | 'silent'}  (default fill; silent: no event at all, as
//             a capped out-of-page format answers), nullSlot: [path] (define returns null),
//   delayMs: {path: ms} (a slow answer; default 150), startMs (before the API is ready),
//   closeFirst: true (a rewarded close arrives before its grant), noGrant: true.
// What the page asked is kept in googletag.standIn.log, and shown adverts carry a close
// button (#stand-in-close) a real click closes.
'use strict';
(() => {
  /** @type {any} */
  const plan = Object.assign({ outcomes: {}, nullSlot: [], delayMs: {}, startMs: 0 }, window.STAND_IN || {});
  const gt = (window.googletag = window.googletag || { cmd: [] });
  // [what, path or detail, when (the page's clock)]
  const log = [];
  const note = (what, detail) => log.push([what, detail, performance.now()]);
  const listeners = new Map();
  const live = new Set();
  let enabled = false, showing = null;
  // Values of the stand-in's own: an adapter that hard-coded the real ones would define the
  // wrong format here.
  const OutOfPageFormat = { TOP_ANCHOR: 102, BOTTOM_ANCHOR: 103, REWARDED: 104, INTERSTITIAL: 105,
                            LEFT_SIDE_RAIL: 106, RIGHT_SIDE_RAIL: 107, GAME_MANUAL_INTERSTITIAL: 108 };

  function emit(type, fields) {
    const event = Object.assign({ type, serviceName: 'publisher_ads' }, fields);
    for (const l of listeners.get(type) || []) l(event);
  }
  class Slot {
    constructor(path, size, div, format) {
      Object.assign(this, { path, size, div, format, destroyed: false, content: null });
      this.services = [];
    }
    addService(s) { this.services.push(s); return this; }
    getAdUnitPath() { return this.path; }
    getSlotElementId() { return this.div || 'gpt-oop-' + this.path; }
  }
  const pubads = {
    addEventListener(type, l) { listeners.set(type, [...(listeners.get(type) || []), l]); return pubads; },
    removeEventListener(type, l) { listeners.set(type, (listeners.get(type) || []).filter((x) => x !== l)); return true; },
    setPrivacySettings(settings) { note('privacy', JSON.stringify(settings)); return pubads; },
    setForceSafeFrame(on) { note('safeframe', String(on)); return pubads; },
  };
  function define(path, size, div, format) {
    note('define', path);
    if (plan.nullSlot.includes(path)) return null;
    const slot = new Slot(path, size, div, format);
    live.add(slot);
    return slot;
  }
  // An out-of-page slot's visible state: the page covered whole, with a close button.
  function cover(slot) {
    if (showing || slot.destroyed) return false;
    showing = slot;
    const layer = document.createElement('div');
    layer.id = 'stand-in-advert';
    layer.dataset.path = slot.path;
    layer.style.cssText = 'position:fixed;inset:0;z-index:2147483647;background:#fff;color:#000;font:20px sans-serif';
    layer.textContent = 'Stand-in advert ' + slot.path;
    const close = document.createElement('button');
    close.id = 'stand-in-close';
    close.textContent = 'Close';
    close.style.cssText = 'position:absolute;right:8px;top:8px;width:80px;height:48px';
    close.addEventListener('click', () => uncover(slot));
    layer.appendChild(close);
    document.body.appendChild(layer);
    slot.content = layer;
    const rewarded = slot.format === OutOfPageFormat.REWARDED;
    setTimeout(() => {
      emit('slotRenderEnded', { slot, isEmpty: false, size: [1, 1] });
      emit('impressionViewable', { slot });
      if (rewarded && !plan.noGrant && !plan.closeFirst) grant(slot);
    }, 50);
    return true;
  }
  function grant(slot) { emit('rewardedSlotGranted', { slot, payload: { type: 'coins', amount: 5 } }); }
  function uncover(slot) {
    if (showing !== slot) return;
    showing = null;
    if (slot.content) slot.content.remove();
    note('closed', slot.path);
    const rewarded = slot.format === OutOfPageFormat.REWARDED;
    emit(rewarded ? 'rewardedSlotClosed' : 'gameManualInterstitialSlotClosed', { slot });
    if (rewarded && plan.closeFirst && !plan.noGrant) setTimeout(() => grant(slot), 120);
  }
  function answer(slot) {
    if (slot.destroyed) return;
    const outcome = plan.outcomes[slot.path] || 'fill';
    emit('slotRequested', { slot });
    if (outcome === 'silent') return;
    emit('slotResponseReceived', { slot });
    if (outcome === 'empty') {
      emit('slotRenderEnded', { slot, isEmpty: true, size: null });
      return;
    }
    if (slot.format === OutOfPageFormat.REWARDED) {
      emit('rewardedSlotReady', { slot, makeRewardedVisible: () => cover(slot) });
    } else if (slot.format === OutOfPageFormat.GAME_MANUAL_INTERSTITIAL) {
      emit('gameManualInterstitialSlotReady', { slot, makeGameManualInterstitialVisible: () => cover(slot) });
    } else {
      const holder = document.getElementById(slot.div);
      if (holder) {
        const ad = document.createElement('div');
        ad.className = 'stand-in-banner';
        ad.dataset.path = slot.path;
        ad.style.cssText = 'width:' + slot.size[0] + 'px;height:' + slot.size[1] + 'px;background:#ffd;color:#000;font:12px sans-serif';
        ad.textContent = 'Stand-in banner ' + slot.path;
        holder.appendChild(ad);
        slot.content = ad;
      }
      emit('slotRenderEnded', { slot, isEmpty: false, size: slot.size });
      emit('slotOnload', { slot });
    }
  }
  Object.assign(gt, {
    enums: { OutOfPageFormat },
    pubads: () => pubads,
    defineSlot: (path, size, div) => define(path, size, div, null),
    defineOutOfPageSlot: (path, format) => define(path, null, null, format),
    enableServices() { enabled = true; note('enable', ''); },
    display(target) {
      const slot = typeof target === 'string' ? [...live].find((s) => s.div === target) : target;
      if (!slot || !enabled) return;
      note('display', slot.path);
      setTimeout(() => answer(slot), plan.delayMs[slot.path] ?? 150);
    },
    destroySlots(slots) {
      for (const slot of slots || [...live]) {
        if (!live.delete(slot)) continue;
        slot.destroyed = true;
        note('destroy', slot.path);
        if (showing === slot) showing = null;
        if (slot.content) slot.content.remove();
      }
      return true;
    },
    standIn: { log, plan },
  });
  // Once ready, the queue's commands run, and later ones at once.
  setTimeout(() => {
    gt.apiReady = true;
    const queued = gt.cmd;
    gt.cmd = { push: (...fs) => { for (const f of fs) f(); return 0; } };
    for (const f of queued) f();
  }, plan.startMs);
})();
