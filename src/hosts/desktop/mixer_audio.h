// The audio source on SDL's own audio device: every one-shot play takes a voice of its own, so
// plays overlap. The clips are synthesised samples, so nothing decodes: a sound library would
// load its whole codec chain (on Debian a MIDI synthesiser, glib and a dozen decoders, about
// 3 MB of memory) for plays this small mixer does. The device is open only while something sounds and is closed when the last
// play has been heard, so a quiet game does no audio work (an open device wakes its thread
// every buffer, even paused). Nothing of it is loaded before the first frame is on screen:
// plays asked for until then wait for `Start`. Without an audio device it stays silent and
// says so once.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <array>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/sound_output.h"
#include "voice_mix.h"

namespace desktop {

class MixerAudio : public app::SoundOutput {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Starts SDL's audio (the larger part of starting, kept apart so the loop can spend a turn
  // on each part); Start does it first if it has not been done.
  void Load();
  bool loaded() const { return loaded_; }
  // Opens the device to learn its format, makes the clips at it and plays what was asked for
  // before; the device stays open only if something plays.
  void Start();
  bool started() const { return started_; }
  void PlayOneShot(const AudioClip& clip, float volumeScale) override;
  void SetEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  bool hasDevice() const { return available_; }
  // Closes the device once every play has ended (`now` in seconds, the clock the plays were
  // started on), and finishes a close in progress; the frame loop calls it after frames and
  // when `quietAt()` comes.
  void PauseWhenQuiet(double now) override;
  // The device is open, or still closing.
  bool running() const { return running_ || closer_.joinable(); }
  // When the loop should call PauseWhenQuiet next: the last play heard in full, or a close
  // due to have finished (infinity when closed).
  double quietAt() const override;
  // The clock plays are timed on (seconds); the loop's clock.
  double (*clock)() = nullptr;

 private:
  static constexpr int kChannels = 16;

  struct Pending {
    std::string name;
    float volume;
  };
  bool Open();
  void Close();
  // Waits for a close in progress (`wait`) or takes it only if it has finished.
  void FinishClosing(bool wait);
  void Synthesize();
  void Play(const std::string& name, float volumeScale);
  double Now() const { return clock != nullptr ? clock() : 0.0; }
  static void Callback(void* self, Uint8* stream, int len);
  bool AnyPlaying();

  SDL_AudioDeviceID device_ = 0;
  bool loaded_ = false;
  bool audioUp_ = false;  // SDL's audio started
  bool started_ = false;
  bool available_ = false;
  bool enabled_ = true;
  bool running_ = false;  // the device is open
  int rate_ = 44100;
  int channels_ = 2;
  int bufferFrames_ = 512;
  double quietAt_ = 0;
  std::map<std::string, std::vector<std::int16_t>> clips_;  // mono, at the device's rate
  // Written on the main thread with the device locked; read and advanced by its callback.
  std::array<Voice, kChannels> voices_{};
  std::vector<Pending> pending_;
  // Closing the device waits for SDL's audio thread to drain its buffers (tens of
  // milliseconds): it is done on a thread of its own, which nothing else touches the device
  // alongside.
  std::thread closer_;
  std::atomic<bool> closed_{true};
  double closeDueAt_ = 0;
};

}  // namespace desktop
