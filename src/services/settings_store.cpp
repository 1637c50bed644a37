// Loading the stored settings (a bad blob is kept aside, never trusted) and committing them.
#include "settings_store.h"

#include <algorithm>

namespace services {

WriteBehindStore::WriteBehindStore(Blob& blob, std::function<double()> now,
                                   std::function<void(const std::string&)> report)
    : blob_(blob), now_(std::move(now)), report_(std::move(report)) {
  Load();
}

void WriteBehindStore::Load() {
  std::string error;
  const std::optional<std::string> text = blob_.ReadAll(error);
  if (!text && error.empty()) return;  // a fresh installation
  ParsedSettings parsed;
  if (!text) {
    parsed.error = error;
  } else {
    parsed = ParseSettings(*text);
  }
  if (parsed.values) {
    values_ = std::move(*parsed.values);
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
  if (!IsValidSettingKey(key)) return;
  values_[key] = value;
  Touch();
}

void WriteBehindStore::SetString(const std::string& key, const std::string& value) {
  if (!IsValidSettingKey(key)) return;
  values_[key] = value;
  Touch();
}

void WriteBehindStore::Save() {
  dirty_ = true;
  Flush();
}

bool WriteBehindStore::Flush() {
  if (!dirty_) return true;
  std::string error;
  if (!blob_.Commit(SerializeSettings(values_), error)) {
    report_("could not save settings: " + error);
    retryAt_ = now_() + kFlushDelay;
    return false;
  }
  dirty_ = false;
  return true;
}

void WriteBehindStore::FlushIfDue() {
  if (dirty_ && now_() >= nextFlushDue()) Flush();
}

double WriteBehindStore::nextFlushDue() const {
  if (!dirty_) return std::numeric_limits<double>::infinity();
  return std::max(dirtySince_ + kFlushDelay, retryAt_);
}

}  // namespace services
