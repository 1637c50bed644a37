// SDL2_image, opened the first time it is needed (a PNG screenshot) rather than when the
// process starts: loading it and the codecs Debian links it with costs milliseconds and
// memory that a game session need not spend. It is looked up once; a missing library or
// function leaves it unavailable, and its callers go without (no PNG screenshots).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

namespace desktop {

struct ImageLibrary {
  decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

// Null when the library or its function cannot be found (the reason in SDL_GetError).
const ImageLibrary* Image();

}  // namespace desktop
