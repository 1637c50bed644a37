// The player's input on the page: pointers are fingers on the canvas, a computer's keyboard
// drives the page's focus and the canvas's cursor, the phone's back gesture closes the game's
// panels, and a hidden page lets go of every finger. Listened to once the module has started.
'use strict';

// `game` is the started module; `want` asks for a frame, `resize` fits the canvas again, and
// `audio` is woken by a touch (sound.js).
function listenForInput(game, canvas, want, resize, audio) {
  const fingers = new Map();  // pointerId -> finger 0..15
  function fingerFor(id, add) {
    if (fingers.has(id)) return fingers.get(id);
    if (!add) return -1;
    for (let f = 0; f < 16; f++) {
      if (![...fingers.values()].includes(f)) { fingers.set(id, f); return f; }
    }
    return -1;
  }
  function send(phase, e) {
    const f = fingerFor(e.pointerId, phase === 0);
    if (f < 0) return;
    const r = canvas.getBoundingClientRect(), sx = canvas.width / r.width, sy = canvas.height / r.height;
    game._ws_pointer(phase, f, (e.clientX - r.left) * sx, (e.clientY - r.top) * sy);
    if (phase >= 2) fingers.delete(e.pointerId);
    want();
  }
  function cancelAll() {
    fingers.clear();
    game._ws_hidden();
    want();
  }
  // Browsers skip history entries made without a touch when going back: the entry is made
  // again once the player has touched the page, and after a back at the root that could not
  // leave (the first page of its tab).
  let backArmed = false;
  function armBack() {
    if (backArmed && history.state && history.state.game) return;
    backArmed = true;
    history.pushState({ game: true }, '');
  }

  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* gone already */ }
    send(0, e);
    if (e.pointerType === 'mouse') audio.unlockSoon();
    armBack();
  });
  canvas.addEventListener('pointermove', (e) => { if (fingers.has(e.pointerId)) send(1, e); });
  canvas.addEventListener('pointerup', (e) => { send(2, e); audio.unlockSoon(); armBack(); });
  canvas.addEventListener('pointercancel', (e) => send(3, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // Touch events are taken by the pointer events above; these only stop the page from
  // scrolling, zooming or bouncing under a drag on browsers that ignore touch-action.
  canvas.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') cancelAll();
    else { game._ws_shown(); want(); }
  });
  window.addEventListener('pagehide', cancelAll);
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
  // A computer's keyboard. The page's focus is the keyboard's model: Tab and Shift-Tab move
  // it over the mirror's nodes (the browser's own order), and keys aimed at a focused node
  // are that node's (a button presses on Enter and Space, the grid moves and takes letters).
  // Escape is the back key wherever focus is: it closes the topmost dialog. With focus on
  // the page itself, the arrows and Space drag from the canvas's cursor and Enter presses.
  const keys = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, ' ': 4, Enter: 7 };
  const onPage = (e) => !WSMirror.owns(e.target) && !e.altKey && !e.ctrlKey && !e.metaKey;
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') { e.preventDefault(); game._ws_back(); }
    else if (e.key in keys && onPage(e)) { e.preventDefault(); game._ws_key(keys[e.key], 1, e.repeat ? 1 : 0); }
    else return;
    want();
  });
  window.addEventListener('keyup', (e) => {
    if (!(e.key in keys) || !onPage(e)) return;
    game._ws_key(keys[e.key], 0, 0);
    want();
  });
  // The phone's back gesture: a history entry of our own that each back closes a panel
  // with, put back at once. With nothing open the back is the browser's, as at the root of
  // any app: the page's own entries go too, and the player leaves.
  window.addEventListener('popstate', () => {
    const closed = game._ws_system_back();
    want();
    if (closed) history.pushState({ game: true }, '');
    else history.back();
  });
  history.replaceState({ game: false }, '');
  history.pushState({ game: true }, '');
}
