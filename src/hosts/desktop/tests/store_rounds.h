// Numbered commits for the crash tests: every value of commit n is derived from n, so a file
// that mixed two commits, or went back to an older one, shows at once.
#pragma once

#include <optional>
#include <string>

#include "hosts/desktop/tests/file_settings_store.h"

namespace store_rounds {

inline services::SettingValues Values(int n) {
  std::string number;
  for (int i = 0; i < n % 7; ++i) number += (i ? "," : "") + std::to_string((n + i) % 6);
  return {
      {"round", n},
      {"level", n % 100 + 1},
      {"number", number},
      {"rate", n % 3},
      {"soundState", n % 2},
      // Files of a few bytes to a few kilobytes, so a commit spans several blocks and writes.
      {"pad", std::string(std::size_t(n * 37 % 3000), char('a' + n % 26))},
  };
}

inline void Apply(SettingsStore& store, int n) {
  for (const auto& [key, value] : Values(n)) {
    if (const int* i = std::get_if<int>(&value))
      store.SetInt(key, *i);
    else
      store.SetString(key, std::get<std::string>(value));
  }
}

// The round the store holds (0 for a fresh store), or nothing when its values are not exactly
// those of one round.
inline std::optional<int> Held(const SettingsStore& store) {
  const int n = store.GetInt("round", 0);
  if (n == 0) return store.GetInt("level", -1) == -1 && store.GetString("number", "-") == "-" ? std::optional(0) : std::nullopt;
  for (const auto& [key, value] : Values(n)) {
    if (const int* i = std::get_if<int>(&value)) {
      if (store.GetInt(key, *i - 1) != *i) return std::nullopt;
    } else if (store.GetString(key, "\x01") != std::get<std::string>(value)) {
      return std::nullopt;
    }
  }
  return n;
}

}  // namespace store_rounds
