// The audio source on SDL2_mixer: every one-shot play takes a mixer channel of its own, so
// plays overlap. The device is open only while something sounds and is closed when the last
// play has been heard, so a quiet game does no audio work (an open device wakes its thread
// every buffer, even paused). Without an audio device it stays silent and says so once.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "../../app/sound_output.h"

namespace desktop {

class MixerAudio : public app::SoundOutput {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volumeScale) override;
  void SetEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  bool hasDevice() const { return available_; }
  // Closes the device once every play has ended (`now` in seconds, the clock the plays were
  // started on); the frame loop calls it after frames and when `quietAt()` comes.
  void PauseWhenQuiet(double now) override;
  bool running() const { return running_; }
  // When the last play will have been heard in full (infinity while closed).
  double quietAt() const override;
  // The clock plays are timed on (seconds); the loop's clock.
  double (*clock)() = nullptr;

 private:
  static constexpr int kChannels = 16;
  struct Clip {
    std::vector<Sint16> pcm;  // interleaved, at the device's rate and channel count
    Mix_Chunk* chunk = nullptr;
  };
  bool Open();
  void Close();
  void Synthesize();

  bool available_ = false;
  bool enabled_ = true;
  bool running_ = false;  // the device is open
  int rate_ = 44100;
  int channels_ = 2;
  int bufferFrames_ = 512;
  double quietAt_ = 0;
  std::map<std::string, Clip> clips_;
};

}  // namespace desktop
