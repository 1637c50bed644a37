// The letter cell's look and its stored colour and scale.
#include "item_scr.h"

#include "dir.h"
#include "game_play.h"

void ItemScr::ReturnOScale() { t->SetScale(oscale); }
Color ItemScr::GetTxtColor() const { return t->color(); }
void ItemScr::SetTxtColor(Color c) { t->SetColor(c); }
void ItemScr::returnOColor() { t->SetColor(oColor); }
// Stores whatever colour the letter shows now, so CreatBoard calls ResetColor first to make white
// the colour a cancelled selection returns to.
void ItemScr::SetOcolor() { oColor = t->color(); }
void ItemScr::ResetColor() { t->SetColor(kOpaqueWhite); }
void ItemScr::SetTxt(const std::string& s) { t->SetText(s); }
void ItemScr::SetBackground(const Picture* p) { background->SetPicture(p); }
int ItemScr::index() const { return PosToIndex(pos); }

// Goes to white rather than the stored colour, which stays unchanged, and sets the scale at once
// without a tween.
void ItemScr::NonEffect() {
  t->SetColor(kOpaqueWhite);
  ReturnOScale();
}

void ItemScr::CheckChosen() { gamePlay->CheckResult(); }
