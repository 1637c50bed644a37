// Reads of the headless store; a value of the other type reads as absent.
#include "memory_store.h"

int MemoryStore::GetInt(const std::string& key, int fallback) const { return ReadStored(current_, key, fallback); }

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  return ReadStored(current_, key, fallback);
}
