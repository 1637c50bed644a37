// The test's consent platform: the IAB's own CmpApi serving a real __tcfapi, answering as the
// test chose in `window.STAND_IN_CMP` before the page loaded:
//   visit: 'first' (its form shown, answered after answerMs), 'later' (the stored choice),
//   'not-applicable' (no consent needed here); tcString: the choice, encoded by the IAB's core
//   library; reshow: true to offer the ad server's privacy messaging's re-show call.
'use strict';
(async () => {
  const plan = Object.assign({ visit: 'first', answerMs: 400, tcString: '', reshow: false }, window.STAND_IN_CMP || {});
  const { CmpApi } = await import('/stand-in/tcf/cmpapi/index.js');
  // A test's CMP id and version; the service-specific scope, as a site's own platform uses.
  const api = new CmpApi(2, 1, true);
  // How many times the form was shown, and when it was last answered (the page's clock).
  const state = (window.standInCmp = { shown: 0, answeredAt: 0 });
  const ask = () => {
    state.shown++;
    api.update('', true);
    setTimeout(() => {
      state.answeredAt = performance.now();
      api.update(plan.tcString, false);
    }, plan.answerMs);
  };
  if (plan.visit === 'not-applicable') api.update(null);
  else if (plan.visit === 'later') api.update(plan.tcString, false);
  else ask();
  if (plan.reshow) {
    const run = (f) => f();
    window.googlefc = { callbackQueue: { push: (...fs) => fs.forEach(run) }, showRevocationMessage: ask };
  }
})();
