// Writes 8-bit RGBA pictures as PNG files with zlib, so the game needs no image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// `rgba` holds width * height pixels, 4 bytes each (R, G, B, A), row by row from the top.
// Returns the file's bytes.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height);
// Encodes and writes; false when the file cannot be written in full.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height);

}  // namespace desktop
