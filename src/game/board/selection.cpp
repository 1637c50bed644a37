// The game screen's side of a drag: the per-frame touch loop, the hit tests that find the
// touched cell, the selection colour, and dropping cells from the selection.
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "game_play.h"
#include "palette_draw.h"

#include <algorithm>
#include <cmath>

namespace {
// Touches land on a cell's collider; anything else under the finger is not a cell.
void ChooseCellOf(Element* hit) {
  if (hit == nullptr) return;
  if (Component* c = hit->component()) c->Touched();
}
}  // namespace

void GamePlay::Update() { TouchInput(); }

void GamePlay::TouchInput() {
  const Input& input = services_.input;
  // The count is asked for on every pass rather than kept, so the loop never reads a touch
  // the engine no longer reports.
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch touch = input.GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began:
        tapTouchDone_ = false;
        cancelOnLift_ = false;
        if (!TapOnWaitingLine()) OnFingerDown2D();
        break;
      case TouchPhase::Moved:
        if (tapTouchDone_) break;
        // The pointer's own finger is followed along its path since the last frame; any
        // other moving finger tests the pointer alone.
        if (touch.position == input.pointerPosition())
          FollowPointer(touch.previous);
        else
          OnFingerDown2D();
        break;
      case TouchPhase::Ended:
        if (tapTouchDone_) {
          tapTouchDone_ = false;
          break;
        }
        // A flick can reach its last cell and lift before the next frame: the stretch since
        // the last frame is followed first, or that cell would never be tested.
        if (!(touch.position == touch.previous) && touch.position == input.pointerPosition())
          FollowPointer(touch.previous);
        if (tapFirstAndLast_ && ChosenItems->size() == 1) {
          // A tap on one letter: it waits for the line's last letter instead of being checked,
          // unless it was the waiting start tapped again.
          if (cancelOnLift_) {
            ResetCItems();
            lineStart_ = -1;
          } else {
            lineStart_ = ChosenItems->front()->index();
          }
        } else {
          CheckResult();
        }
        break;
      case TouchPhase::Canceled:
        // The system took the touch (a call, lost focus): the drag is over and counts for
        // nothing, so the next touch starts afresh.
        tapTouchDone_ = false;
        if (!ChosenItems->empty()) ResetCItems();
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  ShowBands();
}

void GamePlay::OnFingerDown2D() {
  const Scene& scene = services_.scene;
  ChooseCellOf(scene.OverlapPoint(scene.ScreenToWorld(services_.input.pointerPosition())));
}

void GamePlay::FollowPointer(Vec2 fromScreen) {
  // A fast swipe crosses several cells between two frames. Testing points at most half a cell
  // apart along the way lets every cell the finger crossed join, in the order it crossed them.
  const Scene& scene = services_.scene;
  const Vec2 from = scene.ScreenToWorld(fromScreen);
  const Vec2 to = scene.ScreenToWorld(services_.input.pointerPosition());
  const float spacing = std::max(1.0f, std::min(item->rect().w, item->rect().h) / 2);
  const float dx = to.x - from.x, dy = to.y - from.y;
  const int steps = std::clamp(int(std::ceil(std::sqrt(dx * dx + dy * dy) / spacing)), 1, 256);
  for (int k = 1; k <= steps; ++k) {
    const float t = float(k) / float(steps);
    const Vec2 at{from.x + dx * t, from.y + dy * t};
    // Touching the tip again changes nothing, so a point on it needs no query: a slow or
    // one-cell-a-frame drag costs one query a frame, as before.
    if (!ChosenItems->empty()) {
      const Element* tip = ChosenItems->back()->t->parent();
      if (tip != nullptr && tip->CanvasRect().Contains(at)) continue;
    }
    ChooseCellOf(scene.OverlapPoint(at));
  }
}

void GamePlay::OnFingerDown() {
  const Input& input = services_.input;
  if (input.touchCount() == 0) return;
  ChooseCellOf(services_.scene.Raycast(input.GetTouch(0).position));
}

void GamePlay::OnFingerUp() { CheckResult(); }

void GamePlay::SetColor() { c = DrawColor(colors, services_.random, c); }

void GamePlay::ResetCItems() {
  for (ItemScr* cell : *ChosenItems) {
    cell->returnOColor();
    services_.tweens.ScaleTo(*cell->t, cell->GetOScale(), 0.35f, Ease::OutBack);
  }
  // Emptied in place: when the selection is a word's own cell list, that list empties too.
  ChosenItems->clear();
}

void GamePlay::ResetApart(int s) {
  for (int i = int(ChosenItems->size()) - 1; i > s; --i) ResetItem(i);
}

void GamePlay::ResetItem(int i) {
  CellList& list = *ChosenItems;
  if (i < 0 || std::size_t(i) >= list.size()) return;
  ItemScr* cell = list[std::size_t(i)];
  cell->returnOColor();
  // Shrinks back as a cancelled selection does, so no letter is left enlarged in white.
  services_.tweens.ScaleTo(*cell->t, cell->GetOScale(), 0.35f, Ease::OutBack);
  list.erase(list.begin() + i);
}
