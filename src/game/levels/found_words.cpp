// Reading the stored list of found words ("3,0,5") into word indexes.
#include "found_words.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

#include "board/game_play.h"

namespace {
// A decimal integer with an optional sign and white space around it, as the platform's
// standard parse reads it; anything else is no number.
std::optional<int> ParseDecimal(std::string_view s) {
  auto space = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  long long value = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
    if (value > 1LL + INT_MAX) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return int(value);
}
}  // namespace

std::vector<int> ParseFoundWords(std::string_view value) {
  std::vector<int> found;
  std::string_view rest = value;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    // The store can be edited from outside: a piece that is no number, or names no word of
    // the level, is skipped rather than trusted.
    if (!piece.empty()) {
      const auto n = ParseDecimal(piece);
      if (n && *n >= 0 && *n < 6) found.push_back(*n);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return found;
}

std::string WithFoundWord(const std::string& value, int index) {
  const std::string k = std::to_string(index);
  return value.empty() ? k : value + "," + k;
}

std::string DistinctFoundWords(std::string_view value) {
  std::string out;
  bool seen[kWordsPerBoard] = {};
  for (int i : ParseFoundWords(value)) {
    if (seen[i]) continue;
    seen[i] = true;
    out += (out.empty() ? "" : ",") + std::to_string(i);
  }
  return out;
}

std::vector<int> GamePlay::GetSaveNumber(const std::string& value) { return ParseFoundWords(value); }
