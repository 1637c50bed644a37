// The game's stored settings over a blob: writes are kept in memory and read back at once;
// Save commits them; uncommitted writes follow within a second (the app's frame loop asks),
// on focus loss and on exit, so a quit never loses a found word.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "../platform/store.h"
#include "blob.h"
#include "settings_file.h"

namespace services {

class WriteBehindStore : public SettingsStore {
 public:
  // `now` is a clock in seconds; `report` takes lines for the player's terminal. Reads the
  // blob at once; an unusable one is kept aside, never trusted.
  WriteBehindStore(Blob& blob, std::function<double()> now, std::function<void(const std::string&)> report);

  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;

  // Commits whatever is not committed yet; true when nothing is left uncommitted.
  bool Flush();
  // Flushes when the oldest uncommitted change is a second old.
  void FlushIfDue();
  // When FlushIfDue will next have work (infinity when nothing is uncommitted).
  double nextFlushDue() const;
  bool dirty() const { return dirty_; }

  // Where the blob found unusable at start was kept, if anywhere.
  const std::string& keptAside() const { return keptAside_; }

  static constexpr double kFlushDelay = 1.0;

 private:
  void Load();
  void Touch();

  Blob& blob_;
  std::function<double()> now_;
  std::function<void(const std::string&)> report_;
  SettingValues values_;
  bool dirty_ = false;
  double dirtySince_ = 0;
  // A failing commit is retried no more than once a flush delay, so a full disk never spins.
  double retryAt_ = -std::numeric_limits<double>::infinity();
  std::string keptAside_;
};

}  // namespace services
