// The consent dialog's state and its remembered answer.
#include "demo_consent.h"

#include <sstream>

namespace services {
namespace {
// Remember writes this as the first line and the constructor compares it whole, so changing it
// makes answers stored earlier count as not given.
constexpr const char* kHeader = "wordsearch-consent 1";
}

std::optional<ConsentMode> ParseConsentMode(const std::string& text) {
  if (text == "ask") return ConsentMode::Ask;
  if (text == "accept") return ConsentMode::Accept;
  if (text == "decline") return ConsentMode::Decline;
  return std::nullopt;
}

DemoConsent::DemoConsent(EventQueue& events, std::function<double()> now, Blob& answer, ConsentMode mode,
                         std::function<void(const std::string&)> report)
    : events_(events), now_(std::move(now)), blob_(answer), mode_(mode), report_(std::move(report)) {
  std::string error;
  // Nothing stored and a failed read both become empty text here, so getline fails and answer_
  // keeps its initial value.
  std::istringstream in(blob_.ReadAll(error).value_or(""));
  std::string header, key, value;
  // Anything but a whole, known answer means the player has not answered.
  if (std::getline(in, header) && header == kHeader && in >> key >> value && key == "answer") {
    if (value == "accepted") answer_ = Answer::Accepted;
    if (value == "declined") answer_ = Answer::Declined;
  }
}

// The answer is set in memory before the commit, so a failed commit is reported but the answer
// still holds for this run.
void DemoConsent::Remember(Answer a) {
  answer_ = a;
  ++version_;
  std::string error;
  const std::string text = std::string(kHeader) + "\nanswer " + (a == Answer::Accepted ? "accepted" : "declined") + "\n";
  if (!blob_.Commit(text, error)) report_("could not remember the consent answer: " + error);
}

void DemoConsent::Update(const consent::RequestParameters&, consent::Completion onUpdated) {
  // An answer that already matches the mode is left alone, which spares a commit and a version
  // bump on each Update.
  if (mode_ == ConsentMode::Accept && answer_ != Answer::Accepted) Remember(Answer::Accepted);
  if (mode_ == ConsentMode::Decline && answer_ != Answer::Declined) Remember(Answer::Declined);
  events_.At(now_(), [onUpdated] { onUpdated(std::nullopt); });
}

void DemoConsent::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  // A call made while the form is open is answered through the queue without waiting for the
  // choice, so pending_ keeps the first caller's completion.
  if (answer_ != Answer::Unknown || formOpen_) {
    events_.At(now_(), [onDismissed] { onDismissed(std::nullopt); });
    return;
  }
  formOpen_ = true;
  pending_ = std::move(onDismissed);
  ++version_;
}

void DemoConsent::Choose(bool accept) {
  // A second choice, such as a double tap, finds the form closed and changes nothing.
  if (!formOpen_) return;
  formOpen_ = false;
  Remember(accept ? Answer::Accepted : Answer::Declined);
  auto done = std::move(pending_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  pending_ = nullptr;
  events_.At(now_(), [done] {
    if (done) done(std::nullopt);
  });
}

// In Ask mode the next LoadAndShowConsentFormIfRequired opens the form again; in the other modes
// Update first stores the mode's answer anew.
void DemoConsent::Reset() {
  answer_ = Answer::Unknown;
  ++version_;
  blob_.Erase();
}

Rect DemoConsent::Dialog() { return {60, 330, 600, 560}; }
Rect DemoConsent::AcceptButton() { return {110, 740, 500, 88}; }
Rect DemoConsent::DeclineButton() { return {110, 632, 500, 88}; }

}  // namespace services
