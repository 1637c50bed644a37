// Colours as the engine holds them: four 32-bit floats from 0 to 1.
#pragma once

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
};

inline constexpr Color kOpaqueWhite{1, 1, 1, 1};
inline constexpr Color kOpaqueBlack{0, 0, 0, 1};

// Equality as the engine defines it: the squared distance of the four channels, summed in
// 32-bit floats, is below the float just under 1e-10.
inline bool ColorEquals(Color a, Color b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  const float sum = dr * dr + dg * dg + db * db + da * da;
  return sum < 9.9999994e-11f;
}

// "#RRGGBB" or "#RRGGBBAA" to a colour; used by layout tables.
constexpr Color ColorFromHex(const char* hex) {
  auto nib = [](char c) -> int {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
  };
  auto byte = [&](int i) -> float { return float(nib(hex[1 + i]) * 16 + nib(hex[2 + i])) / 255.0f; };
  int len = 0;
  while (hex[len] != '\0') ++len;
  return Color{byte(0), byte(2), byte(4), len >= 9 ? byte(6) : 1.0f};
}
