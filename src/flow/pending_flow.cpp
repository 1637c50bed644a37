// TEMPORARY: placeholders so the foundation links; replaced by the intro and the game flow.
#include "../board/game_play.h"
Sequence GamePlay::EffectT(std::vector<SharedCells>, std::vector<int>) { co_return; }
void GamePlay::WinGame() {}
void GamePlay::AfterAd() {}
void GamePlay::ShowNextBt() {}
void GamePlay::TapNextBt() {}
void GamePlay::HideWinText() {}
void GamePlay::ShowHintBoard() {}
void GamePlay::NoBtHintBoard() {}
void GamePlay::YesBtHintBoard() {}
void GamePlay::ShowRewardedVideo() {}
void GamePlay::RewardAds() {}
void GamePlay::EscapeButton() {}
void GamePlay::TapSettingBt() {}
void GamePlay::SoundSymbol() {}
void GamePlay::Rate() {}
void GamePlay::MoreGame() {}
