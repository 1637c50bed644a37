// The offline consent dialog's state for the browser, its answer kept in an IndexedDB record.
// Asks on first start (accept or decline, drawn by the host); handlers arrive through the
// event queue on a later frame.
#pragma once

#include <functional>

#include "../../engine/event_queue.h"
#include "../../platform/consent_sdk.h"
#include "indexeddb_blob.h"

namespace web {

class WebConsent : public consent::ConsentSdk {
 public:
  WebConsent(EventQueue& events, std::function<double()> now, IndexedDbBlob blob);
  void Update(const consent::RequestParameters& parameters, consent::Completion onUpdated) override;
  void LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) override;
  bool CanRequestAds() const override { return answer_ == Answer::Accepted; }
  void Reset() override;

  bool formOpen() const { return formOpen_; }
  void Choose(bool accept);
  unsigned long version() const { return version_; }

 private:
  enum class Answer { Unknown, Accepted, Declined };
  EventQueue& events_;
  std::function<double()> now_;
  IndexedDbBlob blob_;
  Answer answer_ = Answer::Unknown;
  bool formOpen_ = false;
  consent::Completion pending_;
  unsigned long version_ = 0;
};

}  // namespace web
