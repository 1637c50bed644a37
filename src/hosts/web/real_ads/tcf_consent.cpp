// The consent platform's answers as the consent SDK's completions.
#include "tcf_consent.h"

namespace web {

int TcfConsent::Once(int kind, consent::Completion done) {
  // The listener must know its own handle, but Listen returns it only after taking the listener,
  // so both share an int filled in afterwards.
  auto handle = std::make_shared<int>(0);
  *handle = bridge_->Listen([bridge = bridge_, handle, kind, done](int k, const std::string& error, double) {
    if (k != kind) return;
    bridge->Forget(*handle);
    // Post's delivery holds the listener while it runs, so `done` outlives the Forget above.
    if (error.empty()) {
      done(std::nullopt);
    } else {
      done(consent::FormError{1, error});
    }
  });
  return *handle;
}

void TcfConsent::Update(const consent::RequestParameters& parameters, consent::Completion onUpdated) {
  // PageAdverts gives GptAds the same settings object, and its Initialize passes this flag to the
  // ad server.
  settings_.underAgeOfConsent = parameters.tagForUnderAgeOfConsent;
  const int handle = Once(kConsentUpdated, std::move(onUpdated));
  ws_tcf_update(handle, parameters.tagForUnderAgeOfConsent ? 1 : 0);
}

void TcfConsent::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  ws_tcf_form(Once(kFormDone, std::move(onDismissed)));
}

}  // namespace web
