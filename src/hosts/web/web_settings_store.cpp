// Loading the settings record (a bad one is kept aside, never trusted) and committing it.
#include "web_settings_store.h"

namespace web {

// Reads the record once into values_, which then answers the gets; sets change that map and mark
// it dirty. FlushIfDue writes the whole map once the delay has passed, while Save writes it at
// once. A record that does not parse is kept aside here, before a commit could replace it.
WebSettingsStore::WebSettingsStore(IndexedDbBlob blob, std::function<double()> now,
                                   std::function<void(const std::string&)> report)
    : blob_(std::move(blob)), now_(std::move(now)), report_(std::move(report)) {
  const std::optional<std::string> text = blob_.Read();
  if (!text) return;  // a first visit
  desktop::ParsedSettings parsed = desktop::ParseSettings(*text);
  if (parsed.values) {
    values_ = std::move(*parsed.values);
    return;
  }
  keptAside_ = blob_.KeepAside();
  report_("stored settings are unusable (" + parsed.error + "); kept them as " + keptAside_ +
          " and started from defaults");
}

int WebSettingsStore::GetInt(const std::string& key, int fallback) const { return ReadStored(values_, key, fallback); }

std::string WebSettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  return ReadStored(values_, key, fallback);
}

void WebSettingsStore::Touch() {
  // Only the first unsaved change sets the time, so a steady run of writes cannot postpone the
  // commit: changes at 10.0 and 10.4 are both due at 10.5.
  if (!dirty_) dirtySince_ = now_();
  dirty_ = true;
}

void WebSettingsStore::SetInt(const std::string& key, int value) {
  if (!desktop::IsValidSettingKey(key)) return;
  values_[key] = value;
  Touch();
}

void WebSettingsStore::SetString(const std::string& key, const std::string& value) {
  if (!desktop::IsValidSettingKey(key)) return;
  values_[key] = value;
  Touch();
}

void WebSettingsStore::Save() {
  // Flush returns early on a clean store, so this makes Save write even when nothing changed.
  dirty_ = true;
  Flush();
}

void WebSettingsStore::Flush() {
  if (!dirty_) return;
  blob_.Write(desktop::SerializeSettings(values_));
  dirty_ = false;
}

void WebSettingsStore::FlushIfDue() {
  if (dirty_ && now_() >= nextFlushDue()) Flush();
}

double WebSettingsStore::nextFlushDue() const {
  return dirty_ ? dirtySince_ + kFlushDelay : std::numeric_limits<double>::infinity();
}

}  // namespace web
