// Encoding a frame as a PNG or BMP file's bytes in memory, so that the file itself is written
// like any other (a temporary file, checked writes, a rename) and a full disk never leaves a
// cut-short image under the real name.
#pragma once

#include <SDL.h>

#include <string>

namespace desktop {

// PNG when `png`, else BMP; false (with SDL's error set) when encoding fails.
bool EncodeImage(SDL_Surface* surface, bool png, std::string& bytes);

}  // namespace desktop
