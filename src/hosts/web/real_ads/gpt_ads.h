// The game's advertising SDK over the page's ad server script: every load names the ad unit
// path the game asks for, banners sit on the layout's boxes above the canvas, full-screen
// formats are the ad server's out-of-page slots. Answers come through the page bridge.
#pragma once

#include <memory>

#include "page_sdk_bridge.h"
#include "platform/ads_sdk.h"

namespace web {

// What the front end and the consent side tell the advert side.
struct RealAdsSettings {
  bool underAgeOfConsent = false;  // from the last consent request's parameters
  float pixelRatio = 1;            // device pixels per page point
};

class GptAds : public ads::AdsSdk {
 public:
  GptAds(std::shared_ptr<PageSdkBridge> bridge, const RealAdsSettings& settings)
      : bridge_(std::move(bridge)), settings_(settings) {}
  void Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) override;
  void LoadInterstitial(const std::string& adUnitId, const ads::AdRequest& request,
                        ads::LoadCompletion<ads::InterstitialAd> onComplete) override;
  void LoadRewarded(const std::string& adUnitId, const ads::AdRequest& request,
                    ads::LoadCompletion<ads::RewardedAd> onComplete) override;
  std::shared_ptr<ads::BannerView> CreateBanner(const std::string& adUnitId, ads::AdSize size,
                                                ads::AdPosition position) override;
  // The ad server's standard anchored sizes: the leaderboard where the width takes it.
  ads::AdSize AnchoredAdaptiveSize(int widthDp) const override { return widthDp >= 728 ? ads::AdSize{728, 90} : ads::AdSize{320, 50}; }
  float DeviceScale() const override { return settings_.pixelRatio; }

 private:
  std::shared_ptr<PageSdkBridge> bridge_;
  const RealAdsSettings& settings_;
};

}  // namespace web
