// Opening the mixer on demand, synthesising the clips at its rate, and the one-shot plays.
#include "mixer_audio.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "../../services/clip_synth.h"

namespace desktop {

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wordsearch: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  available_ = Open();
  if (!available_) {
    std::fprintf(stderr, "wordsearch: no audio device (%s); playing silently\n", Mix_GetError());
    return;
  }
  Close();
}

void MixerAudio::Synthesize() {
  for (const std::string& name : services::ClipNames()) {
    const std::vector<float> mono = services::SynthesizeClip(name, rate_);
    Clip& clip = clips_[name];
    clip.pcm.assign(mono.size() * std::size_t(channels_), 0);
    for (std::size_t i = 0; i < mono.size(); ++i) {
      const auto sample = Sint16(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f);
      for (int c = 0; c < channels_; ++c) clip.pcm[i * std::size_t(channels_) + std::size_t(c)] = sample;
    }
  }
}

bool MixerAudio::Open() {
  if (Mix_OpenAudio(rate_, AUDIO_S16SYS, channels_, bufferFrames_) != 0) return false;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  // The clips are made at the rate and channel count the device took.
  if (clips_.empty() || freq != rate_ || channels != channels_) {
    rate_ = std::max(freq, 1);
    channels_ = std::max(channels, 1);
    Synthesize();
  }
  Mix_AllocateChannels(kChannels);
  for (auto& [name, clip] : clips_)
    clip.chunk = clip.pcm.empty() ? nullptr
                                  : Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                                      Uint32(clip.pcm.size() * sizeof(Sint16)));
  running_ = true;
  return true;
}

void MixerAudio::Close() {
  if (!running_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) {
    // Quick-loaded chunks point at our samples; freeing them frees only the chunk.
    if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
  }
  Mix_CloseAudio();
  running_ = false;
}

MixerAudio::~MixerAudio() { Close(); }

void MixerAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!enabled_ || !available_) return;
  if (!running_ && !Open()) return;
  auto it = clips_.find(clip.name);
  if (it == clips_.end() || it->second.chunk == nullptr) return;
  // A free channel of its own; with every channel busy the play is dropped.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;
  Mix_Volume(channel, int(std::clamp(volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (Mix_PlayChannel(channel, it->second.chunk, 0) < 0) return;
  // Heard in full once the clip and the device's buffers have played out.
  const double now = clock != nullptr ? clock() : 0.0;
  const double seconds = double(it->second.pcm.size() / std::size_t(channels_) + 3 * std::size_t(bufferFrames_)) / rate_;
  quietAt_ = std::max(quietAt_, now + seconds);
}

double MixerAudio::quietAt() const { return running_ ? quietAt_ : std::numeric_limits<double>::infinity(); }

void MixerAudio::PauseWhenQuiet(double now) {
  if (running_ && now >= quietAt_ && Mix_Playing(-1) == 0) Close();
}

void MixerAudio::SetEnabled(bool on) {
  enabled_ = on;
  // Switching off stops what is playing.
  if (!on) Close();
}

}  // namespace desktop
