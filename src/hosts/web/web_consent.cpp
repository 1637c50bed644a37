// The consent answer and the dialog's state.
#include "web_consent.h"

namespace web {
namespace {
// Keeps the player's accept-or-decline answer and passes completions to the event queue instead of
// calling them directly. A stored record counts only if it equals one of these two texts exactly.
// Without an answer, the load call opens the form and holds its completion until Choose closes the
// form, stores the answer and queues that completion.
constexpr const char* kAccepted = "wordsearch-consent 1\nanswer accepted\n";
constexpr const char* kDeclined = "wordsearch-consent 1\nanswer declined\n";
}  // namespace

WebConsent::WebConsent(EventQueue& events, std::function<double()> now, IndexedDbBlob blob)
    : events_(events), now_(std::move(now)), blob_(std::move(blob)) {
  // Anything but a whole, known answer means the player has not answered.
  const auto text = blob_.Read();
  if (text && *text == kAccepted) answer_ = Answer::Accepted;
  if (text && *text == kDeclined) answer_ = Answer::Declined;
}

void WebConsent::Update(const consent::RequestParameters&, consent::Completion onUpdated) {
  events_.At(now_(), [onUpdated] { onUpdated(std::nullopt); });
}

void WebConsent::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  // With an answer known or the form already up, the new caller's completion is queued at once and
  // the held one stays untouched.
  if (answer_ != Answer::Unknown || formOpen_) {
    events_.At(now_(), [onDismissed] { onDismissed(std::nullopt); });
    return;
  }
  formOpen_ = true;
  pending_ = std::move(onDismissed);
  ++version_;
}

void WebConsent::Choose(bool accept) {
  // A second choice, such as a double tap, finds the form closed and changes nothing.
  if (!formOpen_) return;
  formOpen_ = false;
  answer_ = accept ? Answer::Accepted : Answer::Declined;
  ++version_;
  blob_.Write(accept ? kAccepted : kDeclined);
  auto done = std::move(pending_);
  pending_ = nullptr;
  events_.At(now_(), [done] {
    if (done) done(std::nullopt);
  });
}

void WebConsent::Reset() {
  answer_ = Answer::Unknown;
  ++version_;
  blob_.Remove();
}

}  // namespace web
