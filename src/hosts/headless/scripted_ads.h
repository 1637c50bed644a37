// The headless advertising and consent SDKs. Every call is recorded; every outcome is chosen
// by the script; completions and events arrive on a later frame, never inside the call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "engine/event_queue.h"
#include "platform/consent_sdk.h"

enum class AdOutcome { Fill, Fail, NoShow, ErrorWithAd };

struct AdScript {
  // By ad unit id; ids not listed fill.
  std::map<std::string, AdOutcome> outcomes;
  double loadDelay = 0.5;
  double closeAfter = 1.0;
  bool earnReward = true;
  AdOutcome OutcomeFor(const std::string& id) const {
    auto it = outcomes.find(id);
    return it == outcomes.end() ? AdOutcome::Fill : it->second;
  }
};

class ScriptedAds : public ads::AdsSdk {
 public:
  ScriptedAds() = default;
  ScriptedAds(EventQueue& events, const std::function<double()>& now) : events_(&events), now_(now) {}
  // A program run hands the SDK its queue and clock; they outlive the run's calls.
  void Attach(EventQueue& events, std::function<double()> now) {
    events_ = &events;
    now_ = std::move(now);
  }

  AdScript script;
  float deviceScale = 2.625f;

  void Initialize(std::function<void(const ads::InitializationStatus&)> onComplete) override;
  void LoadInterstitial(const std::string& adUnitId, const ads::AdRequest& request,
                        ads::LoadCompletion<ads::InterstitialAd> onComplete) override;
  void LoadRewarded(const std::string& adUnitId, const ads::AdRequest& request,
                    ads::LoadCompletion<ads::RewardedAd> onComplete) override;
  std::shared_ptr<ads::BannerView> CreateBanner(const std::string& adUnitId, ads::AdSize size,
                                                ads::AdPosition position) override;
  ads::AdSize AnchoredAdaptiveSize(int widthDp) const override { return {widthDp, widthDp >= 728 ? 90 : 50}; }
  float DeviceScale() const override { return deviceScale; }

  // The calls since the last take, one string each ("load interstitial ID", "show banner").
  std::vector<std::string> TakeCalls();
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  // Loads started and not yet completed, by kind ("interstitial", "rewarded").
  int loadsInFlight(const std::string& kind) const;
  double now() const { return now_(); }
  EventQueue& events() { return *events_; }
  // A full-screen advert covers the screen; no second one can be shown until it closes.
  bool fullScreenShowing() const { return fullScreenShowing_; }
  void SetFullScreenShowing(bool on) { fullScreenShowing_ = on; }

  // A new run of the program: the SDK starts with nothing in flight.
  void Reset();

  // What a view or advert of this SDK shows now, for dumps.
  struct BannerState {
    std::string id;
    bool visible;
    ads::AdSize size;  // as the view was created
  };
  static BannerState Describe(const ads::BannerView& view);
  // "ready" while it can be shown, "shown" once shown.
  static const char* Describe(const ads::FullScreenAd& ad);
  // The ad unit id a full-screen advert was loaded for.
  static std::string IdOf(const ads::FullScreenAd& ad);

 private:
  template <class Ad, class Impl>
  void Load(const std::string& kind, const std::string& adUnitId, ads::LoadCompletion<Ad> onComplete);

  EventQueue* events_ = nullptr;
  std::function<double()> now_;
  std::vector<std::string> calls_;
  std::map<std::string, int> inFlight_;
  long generation_ = 0;
  bool fullScreenShowing_ = false;
};

// Consent answers the script chooses; they can change at any time.
struct ConsentScript {
  bool refreshOk = true;
  enum class Form { None, Shown, Error } form = Form::None;
  bool adsAllowed = true;
  double formShownFor = 1.0;  // how long the player takes to answer a shown form
};

class ScriptedConsent : public consent::ConsentSdk {
 public:
  ScriptedConsent() = default;
  ScriptedConsent(EventQueue& events, const std::function<double()>& now) : events_(&events), now_(now) {}
  void Attach(EventQueue& events, std::function<double()> now) {
    events_ = &events;
    now_ = std::move(now);
  }
  ConsentScript script;

  void Update(const consent::RequestParameters& parameters, consent::Completion onUpdated) override;
  void LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) override;
  bool CanRequestAds() const override;
  void Reset() override;

  // The calls since the last take ("update under-age=false", "form if required",
  // "can request ads", "reset").
  std::vector<std::string> TakeCalls();
  int resets() const { return resets_; }
  int formsShown() const { return formsShown_; }
  bool lastUnderAgeTag() const { return lastUnderAge_; }

 private:
  EventQueue* events_ = nullptr;
  std::function<double()> now_;
  // Asking is recorded too, and asking does not change the SDK's state.
  mutable std::vector<std::string> calls_;
  int resets_ = 0;
  int formsShown_ = 0;
  bool lastUnderAge_ = true;
};
