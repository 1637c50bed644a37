// The offline consent service: on first start it asks the player (accept or decline) in a
// dialog the host draws, and remembers the answer in a blob of its own. Handlers arrive
// through the event queue on a later frame.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/consent_sdk.h"
#include "platform/vec.h"
#include "engine/event_queue.h"
#include "blob.h"

namespace services {

// ask: use the stored answer, or ask; accept/decline: answer so without asking.
enum class ConsentMode { Ask, Accept, Decline };
std::optional<ConsentMode> ParseConsentMode(const std::string& text);

class DemoConsent : public consent::ConsentSdk {
 public:
  DemoConsent(EventQueue& events, std::function<double()> now, Blob& answer, ConsentMode mode,
              std::function<void(const std::string&)> report);

  void Update(const consent::RequestParameters& parameters, consent::Completion onUpdated) override;
  void LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) override;
  // Declining means no adverts are requested at all.
  bool CanRequestAds() const override { return answer_ == Answer::Accepted; }
  void Reset() override;

  bool formOpen() const { return formOpen_; }
  // The player's choice in the dialog.
  void Choose(bool accept);
  unsigned long version() const { return version_; }
  // The last answer given could not be written down: it holds for this run only.
  bool unsaved() const { return unsaved_; }

  // Canvas boxes of the dialog and its buttons.
  static Rect Dialog();
  static Rect AcceptButton();
  static Rect DeclineButton();

 private:
  enum class Answer { Unknown, Accepted, Declined };
  void Remember(Answer a);

  EventQueue& events_;
  std::function<double()> now_;
  Blob& blob_;
  ConsentMode mode_;
  std::function<void(const std::string&)> report_;
  Answer answer_ = Answer::Unknown;
  bool formOpen_ = false;
  consent::Completion pending_;
  unsigned long version_ = 0;
  bool unsaved_ = false;
  bool readOnly_ = false;  // the stored answer could not be read, so it is not written over
};

}  // namespace services
