// The page's accessible mirror of the game: the tree the game sends (ws_mirror) rendered as
// DOM over the canvas, each node where the canvas draws it, invisible; the open dialog modal
// (the rest inert); a click on a node (what a screen reader's activation sends) goes back to
// the game. It is the page's one keyboard: Tab moves over its nodes, the grid is one stop
// whose arrows move between the letters and whose Enter and Space take one, focus moves into
// a dialog as it opens and back to what opened it as it closes. The nodes take part in hit testing, so a reader's explore-by-touch finds them,
// and pass every pointer on to the canvas, so a sighted player plays as without them. What happened is said in a polite
// live region, with a vibration where the game asks for one. Only what changed is touched.
'use strict';

const WSMirror = (() => {
  const root = document.getElementById('mirror');
  const live = document.getElementById('said');
  const shown = new Map();  // id -> { el, node }
  const said = [];          // everything said (live, or as an opening dialog's text), for the tests (the latest 200)

  function make(node) {
    let el;
    switch (node.role) {
      case 'button': case 'switch':
        el = document.createElement('button');
        el.type = 'button';
        if (node.role === 'switch') el.setAttribute('role', 'switch');
        break;
      case 'dialog':
        el = document.createElement('div');
        el.setAttribute('role', 'dialog');  // modal once focus is in it (seal)
        break;
      case 'heading':
        el = document.createElement(node.parent === 'screen' ? 'h1' : 'h2');
        el.tabIndex = -1;  // where focus goes when a dialog that no control opened closes
        break;
      case 'gridcell':
        el = document.createElement('div');
        el.setAttribute('role', 'gridcell');
        el.tabIndex = -1;  // the grid's one stop is the cell last focused (roving tab index)
        break;
      case 'grid': case 'row': case 'list': case 'listitem':
        el = document.createElement('div');
        el.setAttribute('role', node.role);
        break;
      default:
        el = document.createElement('div');
    }
    el.dataset.id = node.id;
    return el;
  }

  function update(el, node, old, parentBox) {
    const b = node.box, p = parentBox || [0, 0];
    if (!old || String(old.box) !== String(b) || String(old.parentBox) !== String(p)) {
      const s = el.style;
      s.left = `${b[0] - p[0]}px`; s.top = `${b[1] - p[1]}px`; s.width = `${b[2]}px`; s.height = `${b[3]}px`;
    }
    if (!old || old.name !== node.name) {
      // Containers are named by label; everything else by its own text.
      if (['dialog', 'grid', 'list', 'screen'].includes(node.role)) {
        if (node.role === 'screen') el.removeAttribute('aria-label');
        else el.setAttribute('aria-label', node.name);
      } else if (node.role !== 'row') {
        el.textContent = node.name;
      }
    }
    if (node.role === 'switch' && (!old || old.checked !== node.checked)) el.setAttribute('aria-checked', node.checked === 1 ? 'true' : 'false');
    if (node.role === 'gridcell' && (!old || !!old.selected !== !!node.selected)) el.setAttribute('aria-selected', node.selected ? 'true' : 'false');
  }

  // The first tree waits until the board's first frame has been on screen: laying out its
  // hundred nodes in that frame's rendering would hold the board back on a slow phone. A
  // tree that comes meanwhile takes its place, so the first built is the latest.
  let waiting = null, built = false;
  function render(tree) {
    if (built) { build(tree); return; }
    if (waiting === null) {
      requestAnimationFrame(() => setTimeout(() => { built = true; build(waiting); waiting = null; }, 0));
    }
    waiting = tree;
  }

  function build(tree) {
    opened = '';
    // A dialog that opens while a node has focus: see seal.
    const held = document.activeElement;
    const opening = !!tree.modal && tree.modal !== layer && owns(held);
    const seen = new Set();
    const order = new Map();  // parent id -> its children's elements, in order
    for (const node of tree.nodes) {
      seen.add(node.id);
      let entry = shown.get(node.id);
      if (entry && entry.node.role !== node.role) { entry.el.remove(); entry = undefined; }
      const parentEntry = node.parent ? shown.get(node.parent) : null;
      const parentBox = parentEntry ? parentEntry.node.box : null;
      const el = entry ? entry.el : make(node);
      update(el, node, entry && { ...entry.node, parentBox: entry.parentBox }, parentBox);
      shown.set(node.id, { el, node, parentBox });
      const host = parentEntry ? parentEntry.el : root;
      if (!order.has(host)) order.set(host, []);
      order.get(host).push(el);
    }
    for (const [id, entry] of shown) {
      if (seen.has(id)) continue;
      if (opening && entry.el.contains(held)) stale.push(entry.el); else entry.el.remove();
      shown.delete(id);
    }
    // Children in the tree's order, moved only where they are out of it.
    for (const [host, children] of order) {
      children.forEach((el, i) => { if (host.children[i] !== el) host.insertBefore(el, host.children[i] || null); });
    }
    latest = tree;
    if (!opening && !sealing) seal();
    reading = tree.nodes;
    rove();
    describeDialogs();
    moveFocus(tree.modal || '');
    // A dialog that opens while a node has focus takes the focus first; the screen behind is
    // shut, and the node that had focus goes if it is gone from the tree, two frames later.
    // Done at once, the focused node would leave the accessibility tree before the focus moved,
    // and a reader (Orca) would put its place on the dialog's title: the focus would then be
    // news from inside the dialog, said without the dialog's title and text. (A page that
    // starts under a dialog has no such node, and is shut at once.)
    if (opening && !sealing) {
      sealing = true;
      requestAnimationFrame(() => requestAnimationFrame(() => { sealing = false; seal(); }));
    }
  }

  // An open dialog is modal; while the intro's blocker is up the screen takes nothing either.
  let latest = null, sealing = false;
  const stale = [];  // nodes gone from the tree that held focus as a dialog opened
  function seal() {
    const tree = latest;
    for (const el of stale.splice(0)) el.remove();
    for (const [id, entry] of shown) {
      if (entry.node.role === 'dialog' && entry.el.getAttribute('aria-modal') !== 'true') entry.el.setAttribute('aria-modal', 'true');
      if (entry.node.parent !== '') continue;
      const inert = tree.modal ? id !== tree.modal : (id === 'screen' && tree.inert);
      if (entry.el.inert !== inert) entry.el.inert = inert;
    }
  }

  // The grid is one stop of Tab: the cell that had focus last, else the first.
  let roving = 'cell-0';
  function rove() {
    if (!shown.has(roving)) roving = 'cell-0';
    for (const [id, entry] of shown) {
      if (entry.node.role !== 'gridcell') continue;
      const stop = id === roving ? 0 : -1;
      if (entry.el.tabIndex !== stop) entry.el.tabIndex = stop;
    }
  }

  // A dialog is named by its title and described by its texts, so a reader says both with
  // the control that takes focus.
  function describeDialogs() {
    for (const [id, entry] of shown) {
      if (entry.node.role !== 'dialog') continue;
      const texts = reading.filter((n) => n.parent === id && n.role === 'text').map((n) => n.id);
      for (const t of texts) shown.get(t).el.id = `mirror-${t}`;
      const described = texts.map((t) => `mirror-${t}`).join(' ');
      if (described && entry.el.getAttribute('aria-describedby') !== described) entry.el.setAttribute('aria-describedby', described);
    }
  }

  // Focus follows the top layer: into a dialog (its first control) as it opens; back to the
  // control that opened it as it closes, or to the board's heading where none did (the
  // privacy dialog, the win panel). Never left on the page's body or a removed node.
  let layer = '', opener = null;
  function focusable(el) { return el && el.isConnected && !el.closest('[inert]'); }
  let reading = [];  // the latest tree's nodes, in reading order
  function firstControl(id) {
    for (const node of reading)
      if (node.parent === id && (node.role === 'button' || node.role === 'switch')) return shown.get(node.id).el;
    const dialog = shown.get(id);
    return dialog ? dialog.el : null;
  }
  let lastFocused = null, stranded = false;  // the node last focused; focus owed to the screen
  function moveFocus(top) {
    if (top === layer) {
      // Focus that fell off (its node went, or the screen could not take it yet) is put back.
      const lost = document.activeElement === document.body && lastFocused && !lastFocused.isConnected;
      if (lost || (stranded && document.activeElement === document.body)) placeFocus(top);
      return;
    }
    const was = layer;
    layer = top;
    if (top) {
      // What was said before belongs to the screen behind: a reader must not read it again.
      live.replaceChildren();
      opened = plain(reading.filter((n) => n.parent === top && n.role === 'text').map((n) => n.name).join(' '));
      const from = document.activeElement;
      if (!was) opener = owns(from) ? from : null;
      placeFocus(top);
      return;
    }
    placeFocus('');
  }
  function placeFocus(top) {
    stranded = false;
    if (top) {
      const first = firstControl(top);
      if (first) {
        if (!first.matches('button')) first.tabIndex = -1;
        first.focus();
      }
      return;
    }
    if (focusable(opener)) { opener.focus(); opener = null; return; }
    const title = shown.get('title');
    if (title && focusable(title.el)) { opener = null; title.el.focus(); return; }
    stranded = true;  // the intro's blocker holds the screen: the heading takes focus once it lifts
  }

  // Keys on the mirror's nodes: the arrows move over the letters, Enter and Space take one
  // (a button's own Enter and Space press it, as the platform's buttons do).
  const moves = { ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowDown: [1, 0] };
  root.addEventListener('keydown', (e) => {
    const cell = e.target.closest && e.target.closest('[role="gridcell"]');
    if (!cell || e.altKey || e.ctrlKey || e.metaKey) return;
    const i = Number(cell.dataset.id.slice(5));
    if (e.key in moves) {
      const [dr, dc] = moves[e.key];
      const row = Math.floor(i / 9) + dr, column = (i % 9) + dc;
      e.preventDefault();
      if (row < 0 || row > 9 || column < 0 || column > 8) return;
      const next = shown.get(`cell-${row * 9 + column}`);
      if (next) { roving = next.node.id; rove(); next.el.focus(); }
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      if (!e.repeat && window.WS) WS.activate(cell.dataset.id);
    }
  });
  // Rings only for a player at the keys: focus that a dialog moves after a touch is there for a
  // screen reader, and a finger's player must not find a ring on the canvas or the page for it.
  // The first key shows the ring where focus already is.
  let keyed = false;
  function showRing(el) { if (el && window.WS && WS.focused) WS.focused(el.dataset.id); }
  document.addEventListener('keydown', () => {
    if (keyed) return;
    keyed = true;
    root.classList.add('keyed');
    const at = document.activeElement;
    if (owns(at)) showRing(at.closest('[data-id]'));
  }, true);
  document.addEventListener('pointerdown', () => { keyed = false; root.classList.remove('keyed'); }, true);
  root.addEventListener('focusin', (e) => {
    const el = e.target.closest && e.target.closest('[data-id]');
    if (!el) return;
    lastFocused = el;
    if (el.getAttribute('role') === 'gridcell' && roving !== el.dataset.id) { roving = el.dataset.id; rove(); }
    if (keyed) showRing(el);
  });

  // The text of the dialog that opened with this tree: a reader says it with the dialog's
  // title, as its description, so the live region does not say it a second time.
  let opened = '';
  const plain = (text) => text.replace(/[^\p{L}\p{N}]+/gu, ' ').trim();
  function say(text, vibrateMs) {
    said.push(text);
    if (said.length > 200) said.shift();
    if (vibrateMs > 0 && navigator.vibrate) navigator.vibrate(vibrateMs);
    if (opened && plain(text) === opened) return;
    // A new paragraph each time: a reader says it even when it repeats the last one.
    const p = document.createElement('p');
    p.textContent = text;
    live.appendChild(p);
    while (live.children.length > 3) live.firstElementChild.remove();
  }

  // A touch or a click of the mouse on a node is the canvas's. The canvas takes the pointer
  // (it captures it), and no click follows on the node: the game sees one tap, not two.
  const canvas = document.getElementById('game');
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    root.addEventListener(type, (e) => {
      if (!e.isTrusted) return;
      canvas.dispatchEvent(new PointerEvent(type, e));
    });
  }
  const still = (e) => e.preventDefault();
  root.addEventListener('touchstart', still, { passive: false });
  root.addEventListener('touchmove', still, { passive: false });
  root.addEventListener('touchend', still, { passive: false });
  root.addEventListener('mousedown', still);  // the focus stays where the keyboard left it
  root.addEventListener('contextmenu', still);

  root.addEventListener('click', (e) => {
    const el = e.target.closest && e.target.closest('[data-id]');
    if (!el || !window.WS) return;
    e.preventDefault();
    WS.activate(el.dataset.id);
  });

  function owns(target) { return target instanceof Node && root.contains(target); }

  return { render, say, said, owns, shown };
})();
