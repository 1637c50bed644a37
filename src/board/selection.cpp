// The game screen's side of a drag: the per-frame touch loop, the hit tests that find the
// touched cell, the selection colour, and dropping cells from the selection.
#include "../platform/tween.h"
#include "game_play.h"
#include "palette_draw.h"

namespace {
// Touches land on a cell's collider; anything else under the finger is not a cell.
void ChooseCellOf(Element* hit) {
  if (hit == nullptr) return;
  if (auto* cell = dynamic_cast<ItemScr*>(hit->component())) cell->ChoseItem();
}
}  // namespace

void GamePlay::Update() { TouchInput(); }

void GamePlay::TouchInput() {
  const Input& input = services_.input;
  // The count is asked for on every pass rather than kept, so the loop never reads a touch
  // the engine no longer reports.
  for (int i = 0; i < input.touchCount(); ++i) {
    switch (input.GetTouch(i).phase) {
      case TouchPhase::Began:
      case TouchPhase::Moved:
        OnFingerDown2D();
        break;
      case TouchPhase::Ended:
        CheckResult();
        break;
      case TouchPhase::Canceled:
        // The system took the touch (a call, lost focus): the drag is over and counts for
        // nothing, so the next touch starts afresh.
        if (!ChosenItems->empty()) ResetCItems();
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
}

void GamePlay::OnFingerDown2D() {
  const Scene& scene = services_.scene;
  ChooseCellOf(scene.OverlapPoint(scene.ScreenToWorld(services_.input.pointerPosition())));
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
