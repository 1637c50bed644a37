// What must hold after every frame, whatever the input: the selection is a straight run of
// neighbouring cells, at most 10 and none twice; the found count is 0 to 6 and matches the
// black labels; the stored level is 1 to 100; every finger down holds exactly one press, so no
// stale press can swallow the next tap.
#pragma once

#include <cstdlib>
#include <cstdio>
#include <set>

#include "hosts/headless/headless_host.h"

inline void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// `storedLevelWasValid`: an outside edit can leave any number in the store; the game clamps
// what it reads but rewrites the key only when a level is completed.
inline void CheckInvariants(HeadlessHost& host, bool storedLevelWasValid = true) {
  const GamePlay& g = host.game().gamePlay();
  const CellList& sel = g.selection();
  Require(sel.size() <= 10, "selection of at most 10 cells");
  std::set<const ItemScr*> seen(sel.begin(), sel.end());
  Require(seen.size() == sel.size(), "no cell twice in the selection");
  if (sel.size() >= 2) {
    const Vec2 a = sel[0]->GetPos(), b = sel[1]->GetPos();
    const int dx = int(b.x - a.x), dy = int(b.y - a.y);
    Require(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0), "neighbouring cells");
    for (std::size_t i = 2; i < sel.size(); ++i) {
      const Vec2 p = sel[i - 1]->GetPos(), q = sel[i]->GetPos();
      Require(int(q.x - p.x) == dx && int(q.y - p.y) == dy, "a straight run");
    }
  }
  int black = 0;
  for (const Element* label : g.res) black += ColorEquals(label->color(), kOpaqueBlack);
  Require(g.foundCount() >= 0 && g.foundCount() <= 6, "found count 0 to 6");
  Require(g.foundCount() == black, "found count equals black labels");
  const int stored = host.store.GetInt("level", 1);
  Require(!storedLevelWasValid || (stored >= 1 && stored <= 100), "stored level 1 to 100");
  Require(g.level() >= 1 && g.level() <= 100, "level 1 to 100");
  Runtime& rt = host.game().runtime();
  Require(rt.heldPresses() == rt.input().fingersDown(), "one press for each finger down");
}
