// The audio source on SDL2_mixer: each one-shot play gets a channel of its own, so plays mix.
// Without an audio device it stays silent and says so once.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "../../platform/audio.h"

namespace desktop {

class MixerAudio : public AudioSource {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volumeScale) override;
  void SetEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  bool hasDevice() const { return open_; }

 private:
  struct Clip {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  bool open_ = false;
  bool enabled_ = true;
  std::map<std::string, Clip> clips_;
};

}  // namespace desktop
