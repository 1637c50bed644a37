// Loading the stored settings (a bad blob is kept aside, never trusted) and committing them.
#include "settings_store.h"

#include <algorithm>


namespace services {

WriteBehindStore::WriteBehindStore(Blob& blob, std::function<double()> now,
                                   std::function<void(const std::string&)> report, MergeRule merge,
                                   FitRule fit)
    : blob_(blob), now_(std::move(now)), report_(std::move(report)), merge_(std::move(merge)), fit_(std::move(fit)) {
  Load();
  MakeSpareNode();
}

void WriteBehindStore::MakeSpareNode() {
  if (!spare_.empty()) return;
  SettingValues one;
  one.emplace(std::string(), std::string());  // each with room for the game's short keys and values
  spare_ = one.extract(one.begin());
}

void WriteBehindStore::Put(const std::string& key, SettingValue value) {
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else if (!spare_.empty()) {
    spare_.key() = key;
    spare_.mapped() = std::move(value);
    values_.insert(std::move(spare_));
  } else {
    values_.emplace(key, std::move(value));
  }
  Touch();
}

void WriteBehindStore::Load() {
  std::string error;
  const std::optional<std::string> text = blob_.ReadAll(error);
  if (!text && error.empty()) return;  // a fresh installation
  if (!text && blob_.unreadable()) {
    // Not bad, only out of reach (another user's file, an I/O error): the progress in it is
    // the player's, so it is neither moved nor written over.
    HoldWrites("settings file " + blob_.name() + " " + error +
               "; left it as it is, playing from defaults without saving");
    return;
  }
  ParsedSettings parsed;
  if (!text) {
    parsed.error = error;
  } else {
    parsed = ParseSettings(*text);
  }
  if (parsed.values) {
    values_ = std::move(*parsed.values);
    stored_ = *text;
    return;
  }
  // Start from the defaults, and keep the bad text for whoever wants to look at it.
  std::string why;
  const std::string aside = blob_.KeepAside(why);
  if (aside.empty()) {
    report_("settings file " + blob_.name() + " is unusable (" + parsed.error + ") and could not be moved aside: " +
            why + "; starting from defaults");
    return;
  }
  keptAside_ = aside;
  report_("settings file " + blob_.name() + " is unusable (" + parsed.error + "); kept it as " + aside +
          " and started from defaults");
}

int WriteBehindStore::GetInt(const std::string& key, int fallback) const { return ReadStored(values_, key, fallback); }

std::string WriteBehindStore::GetString(const std::string& key, const std::string& fallback) const {
  return ReadStored(values_, key, fallback);
}

void WriteBehindStore::Touch() {
  if (!dirty_) dirtySince_ = now_();
  dirty_ = true;
}

void WriteBehindStore::SetInt(const std::string& key, int value) {
  if (IsValidSettingKey(key)) Put(key, value);
}

void WriteBehindStore::SetString(const std::string& key, const std::string& value) {
  if (IsValidSettingKey(key)) Put(key, value);
}

void WriteBehindStore::Save() {
  dirty_ = true;
  Flush();
}

void WriteBehindStore::HoldWrites(const std::string& why) {
  if (!held_.empty()) return;
  held_ = why;
  report_(why);
}

bool WriteBehindStore::MergeWithStored() {
  // Another writer may have moved the stored values on since they were read: the merge rule of
  // the values' owner says what this run keeps of them, or that it must stop writing. The
  // stored text this run last read or wrote is its own, and goes under as it is.
  if (!merge_) return true;
  std::string error;
  const std::optional<std::string> text = blob_.ReadAll(error);
  const CommitPlan plan = PlanCommit(text, stored_, values_, merge_);
  if (plan.choice != CommitChoice::kStop) return true;
  HoldWrites("settings file " + blob_.name() + " " + plan.why);
  return false;
}

bool WriteBehindStore::Flush() {
  if (!dirty_) return true;
  if (!held_.empty() || !MergeWithStored()) return false;
  std::string error;
  std::string text = SerializeSettings(values_);
  if (text.size() > kMaxSettingsBytes && fit_) {
    // Only values put in from outside make a text this large (keys the game does not know,
    // a list of found words full of junk); committed, it would be refused at the next start
    // with all the progress in it. The values' owner says what of them to keep.
    values_ = fit_(values_);
    text = SerializeSettings(values_);
    report_("settings file " + blob_.name() + " had grown too large to be read back; kept only the game's own values");
  }
  if (!blob_.Commit(text, error)) {
    if (!held_.empty()) return false;  // the commit found this run must stop writing, and said why
    // Said once: a full disk retried every second must not fill the terminal.
    if (!failing_) report_("could not save settings: " + error + "; progress is not being saved, retrying every second");
    failing_ = true;
    retryAt_ = now_() + kFlushDelay;
    return false;
  }
  if (failing_) report_("settings are being saved again");
  failing_ = false;
  dirty_ = false;
  stored_ = std::move(text);
  MakeSpareNode();
  return true;
}

void WriteBehindStore::FlushIfDue() {
  if (dirty_ && now_() >= nextFlushDue()) Flush();
}

double WriteBehindStore::nextFlushDue() const {
  if (!dirty_ || !held_.empty()) return std::numeric_limits<double>::infinity();
  return std::max(dirtySince_ + kFlushDelay, retryAt_);
}

}  // namespace services
