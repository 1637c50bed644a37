// The game's consent SDK over the page's consent platform (the standard __tcfapi): the
// platform draws its own form, the game waits for its answers and asks whether its choices
// are gathered.
#pragma once

#include <memory>

#include "gpt_ads.h"
#include "page_sdk_bridge.h"
#include "platform/consent_sdk.h"

namespace web {

class TcfConsent : public consent::ConsentSdk {
 public:
  TcfConsent(std::shared_ptr<PageSdkBridge> bridge, RealAdsSettings& settings)
      : bridge_(std::move(bridge)), settings_(settings) {}
  void Update(const consent::RequestParameters& parameters, consent::Completion onUpdated) override;
  void LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) override;
  bool CanRequestAds() const override { return ws_tcf_can_request_ads() == 1; }
  void Reset() override { ws_tcf_reset(); }

 private:
  // One answer of `kind` to `done`, then the handle is forgotten.
  int Once(int kind, consent::Completion done);

  std::shared_ptr<PageSdkBridge> bridge_;
  RealAdsSettings& settings_;
};

}  // namespace web
