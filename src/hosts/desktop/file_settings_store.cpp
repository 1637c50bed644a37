// Loading the settings file (a bad one is kept aside, never trusted) and committing it.
#include "file_settings_store.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace desktop {
namespace fs = std::filesystem;

FileSettingsStore::FileSettingsStore(std::string path, Disk& disk, std::function<double()> now,
                                     std::function<void(const std::string&)> report)
    : path_(std::move(path)), disk_(disk), now_(std::move(now)), report_(std::move(report)) {
  Load();
}

void FileSettingsStore::Load() {
  std::error_code ec;
  // A commit cut short by a crash can leave its temporary file; the file itself is whole.
  if (fs::exists(TempPathFor(path_), ec)) disk_.Unlink(TempPathFor(path_));
  if (!fs::exists(path_, ec)) return;  // a fresh installation
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ParsedSettings parsed;
  if (!in.good() && !in.eof()) {
    parsed.error = "the file cannot be read";
  } else {
    parsed = ParseSettings(text.str());
  }
  if (parsed.values) {
    values_ = std::move(*parsed.values);
    return;
  }
  // Start from the defaults, and keep the bad file for whoever wants to look at it.
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = (fs::path(path_).parent_path() / ("settings.corrupt-" + std::string(stamp))).string();
  std::string aside = base;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "." + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    report_("settings file " + path_ + " is unusable (" + parsed.error + ") and could not be moved aside: " +
            ec.message() + "; starting from defaults");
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
