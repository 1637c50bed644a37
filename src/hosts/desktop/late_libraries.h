// SDL2_mixer and SDL2_image, opened the first time they are needed rather than when the
// process starts: loading them and the codecs Debian links them with costs milliseconds that
// the first frame need not wait for. Each is looked up once; a missing library or function
// leaves it unavailable, and its callers go without (silence, no PNG screenshots).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace desktop {

struct MixerLibrary {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
};

struct ImageLibrary {
  decltype(&::IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

// Null when the library or one of its functions cannot be found (the reason in SDL_GetError).
const MixerLibrary* Mixer();
const ImageLibrary* Image();

}  // namespace desktop
