// The page's side of the real-adverts variant's SDK calls (real_ads/page_sdk_bridge.h): each
// goes to the page's adapter in `WSAds` (real_ads.js), which answers through ws_sdk_event.
mergeInto(LibraryManager.library, {
  // An answer into the module: `text` crosses as UTF-8 for the call's length only.
  $wsSdkSend: function (handle, kind, text, amount) {
    const size = lengthBytesUTF8(text) + 1, p = _malloc(size);
    stringToUTF8(text, p, size);
    _ws_sdk_event(handle, kind, p, amount);
    _free(p);
  },
  $wsAds__deps: ['$wsSdkSend'],
  $wsAds: function () { WSAds.attach(wsSdkSend); return WSAds; },
  ws_gpt_start__deps: ['$wsAds'],
  ws_gpt_start: function (handle, underAge) { wsAds().start(handle, underAge !== 0); },
  ws_gpt_banner__deps: ['$wsAds'],
  ws_gpt_banner: function (handle, path, w, h, which) { wsAds().banner(handle, UTF8ToString(path), w, h, which === 1); },
  ws_gpt_banner_shown__deps: ['$wsAds'],
  ws_gpt_banner_shown: function (handle, shown) { wsAds().bannerShown(handle, shown !== 0); },
  ws_gpt_full_screen__deps: ['$wsAds'],
  ws_gpt_full_screen: function (handle, path, rewarded) { wsAds().fullScreen(handle, UTF8ToString(path), rewarded !== 0); },
  ws_gpt_show__deps: ['$wsAds'],
  ws_gpt_show: function (handle) { return wsAds().show(handle) ? 1 : 0; },
  ws_gpt_destroy__deps: ['$wsAds'],
  ws_gpt_destroy: function (handle) { wsAds().destroy(handle); },
  ws_tcf_update__deps: ['$wsAds'],
  ws_tcf_update: function (handle, underAge) { wsAds().consentUpdate(handle, underAge !== 0); },
  ws_tcf_form__deps: ['$wsAds'],
  ws_tcf_form: function (handle) { wsAds().consentForm(handle); },
  ws_tcf_can_request_ads__deps: ['$wsAds'],
  ws_tcf_can_request_ads: function () { return wsAds().canRequestAds() ? 1 : 0; },
  ws_tcf_reset__deps: ['$wsAds'],
  ws_tcf_reset: function () { wsAds().consentReset(); },
  ws_ad_boxes__deps: ['$wsAds'],
  ws_ad_boxes: function (bx, by, bw, bh, rx, ry, rw, rh) { wsAds().place([bx, by, bw, bh], [rx, ry, rw, rh]); },
  ws_wake: function () { WS.wake(); },
});
