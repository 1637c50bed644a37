// Reads of the headless store; a value of the other type reads as absent.
#include "memory_store.h"

int MemoryStore::GetInt(const std::string& key, int fallback) const {
  auto it = current_.find(key);
  if (it == current_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : fallback;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = current_.find(key);
  if (it == current_.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : fallback;
}
