// The audio source on SDL's own audio device: a small mixer of one-shot plays, each on a voice
// of its own, so plays overlap. The device is open only while something sounds: it is closed
// when the last play has been heard, so a quiet game does no audio work. Without an audio device it stays
// silent and says so once.
#pragma once

#include <SDL.h>

#include <array>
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
  bool hasDevice() const { return available_; }
  // Closes the device once every play has ended (`now` in seconds, the clock the plays were
  // started on); the frame loop calls it after frames and when `quietAt()` comes.
  void PauseWhenQuiet(double now);
  bool running() const { return running_; }
  // When the last play will have been heard in full (infinity while paused).
  double quietAt() const;
  // The clock plays are timed on (seconds); the loop's clock.
  double (*clock)() = nullptr;

 private:
  static constexpr int kVoices = 16;
  struct Voice {
    const std::vector<float>* samples = nullptr;  // null: free
    std::size_t next = 0;
    float volume = 1;
  };
  static void Callback(void* self, Uint8* stream, int len);
  bool Open();
  void Close();
  void Mix(float* out, int frames);

  SDL_AudioDeviceID device_ = 0;  // 0 while closed
  bool available_ = false;
  int channels_ = 2;
  bool enabled_ = true;
  bool running_ = false;
  int rate_ = 44100;
  int bufferFrames_ = 512;
  double quietAt_ = 0;
  std::map<std::string, std::vector<float>> clips_;  // mono samples at the device's rate
  std::array<Voice, kVoices> voices_{};
};

}  // namespace desktop
