// The ad server's slots behind the game's adverts and banner views.
#include "gpt_ads.h"

namespace web {
namespace {

// One slot of the page's, named by its handle. Destroyed, the page drops it; the handle lives
// as long as the game's object, so an answer to a call made after (a show that failed) still
// reaches the game.
class Slot {
 public:
  explicit Slot(std::shared_ptr<PageSdkBridge> bridge) : bridge_(std::move(bridge)) {}
  ~Slot() {
    Release();
    if (handle_ != 0) bridge_->Forget(handle_);
  }
  void Release() {
    if (handle_ == 0 || released_) return;
    released_ = true;
    ws_gpt_destroy(handle_);
  }
  bool live() const { return handle_ != 0 && !released_; }
  int handle() const { return handle_; }
  void Listen(PageListener listener) { handle_ = bridge_->Listen(std::move(listener)); }
  void Answer(int kind) { bridge_->Post(handle_, kind, "", 0); }

 private:
  std::shared_ptr<PageSdkBridge> bridge_;
  int handle_ = 0;
  bool released_ = false;
};

template <class Base>
class FullScreen : public Base {
 public:
  FullScreen(std::shared_ptr<PageSdkBridge> bridge) : slot_(std::move(bridge)) {}
  bool CanShowAd() const override { return loaded_ && !shown_ && slot_.live(); }
  void Destroy() override {
    slot_.Release();
    loading_.reset();
  }

  // Starts the load; the completion hears the first of loaded or failed.
  void Load(const std::string& path, bool rewarded, ads::LoadCompletion<Base> onComplete,
            std::shared_ptr<FullScreen> self) {
    // Until the load is answered the advert holds itself: the game holds it only from then.
    loading_ = self;
    std::weak_ptr<FullScreen> weak = self;
    slot_.Listen([weak, onComplete](int kind, const std::string& text, double amount) {
      auto ad = weak.lock();
      if (!ad) return;
      switch (kind) {
        case kLoaded:
          if (!ad->loading_) break;
          ad->loading_.reset();
          ad->loaded_ = true;
          onComplete(ad, std::nullopt);
          break;
        case kLoadFailed:
          if (!ad->loading_) break;
          ad->loading_.reset();
          ad->slot_.Release();
          onComplete(nullptr, ads::AdError{text});
          break;
        case kEarned:
          if (ad->onEarned_) ad->onEarned_(ads::Reward{text, amount});
          break;
        case kShowFailed:
          if (ad->onShowFailed) ad->onShowFailed();
          break;
        case kClosed: {
          // The slot goes with its close; the game's handler may destroy it too.
          ad->slot_.Release();
          if (ad->onClosed) ad->onClosed();
          break;
        }
        default: break;
      }
    });
    ws_gpt_full_screen(slot_.handle(), path.c_str(), rewarded ? 1 : 0);
  }

 protected:
  void BeginShow(std::function<void(const ads::Reward&)> onEarned) {
    // A show the page cannot make is answered like any other answer, on a later frame.
    if (!CanShowAd() || ws_gpt_show(slot_.handle()) == 0) {
      slot_.Answer(kShowFailed);
      return;
    }
    shown_ = true;
    onEarned_ = std::move(onEarned);
  }

 private:
  Slot slot_;
  std::shared_ptr<FullScreen> loading_;
  bool loaded_ = false, shown_ = false;
  std::function<void(const ads::Reward&)> onEarned_;
};

class Interstitial : public FullScreen<ads::InterstitialAd> {
 public:
  using FullScreen::FullScreen;
  void Show() override { BeginShow(nullptr); }
};

class Rewarded : public FullScreen<ads::RewardedAd> {
 public:
  using FullScreen::FullScreen;
  void Show(std::function<void(const ads::Reward&)> onEarned) override { BeginShow(std::move(onEarned)); }
};

class Banner : public ads::BannerView {
 public:
  Banner(std::shared_ptr<PageSdkBridge> bridge, std::string path, ads::AdSize size, bool rectangle)
      : slot_(std::move(bridge)), path_(std::move(path)), size_(size), rectangle_(rectangle) {}
  void LoadAd(const ads::AdRequest&) override {
    if (loading_ || !slot_.live()) return;
    loading_ = true;
    ws_gpt_banner(slot_.handle(), path_.c_str(), size_.width, size_.height, rectangle_ ? 1 : 0);
  }
  void Show() override {
    if (slot_.live()) ws_gpt_banner_shown(slot_.handle(), 1);
  }
  void Hide() override {
    if (slot_.live()) ws_gpt_banner_shown(slot_.handle(), 0);
  }
  void Destroy() override { slot_.Release(); }
  void Attach(std::weak_ptr<Banner> self) {
    slot_.Listen([self](int kind, const std::string& text, double) {
      auto banner = self.lock();
      if (banner && kind == kLoadFailed && banner->onLoadFailed) banner->onLoadFailed(ads::AdError{text});
    });
  }

 private:
  Slot slot_;
  std::string path_;
  ads::AdSize size_;
  bool rectangle_;
  bool loading_ = false;
};

}  // namespace

void GptAds::Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) {
  // One answer, then the handle is done with.
  auto handle = std::make_shared<int>(0);
  *handle = bridge_->Listen([bridge = bridge_, handle, onComplete](int kind, const std::string&, double amount) {
    if (kind != kReady) return;
    bridge->Forget(*handle);
    onComplete({{"googletag", amount > 0 ? "ready" : "unavailable"}});
  });
  ws_gpt_start(*handle, settings_.underAgeOfConsent ? 1 : 0);
}

void GptAds::LoadInterstitial(const std::string& adUnitId, const ads::AdRequest&,
                              ads::LoadCompletion<ads::InterstitialAd> onComplete) {
  auto ad = std::make_shared<Interstitial>(bridge_);
  ad->Load(adUnitId, false, std::move(onComplete), ad);
}

void GptAds::LoadRewarded(const std::string& adUnitId, const ads::AdRequest&,
                          ads::LoadCompletion<ads::RewardedAd> onComplete) {
  auto ad = std::make_shared<Rewarded>(bridge_);
  ad->Load(adUnitId, true, std::move(onComplete), ad);
}

std::shared_ptr<ads::BannerView> GptAds::CreateBanner(const std::string& adUnitId, ads::AdSize size, ads::AdPosition) {
  const ads::AdSize medium = MediumRectangle();
  auto banner = std::make_shared<Banner>(bridge_, adUnitId, size, size.width == medium.width && size.height == medium.height);
  banner->Attach(banner);
  return banner;
}

}  // namespace web
