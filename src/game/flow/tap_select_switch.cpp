// The tap-first-and-last switch: its stored value, its look, and the board's mode.
#include "tap_select_switch.h"

void TapSelectSwitch::Start() {
  on_ = store_.GetInt(kKey, 0) == 1;
  Apply();
}

void TapSelectSwitch::Toggle() {
  if (soundControl != nullptr) soundControl->ClickSound();
  on_ = !on_;
  store_.SetInt(kKey, on_ ? 1 : 0);
  store_.Save();
  Apply();
}

void TapSelectSwitch::Apply() {
  if (gamePlay != nullptr) gamePlay->SetTapFirstAndLast(on_);
  if (button == nullptr) return;
  // Said in words as well as in colour.
  button->SetText(std::string(kLabel) + (on_ ? ": On" : ": Off"));
  button->SetFill(on_ ? onFill : offFill);
}
