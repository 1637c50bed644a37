// The letter cell's side of a drag: how a touched cell starts, steers, extends or shortens the
// selection, and the chosen look it takes on joining.
#include <algorithm>
#include <cstdlib>

#include "flow/sound_control.h"
#include "platform/tween.h"
#include "dir.h"
#include "game_play.h"

namespace {
// The column and row step from cell a to cell b. Positions hold whole numbers, so the
// truncation only turns them into grid steps.
Step StepBetween(const ItemScr& a, const ItemScr& b) {
  return Step{int(b.GetPos().x) - int(a.GetPos().x), int(b.GetPos().y) - int(a.GetPos().y)};
}

// At most one column and one row apart.
bool WithinOne(const ItemScr& a, const ItemScr& b) {
  const Step step = StepBetween(a, b);
  return std::abs(step.dx) <= 1 && std::abs(step.dy) <= 1;
}

// Where the cell sits in the selection, or -1 when it is not chosen.
int PlaceIn(const CellList& list, const ItemScr* cell) {
  const auto it = std::find(list.begin(), list.end(), cell);
  return it == list.end() ? -1 : int(it - list.begin());
}
}  // namespace

void ItemScr::ChoseItem() {
  CellList& list = gamePlay->GetChosenItem();
  const std::size_t n = list.size();
  if (n == 0) {
    list.push_back(this);
    gamePlay->SetColor();
    EffectChosen();
    gamePlay->soundControl->ClickSound();
  } else if (n == 1) {
    SetDirection(list);
  } else if (n == 2 && PlaceIn(list, this) < 0 && WithinOne(*list[0], *this)) {
    // While the line has only two cells its direction is still open: another neighbour of
    // the first cell takes the second cell's place.
    gamePlay->ResetItem(1);
    SetDirection(list);
  } else {
    AddItemsFollowDirection(list);
  }
}

void ItemScr::EffectChosen() {
  t->SetColor(gamePlay->GetColor());
  // Always grows from unit scale, so every join is seen even on a letter already enlarged.
  t->SetScale(Vec3::Uniform(1));
  gamePlay->services().tweens.ScaleTo(*t, Vec3::Uniform(kChosenScale), 0.35f, Ease::OutBack);
}

void ItemScr::SetDirection(CellList& list) {
  if (PlaceIn(list, this) >= 0) return;
  const Step step = StepBetween(*list.front(), *this);
  const Dir d = DirectionOfStep(step.dx, step.dy);
  if (d == Dir::None) return;
  AddItemToList(list);
  gamePlay->SetDir(d);
}

void ItemScr::AddItemsFollowDirection(CellList& list) {
  const int s = PlaceIn(list, this);
  if (s >= 0) {
    // Sliding back: the cell under the finger becomes the tip again.
    gamePlay->ResetApart(s);
    return;
  }
  const auto along = StepOf(gamePlay->GetDir());
  if (!along) return;
  const Step step = StepBetween(*list.back(), *this);
  if (step.dx == along->dx && step.dy == along->dy) AddItemToList(list);
}

void ItemScr::AddItemToList(CellList& list) {
  list.push_back(this);
  EffectChosen();
  gamePlay->soundControl->ClickSound();
}
