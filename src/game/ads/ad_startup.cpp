// The advert start-up: the advertising SDK is started, then each of the four formats is
// requested once, from the High floor.
#include "board/game_play.h"
#include "admob_control.h"

void GamePlay::RequestAds() {
  services_.ads.Initialize([this](const ads::InitializationStatus&) {
    // Whatever the adapters report, every format is requested; a load that fails falls back
    // through its floors.
    admobControl->RequestRewardBasedVideo_3Floors();
    admobControl->RequestBanner_3Floors();
    // Visible at once, while it is still loading.
    admobControl->ShowBanner();
    admobControl->requestRetancleBanner_3Floors();
    admobControl->RequestInterstitial_3Floors();
  });
}
