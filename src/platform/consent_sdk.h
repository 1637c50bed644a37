// The consent SDK as the game uses it. Handlers are delivered on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace consent {

struct RequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

struct FormError {
  int code = 0;
  std::string message;
};

using Completion = std::function<void(std::optional<FormError> error)>;

class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;
  virtual void Update(const RequestParameters& parameters, Completion onUpdated) = 0;
  // Shows the form only when the stored state says consent must be asked.
  virtual void LoadAndShowConsentFormIfRequired(Completion onDismissed) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual void Reset() = 0;
};

}  // namespace consent
