// Opening the mixer, turning the synthesised clips into its chunks, and playing them.
#include "mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "clip_synth.h"

namespace desktop {
namespace {
constexpr int kChannels = 16;
}

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wordsearch: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    std::fprintf(stderr, "wordsearch: no audio device (%s); playing silently\n", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  for (const std::string& name : ClipNames()) {
    const std::vector<float> mono = SynthesizeClip(name, rate);
    Clip& clip = clips_[name];
    clip.bytes.resize(mono.size() * std::size_t(channels) * sizeof(Sint16));
    auto* out = reinterpret_cast<Sint16*>(clip.bytes.data());
    for (std::size_t i = 0; i < mono.size(); ++i)
      for (int c = 0; c < channels; ++c) out[i * std::size_t(channels) + std::size_t(c)] = Sint16(std::lround(mono[i] * 32000));
    clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), Uint32(clip.bytes.size()));
  }
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
}

void MixerAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!enabled_ || !open_) return;
  auto it = clips_.find(clip.name);
  if (it == clips_.end() || it->second.chunk == nullptr) return;
  // A free channel, its volume set before it starts; with all busy the play is dropped.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, int(std::lround(std::clamp(volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(ch, it->second.chunk, 0);
    return;
  }
}

void MixerAudio::SetEnabled(bool on) {
  enabled_ = on;
  if (!on && open_) Mix_HaltChannel(-1);
}

}  // namespace desktop
