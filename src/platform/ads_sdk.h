// The mobile advertising SDK as the game uses it. Completions and events are delivered on the
// main thread, never inside the call that started them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ads {

struct AdRequest {};  // a default request: no keywords, no extras, no targeting

struct AdError {
  std::string message;
};

struct AdSize {
  int width = 0;
  int height = 0;
};

enum class AdPosition { Bottom };

struct Reward {
  std::string type;
  double amount = 0;
};

// Adapter name to its reported state.
using InitializationStatus = std::map<std::string, std::string>;

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  // Raised once when the player closes the shown advert.
  std::function<void()> onClosed;
  // Raised once, instead of the closing event, when a show was asked for and the advert
  // could not cover the screen.
  std::function<void()> onShowFailed;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  virtual void Show(std::function<void(const Reward&)> onEarned) = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  std::function<void(const AdError&)> onLoadFailed;
};

template <class Ad>
using LoadCompletion = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadCompletion<InterstitialAd> onComplete) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadCompletion<RewardedAd> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual AdSize AnchoredAdaptiveSize(int widthDp) const = 0;
  virtual AdSize MediumRectangle() const { return {300, 250}; }
  virtual float DeviceScale() const = 0;
};

}  // namespace ads
