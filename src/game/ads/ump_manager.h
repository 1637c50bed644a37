// The consent manager: refreshes the player's consent when the screen starts, has the consent
// SDK show its form where one is required, and starts the adverts only when they are allowed.
#pragma once

#include <optional>

#include "platform/behaviour.h"
#include "platform/consent_sdk.h"
#include "platform/services.h"

class GamePlay;

class UmpManager : public Behaviour {
 public:
  // `screenController` is the game screen controller on the same screen object.
  UmpManager(const Services& services, GamePlay& screenController)
      : services_(services), sameObject_(screenController) {}

  void Start() override;
  // Clears the stored consent and runs the flow again.
  void ReShowUMP();

 private:
  void ShowUMP();
  void OnConsentInfoUpdated(const std::optional<consent::FormError>& error);
  void OnConsentFormDismissed(const std::optional<consent::FormError>& error);

  const Services& services_;
  GamePlay& sameObject_;
  GamePlay* gamePlay = nullptr;
};
