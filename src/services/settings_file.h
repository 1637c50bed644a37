// The stored settings' file format: a version line, one typed value a line, and a crc32 line
// over everything before it. Pure text in, text out, so it can be fuzzed without a disk.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/stored_value.h"

namespace services {

using SettingValue = StoredValue;
using SettingValues = StoredValues;

inline constexpr int kSettingsFormatVersion = 1;

// The largest settings text a host reads back: the game's own are about a hundred bytes, so
// anything larger is not one of them. The store never commits a larger one.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The file's text for `values`: readable, one key a line, in key order.
std::string SerializeSettings(const SettingValues& values);

// Appends the checksum line that makes `body` (whole lines) a file the parser checks line by
// line; the serializer signs its own output this way.
std::string SignSettingsBody(std::string_view body);

struct ParsedSettings {
  std::optional<SettingValues> values;  // empty when the text is not a whole, intact file
  std::string error;                    // why not, for the log
};
ParsedSettings ParseSettings(std::string_view text);

// A key the format can hold as it is: letters, digits and "_.-", not empty.
bool IsValidSettingKey(std::string_view key);

}  // namespace services
