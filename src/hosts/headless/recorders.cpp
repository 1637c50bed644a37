// Recording services of the headless host.
#include "recorders.h"

#include <utility>

std::uint64_t SeededRandom::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  return int(std::int64_t(minInclusive) + std::int64_t(Next() % span));
}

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

std::vector<std::string> RecordingAudio::TakeHeard() { return std::exchange(heard_, {}); }
std::vector<std::string> RecordingLog::Take() { return std::exchange(lines_, {}); }
std::vector<std::string> RecordingSystem::Take() { return std::exchange(links_, {}); }
