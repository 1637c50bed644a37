// Selecting a word without dragging: the first letter, then the last. The line between them
// is chosen cell by cell as a finger would cross it, and checked as a lift would check it, so
// the look, the sounds, the word check and the stored values are a drag's own.
#include <algorithm>
#include <cstdlib>

#include "platform/input.h"
#include "platform/scene.h"
#include "dir.h"
#include "game_play.h"

int GamePlay::lineStart() const {
  // The start waits only while it is the whole selection: a drag, a hint or a new board that
  // changed the selection has ended the wait.
  if (lineStart_ < 0 || ChosenItems->size() != 1 || ChosenItems->front()->index() != lineStart_) return -1;
  return lineStart_;
}

void GamePlay::SetTapFirstAndLast(bool on) {
  tapFirstAndLast_ = on;
  if (!on && lineStart() >= 0) ResetCItems();
  lineStart_ = -1;
}

GamePlay::TapOutcome GamePlay::ActivateCell(int index) {
  if (index < 0 || std::size_t(index) >= allItem.size()) return TapOutcome::None;
  ItemScr* cell = allItem[std::size_t(index)];
  const int start = lineStart();
  if (start == index) {
    ResetCItems();
    lineStart_ = -1;
    return TapOutcome::Cancelled;
  }
  if (start >= 0) {
    const ItemScr& from = *allItem[std::size_t(start)];
    const int dx = int(cell->GetPos().x) - int(from.GetPos().x), dy = int(cell->GetPos().y) - int(from.GetPos().y);
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) {
      // In a straight line: every cell after the start joins in order, then the lift.
      const Step unit{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
      const int steps = std::max(std::abs(dx), std::abs(dy));
      for (int k = 1; k <= steps; ++k) allItem[std::size_t(start + k * unit.index())]->ChoseItem();
      lineStart_ = -1;
      CheckResult();
      return TapOutcome::Checked;
    }
  }
  // No start, or a letter off every line from it: this letter starts afresh.
  if (!ChosenItems->empty()) ResetCItems();
  cell->ChoseItem();
  lineStart_ = ChosenItems->size() == 1 ? index : -1;
  return lineStart_ >= 0 ? TapOutcome::Started : TapOutcome::None;
}

bool GamePlay::TapOnWaitingLine() {
  if (!tapFirstAndLast_ || lineStart() < 0) return false;
  const Scene& scene = services_.scene;
  const Element* hit = scene.OverlapPoint(scene.ScreenToWorld(services_.input.pointerPosition()));
  // The game is built without run-time type information: the cell is found among the board's own.
  const ItemScr* cell = nullptr;
  if (hit != nullptr) {
    for (const ItemScr* c : allItem) {
      if (c == hit->component()) cell = c;
    }
  }
  if (cell == nullptr) return false;
  if (cell->index() == lineStart()) {
    // Not cancelled yet: a drag may start from here.
    cancelOnLift_ = true;
    return true;
  }
  const TapOutcome outcome = ActivateCell(cell->index());
  // A new start may still become a drag; an ended line or a cancel spends the touch.
  tapTouchDone_ = outcome == TapOutcome::Cancelled || outcome == TapOutcome::Checked;
  return true;
}
