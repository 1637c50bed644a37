// The game's stored settings over a blob: writes are kept in memory and read back at once;
// Save commits them; uncommitted writes follow within a second (the app's frame loop asks),
// on focus loss and on exit, so a quit never loses a found word. When progress cannot be kept
// (a stored text that cannot be read, another copy of the game, a failing disk) the game plays
// on from memory, and the store says so once and once more when saving works again.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/store.h"
#include "blob.h"
#include "commit_merge.h"
#include "settings_file.h"

namespace services {

class WriteBehindStore : public SettingsStore {
 public:
  // Applied only to what another writer stored since this run last read or committed
  // (PlanCommit); a stored text that is this run's own is written over as it is.
  using MergeRule = services::MergeRule;

  // The values worth keeping of a set grown too large to commit (past kMaxSettingsBytes, which
  // no reader takes back).
  using FitRule = std::function<SettingValues(const SettingValues& values)>;

  // `now` is a clock in seconds; `report` takes lines for the player's terminal; `merge` is
  // the rule for another writer's values (none: this run's values are committed over them);
  // `fit` the rule for values too large to commit (none: they are committed as they are).
  // Reads the blob at once; an unusable one is kept aside, never trusted.
  WriteBehindStore(Blob& blob, std::function<double()> now, std::function<void(const std::string&)> report,
                   MergeRule merge = nullptr, FitRule fit = nullptr);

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
  // Every value as the game reads it now.
  const SettingValues& values() const { return values_; }

  // Whether progress is being kept: false while writes are held back or commits fail.
  bool saving() const { return held_.empty() && !failing_; }
  // Nothing is committed from now on (the stored text is not this run's to write over); writes
  // are still read back from memory. `why` is said once.
  void HoldWrites(const std::string& why);
  bool held() const { return !held_.empty(); }

  // Where the blob found unusable at start was kept, if anywhere.
  const std::string& keptAside() const { return keptAside_; }

  static constexpr double kFlushDelay = 1.0;

 private:
  void Load();
  void Touch();
  void Put(const std::string& key, SettingValue value);
  void MakeSpareNode();
  // Takes in what another writer stored meanwhile; false when this run must stop writing.
  bool MergeWithStored();

  Blob& blob_;
  std::function<double()> now_;
  std::function<void(const std::string&)> report_;
  MergeRule merge_;
  FitRule fit_;
  SettingValues values_;
  // A node made ahead for the next key not stored yet, so that write (the first word found on
  // a fresh start, in the frame it is found) allocates nothing; each commit makes another.
  SettingValues::node_type spare_;
  bool dirty_ = false;
  double dirtySince_ = 0;
  // A failing commit is retried no more than once a flush delay, so a full disk never spins.
  double retryAt_ = -std::numeric_limits<double>::infinity();
  std::string keptAside_;
  std::optional<std::string> stored_;  // the text this run last read or committed
  std::string held_;      // why nothing is committed (empty: commits go ahead)
  bool failing_ = false;  // the last commit failed (reported once, until one succeeds)
};

}  // namespace services
