// The game's stored settings in an IndexedDB record, in the desktop file's text format and
// checksum. Writes are kept in memory and read back at once; Save commits them in a
// transaction; uncommitted writes follow within half a second and when the page is hidden.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "../../platform/store.h"
#include "../desktop/settings_file.h"
#include "indexeddb_blob.h"

namespace web {

class WebSettingsStore : public SettingsStore {
 public:
  WebSettingsStore(IndexedDbBlob blob, std::function<double()> now, std::function<void(const std::string&)> report);

  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;

  void Flush();
  void FlushIfDue();
  double nextFlushDue() const;
  const std::string& keptAside() const { return keptAside_; }

  // Short: a browser tab can be killed at any moment, and a transaction is cheap.
  static constexpr double kFlushDelay = 0.5;

 private:
  void Touch();

  IndexedDbBlob blob_;
  std::function<double()> now_;
  std::function<void(const std::string&)> report_;
  desktop::SettingValues values_;
  bool dirty_ = false;
  double dirtySince_ = 0;
  std::string keptAside_;
};

}  // namespace web
