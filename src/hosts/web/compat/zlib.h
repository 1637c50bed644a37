// The one zlib call the settings format uses, for the web build: emscripten's zlib is a
// download its Debian package cannot make, and a checksum is all the game needs of zlib.
#pragma once

#include <cstddef>

using uLong = unsigned long;
using uInt = unsigned int;
using Bytef = unsigned char;
#define Z_NULL nullptr

// The CRC-32 of zlib (ISO 3309 polynomial, reflected), continuing from `crc`.
uLong crc32(uLong crc, const Bytef* data, uInt length);
