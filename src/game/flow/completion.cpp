// Level completion and the move to the next level: the one-time win step, the pause, the
// interstitial offer, the win panel with its typed progress text, and the next button.
#include "ads/admob_control.h"
#include "board/game_play.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "sound_control.h"

void GamePlay::WinGame() {
  if (stateGame == "win") return;
  stateGame = "win";
  services_.tweens.DelayedCall(2.0f, [this] {
    if (admobControl->hasInads())
      admobControl->ShowInads();
    else
      admobControl->AfterShowInads();
  });
  ++admobControl->countWin;
  if (admobControl->countWin >= 1 && admobControl->countWin % 2 == 0) {
    admobControl->HideBanner();
    admobControl->RequestBanner_3Floors();
  }
}

void GamePlay::AfterAd() {
  completeTxt->SetText("Complete: " + std::to_string(lvlNumber) + "/" + std::to_string(totalLevel) + " Levels");
  const int rest = totalLevel - lvlNumber;
  const std::string left = rest >= 2   ? std::to_string(rest) + txtLeft
                           : rest == 1 ? std::to_string(rest) + txtLeft2
                                       : txtNewLevels;
  std::string room;
  room.reserve(left.size());  // the typed text grows into it, a letter a frame
  restTxt->SetText(std::move(room));
  restTxt->SetFinalText(left);
  services_.sequences.StartSequence(EffectShowText(restTxt, left));
  if (lvlNumber < totalLevel) ++lvlNumber;
  services_.store.SetInt("level", lvlNumber);
  services_.store.SetString("number", "");
  services_.store.Save();
  words->Hide();
  if (bands != nullptr) bands->Hide();
  nextbt->Hide();
  WinText->Show();
  hintBt->Hide();
}

void GamePlay::ShowNextBt() { nextbt->Show(); }

void GamePlay::HideWinText() { WinText->Hide(); }

Sequence GamePlay::EffectShowText(Element* t, std::string _t) {
  for (char ch : _t) {
    co_await WaitSeconds{0.03f};
    t->AppendText(ch);
  }
}

void GamePlay::TapNextBt() {
  soundControl->ClickSound();
  board->Show();
  nextbt->Hide();
  WinText->Hide();
  admobControl->HideRetancleBanner();
  CreatBoard(lvlNumber, false);
  admobControl->RequestInterstitial_3Floors();
}
