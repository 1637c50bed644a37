// The persistent key-value store of the engine. Writes are read back at once; Save makes
// every write so far durable.
#pragma once

#include <string>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(const std::string& key, int fallback) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Save() = 0;
};
