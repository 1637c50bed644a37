// The game's stored settings in a file of the player's data folder. Writes are kept in memory
// and read back at once; Save commits them durably; uncommitted writes follow within a second,
// on focus loss and on exit, so a quit never loses a found word.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "../../platform/store.h"
#include "disk.h"
#include "settings_file.h"

namespace desktop {

class FileSettingsStore : public SettingsStore {
 public:
  // `now` is a clock in seconds; `report` takes lines for the player's terminal.
  FileSettingsStore(std::string path, Disk& disk, std::function<double()> now,
                    std::function<void(const std::string&)> report);

  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;

  // Writes whatever is not on disk yet; true when nothing is left unwritten.
  bool Flush();
  // Flushes when the oldest unwritten change is a second old.
  void FlushIfDue();
  // When FlushIfDue will next have work (infinity when nothing is unwritten).
  double nextFlushDue() const;
  bool dirty() const { return dirty_; }

  // The file that was found unreadable and kept aside at start, if any.
  const std::string& keptAside() const { return keptAside_; }
  const std::string& path() const { return path_; }

  static constexpr double kFlushDelay = 1.0;

 private:
  void Load();
  void Touch();

  std::string path_;
  Disk& disk_;
  std::function<double()> now_;
  std::function<void(const std::string&)> report_;
  SettingValues values_;
  bool dirty_ = false;
  double dirtySince_ = 0;
  // A failing disk is retried no more than once a flush delay, so a full disk never spins.
  double retryAt_ = -std::numeric_limits<double>::infinity();
  std::string keptAside_;
};

}  // namespace desktop
