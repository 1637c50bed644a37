// TEMPORARY: placeholders so the foundation links; replaced by the advert controller.
#include "../board/game_play.h"
#include "admob_control.h"
#include "ump_manager.h"
// Empty bodies for these advert calls and for UmpManager: they return at once, request nothing and
// report nothing back. hasInads and isRewardedVideoLoaded answer false, so a caller that asks is
// told nothing is loaded.
int AdmobControl::countWin = 0;
void AdmobControl::Awake() {}
void AdmobControl::RequestInterstitial_3Floors() {}
void AdmobControl::RequestInterstitial(const std::string&) {}
bool AdmobControl::hasInads() const { return false; }
void AdmobControl::ShowInads() {}
void AdmobControl::AfterShowInads() {}
void AdmobControl::RequestBanner_3Floors() {}
void AdmobControl::RequestBanner(const std::string&) {}
void AdmobControl::ShowBanner() {}
void AdmobControl::HideBanner() {}
void AdmobControl::requestRetancleBanner_3Floors() {}
void AdmobControl::requestRetancleBanner(const std::string&) {}
void AdmobControl::HideRetancleBanner() {}
void AdmobControl::ShowRetangcleBanner() {}
void AdmobControl::RequestRewardBasedVideo_3Floors() {}
void AdmobControl::SetRVideo() {}
void AdmobControl::ShowRewardedVideo() {}
bool AdmobControl::isRewardedVideoLoaded() const { return false; }
// A GamePlay member defined here, so linking a second definition of it from the board's own source
// would fail.
void GamePlay::RequestAds() {}
void UmpManager::Start() {}
void UmpManager::ReShowUMP() {}
