// Recording services of the headless host.
#include "recorders.h"

#include <utility>

// A play waits in pending_ until EndFrame moves it to heard_; disabling the source before then
// drops it. Requests made while disabled are never queued.
void RecordingAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (enabled_) pending_.push_back({clip.name, volumeScale});
}

void RecordingAudio::SetEnabled(bool on) {
  if (!on) pending_.clear();
  enabled_ = on;
}

void RecordingAudio::EndFrame() {
  for (auto& p : pending_) {
    heard_.push_back(p.clip);
    heardVolumes_.push_back(p);
  }
  pending_.clear();
}

// Empties heard_ only; heardWithVolumes() keeps its plays.
std::vector<std::string> RecordingAudio::TakeHeard() { return std::exchange(heard_, {}); }
std::vector<std::string> RecordingLog::Take() { return std::exchange(lines_, {}); }
std::vector<std::string> RecordingSystem::Take() { return std::exchange(links_, {}); }
