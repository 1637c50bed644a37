// The consent flow: refresh, the form where one is required, then the advert start-up when
// adverts are allowed. A run that ends early is not retried; only ReShowUMP starts another.
#include "ump_manager.h"

#include "admob_control.h"
#include "board/game_play.h"
#include "platform/log.h"

void UmpManager::Start() {
  gamePlay = &sameObject_;
  ShowUMP();
}

void UmpManager::ReShowUMP() {
  services_.consent.Reset();
  ShowUMP();
}

void UmpManager::ShowUMP() {
  consent::RequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  services_.consent.Update(parameters,
                           [this](std::optional<consent::FormError> error) { OnConsentInfoUpdated(error); });
}

void UmpManager::OnConsentInfoUpdated(const std::optional<consent::FormError>& error) {
  if (error.has_value()) {
    services_.log.Error(error->message);
    return;
  }
  services_.consent.LoadAndShowConsentFormIfRequired(
      [this](std::optional<consent::FormError> formError) { OnConsentFormDismissed(formError); });
}

void UmpManager::OnConsentFormDismissed(const std::optional<consent::FormError>& error) {
  if (error.has_value()) {
    services_.log.Error(error->message);
    return;
  }
  if (services_.consent.CanRequestAds()) {
    gamePlay->RequestAds();
  } else {
    // A player who declines sees no adverts from now on, not only no new ones.
    gamePlay->admobControl->DropAdverts();
  }
}
