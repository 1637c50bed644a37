// Opening the image library on first use, through SDL's loader.
#include "late_libraries.h"

namespace desktop {
namespace {

// The first of `names` that opens; the versioned name is the one a runtime package installs.
void* Open(const char* const* names) {
  for (const char* const* n = names; *n != nullptr; ++n)
    if (void* lib = SDL_LoadObject(*n)) return lib;
  return nullptr;
}

template <class F>
bool Find(void* lib, F& fn, const char* name) {
  fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  return fn != nullptr;
}

}  // namespace

const ImageLibrary* Image() {
  static ImageLibrary m;
  static const bool ok = [] {
    static const char* const names[] = {"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.so", "libSDL2_image.so", nullptr};
    void* lib = Open(names);
    return lib != nullptr && Find(lib, m.SavePNG_RW, "IMG_SavePNG_RW");
  }();
  return ok ? &m : nullptr;
}

}  // namespace desktop
