// The headless host's settings: the blob the app's write-behind store commits to (memory by
// default, or a host's own, such as the desktop's file), in the shipped text format with its
// checksum, and what a test reads of it: what the game reads now and what a crash would keep.
#pragma once

#include <string>

#include "platform/stored_value.h"
#include "services/blob.h"
#include "services/settings_store.h"

class HeadlessStore : public services::Blob {
 public:
  using Value = StoredValue;
  using Map = StoredValues;

  explicit HeadlessStore(services::Blob& backing) : backing_(&backing) {}
  // Keeps the text in `backing` from now on (before the game starts).
  void Use(services::Blob& backing) { backing_ = &backing; }
  // The running program's store over this blob, or null between runs.
  void Attach(services::WriteBehindStore* live) { live_ = live; }
  services::WriteBehindStore* live() const { return live_; }

  // What the game reads now: the running store's values, or the committed ones between runs.
  int GetInt(const std::string& key, int fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  // Writes and commits through the running store, as the game would.
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void Save();
  // Commits a value as if an earlier run had written it.
  void Seed(const std::string& key, Value v);

  Map current() const;
  // What is committed: what a crash now would leave.
  Map durable() const;
  // Commits that succeeded since the host was made.
  int commits() const { return commits_; }

  // The blob, forwarded to the backing one.
  std::optional<std::string> ReadAll(std::string& error) override { return backing_->ReadAll(error); }
  bool unreadable() const override { return backing_->unreadable(); }
  bool Commit(const std::string& text, std::string& error) override;
  void Erase() override { backing_->Erase(); }
  std::string KeepAside(std::string& error) override { return backing_->KeepAside(error); }
  std::string name() const override { return backing_->name(); }

 private:
  services::Blob* backing_;
  services::WriteBehindStore* live_ = nullptr;
  int commits_ = 0;
};
