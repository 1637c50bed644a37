// The offline demo advertising network: banner strips, a medium rectangle, an interstitial
// that can be closed after a second and a rewarded video with a countdown to its reward (closed
// before the end, it rewards nothing). Loads complete a
// moment later and every callback arrives through the event queue on a later frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/vec.h"
#include "engine/event_queue.h"

namespace services {

// fill: every load fills; fail-high: the first floor of each format fails, the others fill;
// fail-all: nothing fills; noshow: adverts load but never show.
enum class AdsMode { Fill, FailHigh, FailAll, NoShow };
std::optional<AdsMode> ParseAdsMode(const std::string& text);

class DemoAdNetwork : public ads::AdsSdk {
 public:
  DemoAdNetwork(EventQueue& events, std::function<double()> now, AdsMode mode);
  ~DemoAdNetwork() override;

  void Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) override;
  void LoadInterstitial(const std::string& adUnitId, const ads::AdRequest& request,
                        ads::LoadCompletion<ads::InterstitialAd> onComplete) override;
  void LoadRewarded(const std::string& adUnitId, const ads::AdRequest& request,
                    ads::LoadCompletion<ads::RewardedAd> onComplete) override;
  std::shared_ptr<ads::BannerView> CreateBanner(const std::string& adUnitId, ads::AdSize size,
                                                ads::AdPosition position) override;
  ads::AdSize AnchoredAdaptiveSize(int widthDp) const override { return {widthDp, widthDp >= 728 ? 90 : 50}; }
  float DeviceScale() const override { return deviceScale; }
  float deviceScale = 1;

  static constexpr double kLoadDelay = 0.6;
  static constexpr double kInterstitialCloseAfter = 1.0;
  static constexpr int kRewardedSeconds = 5;

  // What the screen shows of this network now.
  bool bannerShowing() const;
  bool rectShowing() const;
  enum class FullScreenKind { None, Interstitial, Rewarded };
  struct FullScreen {
    FullScreenKind kind = FullScreenKind::None;
    int secondsLeft = 0;  // of the rewarded countdown
    bool closable = false;
  };
  FullScreen fullScreen() const;
  // The player closes the full-screen advert; false when it cannot be closed yet.
  bool Close();
  // Bumped by every change of what this network shows.
  unsigned long version() const;

  // The canvas box of the full-screen advert's close button.
  static Rect CloseButton();

  // Internal: for the adverts and views this network makes.
  struct State;

 private:
  template <class Ad, class Impl>
  void Load(const std::string& kind, const std::string& adUnitId, ads::LoadCompletion<Ad> onComplete);
  bool Fails(const std::string& kind, const std::string& adUnitId);

  std::shared_ptr<State> state_;
};

}  // namespace services
