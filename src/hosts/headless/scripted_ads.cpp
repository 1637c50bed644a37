// Scripted advert and consent SDKs for the headless host.
#include "scripted_ads.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A full-screen advert as the scripted network serves it.
template <class Base>
class ScriptedFullScreen : public Base {
 public:
  ScriptedFullScreen(ScriptedAds& sdk, std::string kind, std::string id, bool canShow)
      : sdk_(sdk), kind_(std::move(kind)), id_(std::move(id)), showable_(canShow) {}
  // Leaves showable_ out, so a NoShow advert claims it can be shown and fails only when Show is
  // called.
  bool CanShowAd() const override { return !destroyed_ && !shown_; }
  // Destroying an advert that is on screen does not withdraw its queued closing: the screen is
  // still released and onClosed still comes.
  void Destroy() override {
    destroyed_ = true;
    sdk_.Record("destroy " + kind_);
  }
  bool shown() const { return shown_; }
  const std::string& id() const { return id_; }

 protected:
  // Starts the show; the player closes it `closeAfter` seconds later. An advert that cannot
  // cover the screen (not showable, shown before, or another full-screen advert on it) raises
  // its show-failed event on a later frame, and no closing event; a destroyed one stays silent.
  bool BeginShow() {
    // Recorded before any check, so refused shows appear among the calls too.
    sdk_.Record("show " + kind_);
    if (destroyed_) return false;
    if (!showable_ || shown_ || sdk_.fullScreenShowing()) {
      // The queued event holds a reference, so the advert lives until the event has run even if
      // the game lets go of it.
      auto self = shared();
      sdk_.events().At(sdk_.now(), [self] {
        if (self->onShowFailed) self->onShowFailed();
      });
      return false;
    }
    // Stays true after closing, so one advert covers the screen at most once.
    shown_ = true;
    sdk_.SetFullScreenShowing(true);
    return true;
  }
  void CloseLater(std::function<void()> beforeClose) {
    auto self = shared();
    ScriptedAds* sdk = &sdk_;
    // The screen is released first, so a handler may show another advert from inside the event.
    // The reward, if there is one, comes before onClosed. With closeAfter at 1.0, a show at time
    // 10 closes at 11.
    sdk_.events().At(sdk_.now() + sdk_.script.closeAfter, [self, sdk, beforeClose] {
      sdk->SetFullScreenShowing(false);
      if (beforeClose) beforeClose();
      if (self->onClosed) self->onClosed();
    });
  }
  // Left to the concrete adverts, since they are what derives from enable_shared_from_this.
  virtual std::shared_ptr<Base> shared() = 0;

  ScriptedAds& sdk_;
  std::string kind_;
  std::string id_;
  bool showable_;
  bool destroyed_ = false;
  bool shown_ = false;
};

class ScriptedInterstitial : public ScriptedFullScreen<ads::InterstitialAd>,
                             public std::enable_shared_from_this<ScriptedInterstitial> {
 public:
  ScriptedInterstitial(ScriptedAds& sdk, std::string id, bool canShow)
      : ScriptedFullScreen(sdk, "interstitial", std::move(id), canShow) {}
  void Show() override {
    if (BeginShow()) CloseLater(nullptr);
  }
  std::shared_ptr<ads::InterstitialAd> shared() override { return shared_from_this(); }
};

class ScriptedRewarded : public ScriptedFullScreen<ads::RewardedAd>, public std::enable_shared_from_this<ScriptedRewarded> {
 public:
  ScriptedRewarded(ScriptedAds& sdk, std::string id, bool canShow)
      : ScriptedFullScreen(sdk, "rewarded", std::move(id), canShow) {}
  void Show(std::function<void(const ads::Reward&)> onEarned) override {
    if (!BeginShow()) return;
    // Read when the show starts, so changing the script while the advert is up does not alter its
    // reward.
    const bool earn = sdk_.script.earnReward;
    CloseLater([earn, onEarned] {
      if (earn && onEarned) onEarned(ads::Reward{"hint", 1});
    });
  }
  std::shared_ptr<ads::RewardedAd> shared() override { return shared_from_this(); }
};

class ScriptedBanner : public ads::BannerView, public std::enable_shared_from_this<ScriptedBanner> {
 public:
  ScriptedBanner(ScriptedAds& sdk, std::string kind, std::string id, ads::AdSize size)
      : sdk_(sdk), kind_(std::move(kind)), id_(std::move(id)), size_(size) {}
  void LoadAd(const ads::AdRequest&) override {
    sdk_.Record("load " + kind_ + " " + id_);
    // The outcome is fixed when the load starts; a script changed during the delay affects later
    // loads only.
    const AdOutcome outcome = sdk_.script.OutcomeFor(id_);
    auto self = shared_from_this();
    sdk_.events().At(sdk_.now() + sdk_.script.loadDelay, [self, outcome] {
      // A banner destroyed while loading raises no load event.
      if (self->destroyed_) return;
      // Banners have two results: ErrorWithAd fails like Fail, and NoShow loads like Fill.
      if (outcome == AdOutcome::Fail || outcome == AdOutcome::ErrorWithAd) {
        if (self->onLoadFailed) self->onLoadFailed(ads::AdError{"no fill"});
      } else {
        self->loaded_ = true;
      }
    });
  }
  void Show() override {
    sdk_.Record("show " + kind_);
    // Visibility follows the Show, Hide and Destroy calls alone, whether or not a load has
    // finished.
    visible_ = true;
  }
  void Hide() override {
    sdk_.Record("hide " + kind_);
    visible_ = false;
  }
  void Destroy() override {
    sdk_.Record("destroy " + kind_);
    destroyed_ = true;
    visible_ = false;
  }

  ScriptedAds& sdk_;
  std::string kind_;
  std::string id_;
  ads::AdSize size_;
  bool visible_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace

ScriptedAds::BannerState ScriptedAds::Describe(const ads::BannerView& view) {
  // A view that is not one of these scripted banners is described as hidden, with an empty id.
  const auto* b = dynamic_cast<const ScriptedBanner*>(&view);
  return b == nullptr ? BannerState{"", false, {}} : BannerState{b->id_, b->visible_, b->size_};
}

const char* ScriptedAds::Describe(const ads::FullScreenAd& ad) {
  if (const auto* i = dynamic_cast<const ScriptedInterstitial*>(&ad)) return i->shown() ? "shown" : "ready";
  if (const auto* r = dynamic_cast<const ScriptedRewarded*>(&ad)) return r->shown() ? "shown" : "ready";
  // Adverts of other SDKs have no shown() to ask, so CanShowAd decides.
  return ad.CanShowAd() ? "ready" : "shown";
}

std::string ScriptedAds::IdOf(const ads::FullScreenAd& ad) {
  if (const auto* i = dynamic_cast<const ScriptedInterstitial*>(&ad)) return i->id();
  if (const auto* r = dynamic_cast<const ScriptedRewarded*>(&ad)) return r->id();
  return "";
}

void ScriptedAds::Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) {
  Record("init");
  // Reset raises generation_ but leaves the queue alone, so a completion compares the number it
  // captured and does nothing if its run has ended.
  const long gen = generation_;
  events_->At(now() + script.loadDelay, [this, gen, onComplete] {
    if (gen == generation_) onComplete({{"demo-network", "ready"}});
  });
}

// Shared by both full-screen kinds: Ad is the interface the caller receives, Impl the scripted
// class made for it. The advert is created only when the delay has passed, not when the load is
// asked for.
template <class Ad, class Impl>
void ScriptedAds::Load(const std::string& kind, const std::string& adUnitId, ads::LoadCompletion<Ad> onComplete) {
  Record("load " + kind + " " + adUnitId);
  ++inFlight_[kind];
  const AdOutcome outcome = script.OutcomeFor(adUnitId);
  const long gen = generation_;
  events_->At(now() + script.loadDelay, [this, gen, kind, adUnitId, outcome, onComplete] {
    // Must come before the decrement. Reset has already cleared the counts, so a late completion
    // from the last run would take a fresh 0 to -1.
    if (gen != generation_) return;
    // Lowered before onComplete runs, so a handler that starts the next load at once sees a count
    // of 1, not 2.
    --inFlight_[kind];
    switch (outcome) {
      case AdOutcome::Fill:
        onComplete(std::make_shared<Impl>(*this, adUnitId, true), std::nullopt);
        break;
      case AdOutcome::NoShow:
        // The load succeeds, but the advert is made unshowable, so the failure surfaces at Show.
        onComplete(std::make_shared<Impl>(*this, adUnitId, false), std::nullopt);
        break;
      case AdOutcome::Fail:
        onComplete(nullptr, ads::AdError{"no fill"});
        break;
      case AdOutcome::ErrorWithAd:
        // Hands over an advert and an error together, to exercise callers that check only one of
        // them.
        onComplete(std::make_shared<Impl>(*this, adUnitId, true), ads::AdError{"internal error"});
        break;
    }
  });
}

void ScriptedAds::LoadInterstitial(const std::string& adUnitId, const ads::AdRequest&,
                                   ads::LoadCompletion<ads::InterstitialAd> onComplete) {
  Load<ads::InterstitialAd, ScriptedInterstitial>("interstitial", adUnitId, std::move(onComplete));
}

void ScriptedAds::LoadRewarded(const std::string& adUnitId, const ads::AdRequest&,
                               ads::LoadCompletion<ads::RewardedAd> onComplete) {
  Load<ads::RewardedAd, ScriptedRewarded>("rewarded", adUnitId, std::move(onComplete));
}

std::shared_ptr<ads::BannerView> ScriptedAds::CreateBanner(const std::string& adUnitId, ads::AdSize size,
                                                           ads::AdPosition) {
  // The medium rectangle is the one fixed size; every other banner is adaptive.
  const ads::AdSize medium = MediumRectangle();
  // The kind is only a label for the recorded calls and is judged by size alone; both kinds are
  // the same class.
  const std::string kind = size.width == medium.width && size.height == medium.height ? "rect" : "banner";
  Record("new " + kind + " " + adUnitId);
  return std::make_shared<ScriptedBanner>(*this, kind, adUnitId, size);
}

std::vector<std::string> ScriptedAds::TakeCalls() { return std::exchange(calls_, {}); }

int ScriptedAds::loadsInFlight(const std::string& kind) const {
  // Looks up without inserting; a kind that has not been loaded since the last Reset counts as 0.
  auto it = inFlight_.find(kind);
  return it == inFlight_.end() ? 0 : it->second;
}

// Clears the state of the ended run. The script, the device scale and the attached queue and clock
// stay.
void ScriptedAds::Reset() {
  ++generation_;
  fullScreenShowing_ = false;
  inFlight_.clear();
  calls_.clear();
}

std::vector<std::string> ScriptedConsent::TakeCalls() { return std::exchange(calls_, {}); }

bool ScriptedConsent::CanRequestAds() const {
  calls_.push_back("can request ads");
  return script.adsAllowed;
}

// Only records and counts the request: the script, formsShown() and lastUnderAgeTag() keep their
// values.
void ScriptedConsent::Reset() {
  calls_.push_back("reset");
  ++resets_;
}

void ScriptedConsent::Update(const consent::RequestParameters& parameters, consent::Completion onUpdated) {
  calls_.push_back(std::string("update under-age=") + (parameters.tagForUnderAgeOfConsent ? "true" : "false"));
  lastUnderAge_ = parameters.tagForUnderAgeOfConsent;
  // Copied now, so the answer is the one scripted when the update was asked for, even if the
  // script changes before the event runs.
  const bool ok = script.refreshOk;
  events_->At(now_(), [ok, onUpdated] {
    if (ok)
      onUpdated(std::nullopt);
    else
      onUpdated(consent::FormError{2, "consent information could not be refreshed"});
  });
}

void ScriptedConsent::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  calls_.push_back("form if required");
  // Each case completes exactly once through the queue. Only Shown counts a form, and it does so
  // at the request, not at the answer: asked at time 4 with formShownFor at 1.0, it is dismissed
  // at 5.
  switch (script.form) {
    case ConsentScript::Form::None:
      events_->At(now_(), [onDismissed] { onDismissed(std::nullopt); });
      break;
    case ConsentScript::Form::Shown:
      ++formsShown_;
      events_->At(now_() + script.formShownFor, [onDismissed] { onDismissed(std::nullopt); });
      break;
    case ConsentScript::Form::Error:
      events_->At(now_(), [onDismissed] { onDismissed(consent::FormError{3, "consent form could not be shown"}); });
      break;
  }
}
