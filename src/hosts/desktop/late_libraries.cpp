// Opening the mixer and image libraries on first use, through SDL's loader.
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

const MixerLibrary* Mixer() {
  static MixerLibrary m;
  static const bool ok = [] {
    static const char* const names[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so", "libSDL2_mixer.so", nullptr};
    void* lib = Open(names);
    return lib != nullptr && Find(lib, m.OpenAudio, "Mix_OpenAudio") && Find(lib, m.QuerySpec, "Mix_QuerySpec") &&
           Find(lib, m.AllocateChannels, "Mix_AllocateChannels") && Find(lib, m.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
           Find(lib, m.FreeChunk, "Mix_FreeChunk") && Find(lib, m.HaltChannel, "Mix_HaltChannel") &&
           Find(lib, m.CloseAudio, "Mix_CloseAudio") && Find(lib, m.GroupAvailable, "Mix_GroupAvailable") &&
           Find(lib, m.Volume, "Mix_Volume") && Find(lib, m.PlayChannelTimed, "Mix_PlayChannelTimed") &&
           Find(lib, m.Playing, "Mix_Playing");
  }();
  return ok ? &m : nullptr;
}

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
