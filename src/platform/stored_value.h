// Stored settings as the hosts keep them: a value is an int or a text, and a read of the other
// type, like a read of an absent key, gives the caller's fallback.
#pragma once

#include <map>
#include <string>
#include <variant>

using StoredValue = std::variant<int, std::string>;
using StoredValues = std::map<std::string, StoredValue>;

template <class T>
T ReadStored(const StoredValues& values, const std::string& key, const T& fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  return v != nullptr ? *v : fallback;
}
