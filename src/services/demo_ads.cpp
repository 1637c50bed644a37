// The demo network's adverts and views, and the state the host draws from.
#include "demo_ads.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace services {

std::optional<AdsMode> ParseAdsMode(const std::string& text) {
  if (text == "fill") return AdsMode::Fill;
  if (text == "fail-high") return AdsMode::FailHigh;
  if (text == "fail-all") return AdsMode::FailAll;
  if (text == "noshow") return AdsMode::NoShow;
  return std::nullopt;
}

class DemoBanner;

struct DemoAdNetwork::State {
  State(EventQueue& e, std::function<double()> n, AdsMode m) : events(e), now(std::move(n)), mode(m) {}
  EventQueue& events;
  std::function<double()> now;
  AdsMode mode;
  unsigned long version = 0;
  // The first id each format is asked for: the game always starts at its highest floor.
  std::map<std::string, std::string> firstIds;
  std::vector<std::weak_ptr<DemoBanner>> banners;
  // The full-screen advert on screen, if any.
  FullScreenKind kind = FullScreenKind::None;
  double shownAt = 0;
  std::function<void()> onClose;
};

namespace {

using State = DemoAdNetwork::State;

class DemoFullScreenBase {
 public:
  DemoFullScreenBase(std::shared_ptr<State> s, bool showable) : state_(std::move(s)), showable_(showable) {}

 protected:
  // Puts the advert on screen, or, like the real SDK, answers a show it cannot make (another
  // advert already covers the screen, this one was shown or destroyed) with onShowFailed on a
  // later delivery: the game waits for one of the two events and must get one.
  bool Begin(DemoAdNetwork::FullScreenKind kind, ads::FullScreenAd& ad) {
    if (!showable_ || destroyed_ || shown_ || state_->kind != DemoAdNetwork::FullScreenKind::None) {
      state_->events.At(state_->now(), [failed = ad.onShowFailed] {
        if (failed) failed();
      });
      return false;
    }
    shown_ = true;
    state_->kind = kind;
    state_->shownAt = state_->now();
    ++state_->version;
    return true;
  }
  std::shared_ptr<State> state_;
  bool showable_;
  bool destroyed_ = false;
  bool shown_ = false;
};

class DemoInterstitial : public ads::InterstitialAd, DemoFullScreenBase, public std::enable_shared_from_this<DemoInterstitial> {
 public:
  using DemoFullScreenBase::DemoFullScreenBase;
  bool CanShowAd() const override { return showable_ && !destroyed_ && !shown_; }
  void Destroy() override { destroyed_ = true; }
  void Show() override {
    if (!Begin(DemoAdNetwork::FullScreenKind::Interstitial, *this)) return;
    auto self = shared_from_this();
    const double at = state_->shownAt + DemoAdNetwork::kInterstitialCloseAfter;
    // The close button appears after a second: a redraw is due then.
    state_->events.At(at, [s = state_] { ++s->version; });
    state_->onClose = [self] {
      if (self->onClosed) self->onClosed();
    };
  }
};

class DemoRewarded : public ads::RewardedAd, DemoFullScreenBase, public std::enable_shared_from_this<DemoRewarded> {
 public:
  using DemoFullScreenBase::DemoFullScreenBase;
  bool CanShowAd() const override { return showable_ && !destroyed_ && !shown_; }
  void Destroy() override { destroyed_ = true; }
  void Show(std::function<void(const ads::Reward&)> onEarned) override {
    if (!Begin(DemoAdNetwork::FullScreenKind::Rewarded, *this)) return;
    auto self = shared_from_this();
    for (int k = 1; k <= DemoAdNetwork::kRewardedSeconds; ++k)
      state_->events.At(state_->shownAt + k, [s = state_] { ++s->version; });
    // Watched to the end: the reward is earned. Closed before that, as the player may at any
    // moment, it earns nothing.
    state_->events.At(state_->shownAt + DemoAdNetwork::kRewardedSeconds, [onEarned, s = state_, shownAt = state_->shownAt] {
      if (s->kind != DemoAdNetwork::FullScreenKind::Rewarded || s->shownAt != shownAt) return;
      if (onEarned) onEarned(ads::Reward{"hint", 1});
    });
    state_->onClose = [self] {
      if (self->onClosed) self->onClosed();
    };
  }
};

}  // namespace

class DemoBanner : public ads::BannerView, public std::enable_shared_from_this<DemoBanner> {
 public:
  DemoBanner(std::shared_ptr<State> s, bool rect, bool fails) : state_(std::move(s)), rect_(rect), fails_(fails) {}
  void LoadAd(const ads::AdRequest&) override {
    auto self = weak_from_this();
    state_->events.At(state_->now() + DemoAdNetwork::kLoadDelay, [self] {
      auto b = self.lock();
      if (!b || b->destroyed_) return;
      if (b->fails_) {
        if (b->onLoadFailed) b->onLoadFailed(ads::AdError{"no fill"});
        return;
      }
      b->loaded_ = true;
      ++b->state_->version;
    });
  }
  void Show() override { Set(true); }
  void Hide() override { Set(false); }
  void Destroy() override {
    destroyed_ = true;
    Set(false);
  }
  bool showing() const { return visible_ && loaded_ && !destroyed_; }
  bool rect() const { return rect_; }

 private:
  void Set(bool visible) {
    if (visible_ != visible) ++state_->version;
    visible_ = visible;
  }
  std::shared_ptr<State> state_;
  bool rect_;
  bool fails_;
  bool visible_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

DemoAdNetwork::DemoAdNetwork(EventQueue& events, std::function<double()> now, AdsMode mode)
    : state_(std::make_shared<State>(events, std::move(now), mode)) {}

// The advert on screen holds the network's state through its close, which the state holds in
// turn: with the network gone no close can come, so let go of it.
DemoAdNetwork::~DemoAdNetwork() { state_->onClose = nullptr; }

unsigned long DemoAdNetwork::version() const { return state_->version; }

bool DemoAdNetwork::Fails(const std::string& kind, const std::string& adUnitId) {
  const std::string& highest = state_->firstIds.emplace(kind, adUnitId).first->second;
  switch (state_->mode) {
    case AdsMode::FailAll: return true;
    case AdsMode::FailHigh: return highest == adUnitId;
    default: return false;
  }
}

void DemoAdNetwork::Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) {
  state_->events.At(state_->now() + kLoadDelay, [onComplete] { onComplete({{"demo-network", "ready"}}); });
}

template <class Ad, class Impl>
void DemoAdNetwork::Load(const std::string& kind, const std::string& adUnitId, ads::LoadCompletion<Ad> onComplete) {
  const bool fails = Fails(kind, adUnitId);
  const bool showable = state_->mode != AdsMode::NoShow;
  auto s = state_;
  state_->events.At(state_->now() + kLoadDelay, [s, fails, showable, onComplete] {
    if (fails)
      onComplete(nullptr, ads::AdError{"no fill"});
    else
      onComplete(std::make_shared<Impl>(s, showable), std::nullopt);
  });
}

void DemoAdNetwork::LoadInterstitial(const std::string& adUnitId, const ads::AdRequest&,
                                     ads::LoadCompletion<ads::InterstitialAd> onComplete) {
  Load<ads::InterstitialAd, DemoInterstitial>("interstitial", adUnitId, std::move(onComplete));
}

void DemoAdNetwork::LoadRewarded(const std::string& adUnitId, const ads::AdRequest&,
                                 ads::LoadCompletion<ads::RewardedAd> onComplete) {
  Load<ads::RewardedAd, DemoRewarded>("rewarded", adUnitId, std::move(onComplete));
}

std::shared_ptr<ads::BannerView> DemoAdNetwork::CreateBanner(const std::string& adUnitId, ads::AdSize size,
                                                             ads::AdPosition) {
  // The medium rectangle is the one fixed size; every other banner is a strip.
  const ads::AdSize medium = MediumRectangle();
  const bool rect = size.width == medium.width && size.height == medium.height;
  auto banner = std::make_shared<DemoBanner>(state_, rect, Fails(rect ? "rect" : "banner", adUnitId));
  std::erase_if(state_->banners, [](const auto& w) { return w.expired(); });
  state_->banners.push_back(banner);
  return banner;
}

bool DemoAdNetwork::bannerShowing() const {
  return std::any_of(state_->banners.begin(), state_->banners.end(), [](const auto& w) {
    auto b = w.lock();
    return b && !b->rect() && b->showing();
  });
}

bool DemoAdNetwork::rectShowing() const {
  return std::any_of(state_->banners.begin(), state_->banners.end(), [](const auto& w) {
    auto b = w.lock();
    return b && b->rect() && b->showing();
  });
}

DemoAdNetwork::FullScreen DemoAdNetwork::fullScreen() const {
  FullScreen f;
  f.kind = state_->kind;
  const double shownFor = state_->now() - state_->shownAt + 1e-9;
  if (f.kind == FullScreenKind::Interstitial) f.closable = shownFor >= kInterstitialCloseAfter;
  if (f.kind == FullScreenKind::Rewarded) {
    f.secondsLeft = std::max(0, kRewardedSeconds - int(std::floor(shownFor)));
    // A rewarded video has its close control from the start, as real ones do; leaving early
    // forfeits the reward.
    f.closable = true;
  }
  return f;
}

bool DemoAdNetwork::Close() {
  if (!fullScreen().closable) return false;
  state_->kind = FullScreenKind::None;
  ++state_->version;
  // The game hears of it on the next frame, as from a real advert's own activity.
  auto onClose = std::move(state_->onClose);
  state_->onClose = nullptr;
  state_->events.At(state_->now(), [onClose] {
    if (onClose) onClose();
  });
  return true;
}

Rect DemoAdNetwork::CloseButton() { return {560, 60, 120, 72}; }

}  // namespace services
