// zlib's crc32 for the web build, bit for bit (the settings record shares the desktop
// file's checksum). A table of 256 entries made once.
#include "zlib.h"

#include <array>
#include <cstdint>

namespace {
std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
}  // namespace

uLong crc32(uLong crc, const Bytef* data, uInt length) {
  static const std::array<std::uint32_t, 256> table = MakeTable();
  if (data == nullptr) return 0;
  std::uint32_t c = std::uint32_t(crc) ^ 0xFFFFFFFFu;
  for (uInt i = 0; i < length; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
