// Loading the settings file (a bad one is kept aside, never trusted) and committing it.
#include "file_settings_store.h"

#include <algorithm>

#include "../../sim/small_file.h"

namespace desktop {

FileSettingsStore::FileSettingsStore(std::string path, Disk& disk, std::function<double()> now,
                                     std::function<void(const std::string&)> report)
    : path_(std::move(path)), disk_(disk), now_(std::move(now)), report_(std::move(report)) {
  Load();
}

void FileSettingsStore::Load() {
  // A commit cut short by a crash can leave its temporary file; the file itself is whole.
  RemoveStaleTemp(disk_, path_);
  const SmallFile file = ReadSmallFile(path_, kMaxStoredFileBytes);
  if (file.status == SmallFile::Status::Missing) return;  // a fresh installation
  ParsedSettings parsed;
  if (file.status == SmallFile::Status::Read) {
    parsed = ParseSettings(file.content);
  } else {
    parsed.error = "it " + file.error;  // "it is a FIFO"
  }
  if (parsed.values) {
    values_ = std::move(*parsed.values);
    return;
  }
  // Start from the defaults, and keep the bad file for whoever wants to look at it.
  std::string error;
  const std::string aside = KeepAside(path_, error);
  if (aside.empty()) {
    report_("settings file " + path_ + " is unusable (" + parsed.error + ") and could not be moved aside: " + error +
            "; starting from defaults");
    return;
  }
  keptAside_ = aside;
  report_("settings file " + path_ + " is unusable (" + parsed.error + "); kept it as " + aside +
          " and started from defaults");
}

int FileSettingsStore::GetInt(const std::string& key, int fallback) const { return ReadStored(values_, key, fallback); }

std::string FileSettingsStore::GetString(const std::string& key, const std::string& fallback) const {
  return ReadStored(values_, key, fallback);
}

void FileSettingsStore::Touch() {
  if (!dirty_) dirtySince_ = now_();
  dirty_ = true;
}

void FileSettingsStore::SetInt(const std::string& key, int value) {
  if (!IsValidSettingKey(key)) return;
  values_[key] = value;
  Touch();
}

void FileSettingsStore::SetString(const std::string& key, const std::string& value) {
  if (!IsValidSettingKey(key)) return;
  values_[key] = value;
  Touch();
}

void FileSettingsStore::Save() {
  dirty_ = true;
  Flush();
}

bool FileSettingsStore::Flush() {
  if (!dirty_) return true;
  std::string error;
  if (!WriteFileDurably(disk_, path_, SerializeSettings(values_), error)) {
    report_("could not save settings: " + error);
    retryAt_ = now_() + kFlushDelay;
    return false;
  }
  dirty_ = false;
  return true;
}

void FileSettingsStore::FlushIfDue() {
  if (dirty_ && now_() >= nextFlushDue()) Flush();
}

double FileSettingsStore::nextFlushDue() const {
  if (!dirty_) return std::numeric_limits<double>::infinity();
  return std::max(dirtySince_ + kFlushDelay, retryAt_);
}

}  // namespace desktop
