// Reading and writing the settings file's text. A file is taken whole or not at all: a wrong
// checksum, a line it cannot read or a version it does not know all reject it.
#include "settings_file.h"

#include <zlib.h>

#include <charconv>
#include <string>
#include <vector>

namespace services {
namespace {

constexpr std::string_view kMagic = "wordsearch-settings";
constexpr std::string_view kCrcTag = "crc32 ";

unsigned long Crc(std::string_view text) {
  return crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()));
}

// Lower-case hex, zero-padded to `width` digits (by hand: printf would bring the web build its
// whole formatting library for these two uses).
std::string Hex(unsigned long v, int width) {
  char digits[2 * sizeof v];
  const auto end = std::to_chars(digits, digits + sizeof digits, v, 16).ptr;
  const int n = int(end - digits);
  // A number wider than `width` is not cut, only a shorter one padded: Hex(10, 2) gives "0a".
  return std::string(n < width ? width - n : 0, '0') + std::string(digits, end);
}

// Keeps a value on one line: the parser splits at raw newlines, so a newline inside must go out as
// an escape. Bytes from 0x80 up pass unchanged, which leaves UTF-8 text as it is.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  // Unsigned, or bytes from 0x80 up would be negative where char is signed and fall under the 0x20
  // test.
  for (unsigned char ch : s) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20 || ch == 0x7f) {
          out += "\\x" + Hex(ch, 2);
        } else {
          out += char(ch);
        }
    }
  }
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses Quote, but also takes escapes Quote would not write, such as upper-case hex or \x41 for
// A. A bare quote inside, an unknown escape or one cut short gives nullopt.
std::optional<std::string> Unquote(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    if (ch == '"') return std::nullopt;
    if (ch != '\\') {
      out += ch;
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // `i` is at the x and both digits must follow: in \x1f it is 1 of 4 characters, so 3 is
        // still inside and 1 * 16 + 15 gives 31; \x1 is rejected.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // from_chars reports overflow and takes no leading space or plus; the test of `p` turns down
  // leftovers such as the "a" of "12a".
  if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
  return v;
}

ParsedSettings Reject(std::string why) { return ParsedSettings{std::nullopt, std::move(why)}; }

}  // namespace

bool IsValidSettingKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string SerializeSettings(const SettingValues& values) {
  std::string body = std::string(kMagic) + " " + std::to_string(kSettingsFormatVersion) + "\n";
  // Keys go out unchecked, so they must already pass IsValidSettingKey: a space in one would shift
  // where the parser finds the value.
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      body += "int " + key + " " + std::to_string(*i) + "\n";
    else
      body += "string " + key + " " + Quote(std::get<std::string>(value)) + "\n";
  }
  return SignSettingsBody(body);
}

// Unless empty, `body` must end in a newline, or the tag joins its last line and the parser finds
// no checksum line.
std::string SignSettingsBody(std::string_view body) {
  return std::string(body) + std::string(kCrcTag) + Hex(Crc(body), 8) + "\n";
}

ParsedSettings ParseSettings(std::string_view text) {
  if (text.empty() || text.back() != '\n') return Reject("the file is cut short");
  // The checksum line is the last one and covers every byte before it.
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  // With a single line there is no earlier newline: the body is then empty, and even a matching
  // checksum ends in "no version line".
  const std::size_t crcLine = lastStart == std::string_view::npos ? 0 : lastStart + 1;
  const std::string_view body = text.substr(0, crcLine);
  std::string_view crcText = text.substr(crcLine, text.size() - 1 - crcLine);
  if (crcText.substr(0, kCrcTag.size()) != kCrcTag) return Reject("no checksum line");
  crcText.remove_prefix(kCrcTag.size());
  unsigned long stored = 0;
  auto [p, ec] = std::from_chars(crcText.data(), crcText.data() + crcText.size(), stored, 16);
  // from_chars would take fewer digits too, so the length is checked to hold the line to the eight
  // that SignSettingsBody writes.
  if (ec != std::errc() || p != crcText.data() + crcText.size() || crcText.size() != 8)
    return Reject("the checksum line is unreadable");
  if (stored != Crc(body)) return Reject("the checksum does not match");

  SettingValues values;
  std::size_t pos = 0;
  bool first = true;
  while (pos < body.size()) {
    // `nl` is always found: a body that is not empty ends just before the checksum line, so its
    // last byte is a newline.
    const std::size_t nl = body.find('\n', pos);
    const std::string_view line = body.substr(pos, nl - pos);
    pos = nl + 1;
    if (first) {
      first = false;
      const std::string expected = std::string(kMagic) + " " + std::to_string(kSettingsFormatVersion);
      if (line != expected) return Reject("unknown version line");
      continue;
    }
    const std::size_t s1 = line.find(' ');
    // Only the first two spaces split the line, so a string value may hold spaces. In "int level
    // 3" they are at 3 and 9, giving "int", "level" and "3".
    const std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 == std::string_view::npos) return Reject("a line without type, key and value");
    const std::string_view type = line.substr(0, s1);
    const std::string key(line.substr(s1 + 1, s2 - s1 - 1));
    const std::string_view raw = line.substr(s2 + 1);
    if (!IsValidSettingKey(key)) return Reject("a bad key");
    if (values.count(key) != 0) return Reject("a key given twice");
    if (type == "int") {
      const auto v = ParseInt(raw);
      if (!v) return Reject("an int that is no int");
      values[key] = *v;
    } else if (type == "string") {
      auto v = Unquote(raw);
      if (!v) return Reject("a string that is badly quoted");
      values[key] = std::move(*v);
    } else {
      return Reject("an unknown type");
    }
  }
  if (first) return Reject("no version line");
  return ParsedSettings{std::move(values), ""};
}

}  // namespace services
