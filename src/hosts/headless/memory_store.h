// The headless key-value store: what reads return now, and what would survive a crash now.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "../../platform/stored_value.h"
#include "../../platform/store.h"

class MemoryStore : public SettingsStore {
 public:
  using Value = StoredValue;
  using Map = StoredValues;

  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override { current_[key] = value; }
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override { current_[key] = value; }
  void Save() override { durable_ = current_; ++commits_; }

  // The program ends normally: the store persists what it holds.
  void PersistOnExit() { durable_ = current_; }
  // The program ends abruptly: only committed writes survive.
  void LoseUncommitted() { current_ = durable_; }
  // Sets a durable value, as if written by an earlier run.
  void Seed(const std::string& key, Value v) {
    current_[key] = v;
    durable_[key] = std::move(v);
  }

  const Map& current() const { return current_; }
  const Map& durable() const { return durable_; }
  int commits() const { return commits_; }

 private:
  Map current_;
  Map durable_;
  int commits_ = 0;
};
