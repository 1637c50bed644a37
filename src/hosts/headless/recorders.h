// Headless services that record what the game asked of them: sounds, log lines, links. (The
// seeded random source is the engine's.)
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/sound_output.h"
#include "platform/log.h"
#include "platform/system.h"

// One-shot plays are heard when the frame that asked for them ends with the source still
// enabled: disabling the source stops what it is playing, including this frame's requests.
// There is no device to stop, so it is never waited on.
class RecordingAudio : public app::SoundOutput {
 public:
  void PauseWhenQuiet(double) override {}
  double quietAt() const override { return std::numeric_limits<double>::infinity(); }
  void PlayOneShot(const AudioClip& clip, float volumeScale) override;
  void SetEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  void EndFrame();
  std::vector<std::string> TakeHeard();
  // Room for the plays of many frames, so recording adds no allocation to a frame.
  void ReserveForFrames(std::size_t plays) {
    pending_.reserve(64);
    heard_.reserve(plays);
    heardVolumes_.reserve(plays);
  }

  struct Play {
    std::string clip;
    float volume;
  };
  const std::vector<Play>& heardWithVolumes() const { return heardVolumes_; }

 private:
  bool enabled_ = true;
  std::vector<Play> pending_;
  std::vector<std::string> heard_;
  std::vector<Play> heardVolumes_;
};

class RecordingLog : public Log {
 public:
  void Info(const std::string& line) override { lines_.push_back("info: " + line); }
  void Error(const std::string& line) override { lines_.push_back("error: " + line); }
  std::vector<std::string> Take();

 private:
  std::vector<std::string> lines_;
};

class RecordingSystem : public SystemServices {
 public:
  std::string applicationIdentifier() const override { return appId; }
  bool OpenURL(const std::string& url) override {
    links_.push_back(url);
    return linksOpen;
  }
  std::vector<std::string> Take();
  std::string appId = "com.example.wordsearch";
  bool linksOpen = true;  // whether the device has something that takes a link

 private:
  std::vector<std::string> links_;
};
