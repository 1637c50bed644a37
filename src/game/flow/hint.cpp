// The hint: after a rewarded video the first word of the list not yet found is revealed
// through the ordinary word check.
#include "ads/admob_control.h"
#include "board/game_play.h"
#include "platform/tween.h"
#include "sound_control.h"

bool GamePlay::HintLeft() const {
  int unfound = 0;
  for (std::size_t k = 0; k < res.size() && k < wordsList.size(); ++k)
    if (!ColorEquals(res[k]->color(), kOpaqueBlack)) ++unfound;
  return unfound > pendingReveals_;
}

void GamePlay::ShowHintBoard() {
  soundControl->ClickSound();
  // Once every word is found, or promised to a reveal already on its way, a video would buy
  // nothing: the board does not open, and a notice says why.
  if (!HintLeft()) {
    FlashNotice(nohintnow);
    return;
  }
  hintBoard->Show();
}

void GamePlay::NoBtHintBoard() {
  soundControl->ClickSound();
  hintBoard->Hide();
}

void GamePlay::YesBtHintBoard() {
  soundControl->ClickSound();
  if (!HintLeft()) {
    hintBoard->Hide();
    FlashNotice(nohintnow);
    return;
  }
  if (admobControl->isRewardedVideoLoaded()) {
    ShowRewardedVideo();
    return;
  }
  hintBoard->Hide();
  FlashNotice(noadsnow);
}

void GamePlay::ShowRewardedVideo() {
  admobControl->HideBanner();
  admobControl->ShowRewardedVideo();
}

void GamePlay::RewardAds() {
  admobControl->ShowBanner();
  hintBoard->Hide();
  RewardShowWord();
}

void GamePlay::RewardShowWord() {
  ++pendingReveals_;
  services_.tweens.DelayedCall(1.0f, [this] {
    if (pendingReveals_ > 0) --pendingReveals_;
    for (std::size_t k = 0; k < res.size() && k < wordsList.size(); ++k) {
      if (ColorEquals(res[k]->color(), kOpaqueBlack)) continue;
      ResetCItems();
      const CellList cells = *wordsList[k];
      ChosenItems->insert(ChosenItems->end(), cells.begin(), cells.end());
      CheckResult();
      return;
    }
  });
}
