// The settings board, the sound switch, the rate board and the two store links, and the one
// close handler the panels share.
#include "board/game_play.h"
#include "platform/store.h"
#include "platform/store_links.h"
#include "platform/system.h"
#include "platform/tween.h"
#include "sound_control.h"

void GamePlay::TapSettingBt() {
  soundControl->ClickSound();
  settingBoard->Show();
}

void GamePlay::SoundSymbol() {
  // The click comes first, so switching sound on is silent.
  soundControl->ClickSound();
  if (muteSymbol->IsShown())
    EnableSound();
  else
    DisableSound();
}

void GamePlay::DisableSound() {
  muteSymbol->Show();
  soundControl->sound->SetEnabled(false);
  services_.store.SetInt("soundState", 1);
  services_.store.Save();
}

void GamePlay::EnableSound() {
  muteSymbol->Hide();
  soundControl->sound->SetEnabled(true);
  services_.store.SetInt("soundState", 0);
  services_.store.Save();
}

void GamePlay::ShowRatePopup() {
  if (rateBool == 0) rateBoard->Show();
}

void GamePlay::Rate() {
  soundControl->ClickSound();
  services_.store.SetInt("rate", 1);
  services_.store.Save();
  rateBool = 1;
  OpenLink(RateLink(services_.system.applicationIdentifier()));
}

void GamePlay::MoreGame() {
  soundControl->ClickSound();
  OpenLink(moreGamesLink);
}

void GamePlay::OpenLink(const std::string& url) {
  if (!services_.system.OpenURL(url)) LinkNotOpened();
}

void GamePlay::LinkNotOpened() {
  // A tap that opens nothing must not look like a tap that was missed.
  FlashNotice(nolinknow);
}

void GamePlay::FlashNotice(Element* notice) {
  notice->Show();
  services_.tweens.DelayedCall(1.5f, [notice] { notice->Hide(); });
}

bool GamePlay::EscapeCloses() const { return settingBoard->IsShown() || hintBoard->IsShown() || rateBoard->IsShown(); }

void GamePlay::EscapeButton() {
  soundControl->ClickSound();
  if (settingBoard->IsShown())
    settingBoard->Hide();
  else if (hintBoard->IsShown())
    hintBoard->Hide();
  if (rateBoard->IsShown()) rateBoard->Hide();
}
