// The consent dialog's state and its remembered answer.
#include "demo_consent.h"

#include <algorithm>
#include <string_view>

namespace services {
namespace {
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
  const std::optional<std::string> stored = blob_.ReadAll(error);
  if (!stored && blob_.unreadable()) {
    // The answer may be in there: the player is asked, and the answer kept for this run only.
    readOnly_ = true;
    report_("consent file " + blob_.name() + " " + error +
            "; left it as it is, and will not save the answer");
    return;
  }
  if (!stored && !error.empty()) {
    // Not an answer the game wrote: kept for a look, and the player is asked again.
    std::string why;
    const std::string aside = blob_.KeepAside(why);
    report_("consent file " + blob_.name() + " is unusable (" + error + ")" +
            (aside.empty() ? "; could not move it aside: " + why : "; kept it as " + aside));
    return;
  }
  const std::string text = stored.value_or("");
  // The header line, then the first two words after it. Read by hand: a string stream would
  // cost the browser build a quarter of its size.
  const std::size_t eol = text.find('\n');
  if (eol == std::string::npos || std::string_view(text).substr(0, eol) != kHeader) return;
  std::string_view words[2];
  std::size_t at = eol + 1;
  for (std::string_view& word : words) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos) return;
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
    word = std::string_view(text).substr(at, end - at);
    at = end;
  }
  // Anything but a whole, known answer means the player has not answered.
  if (words[0] != "answer") return;
  if (words[1] == "accepted") answer_ = Answer::Accepted;
  if (words[1] == "declined") answer_ = Answer::Declined;
}

void DemoConsent::Remember(Answer a) {
  answer_ = a;
  ++version_;
  std::string error;
  const std::string text = std::string(kHeader) + "\nanswer " + (a == Answer::Accepted ? "accepted" : "declined") + "\n";
  if (readOnly_) {
    unsaved_ = true;
    return;
  }
  unsaved_ = !blob_.Commit(text, error);
  if (unsaved_) report_("could not remember the consent answer: " + error);
}

void DemoConsent::Update(const consent::RequestParameters&, consent::Completion onUpdated) {
  if (mode_ == ConsentMode::Accept && answer_ != Answer::Accepted) Remember(Answer::Accepted);
  if (mode_ == ConsentMode::Decline && answer_ != Answer::Declined) Remember(Answer::Declined);
  events_.At(now_(), [onUpdated] { onUpdated(std::nullopt); });
}

void DemoConsent::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  if (answer_ != Answer::Unknown || formOpen_) {
    events_.At(now_(), [onDismissed] { onDismissed(std::nullopt); });
    return;
  }
  formOpen_ = true;
  pending_ = std::move(onDismissed);
  ++version_;
}

void DemoConsent::Choose(bool accept) {
  if (!formOpen_) return;
  formOpen_ = false;
  Remember(accept ? Answer::Accepted : Answer::Declined);
  auto done = std::move(pending_);
  pending_ = nullptr;
  events_.At(now_(), [done] {
    if (done) done(std::nullopt);
  });
}

void DemoConsent::Reset() {
  answer_ = Answer::Unknown;
  ++version_;
  blob_.Erase();
}

Rect DemoConsent::Dialog() { return {60, 330, 600, 560}; }
Rect DemoConsent::AcceptButton() { return {110, 740, 500, 88}; }
Rect DemoConsent::DeclineButton() { return {110, 632, 500, 88}; }

}  // namespace services
