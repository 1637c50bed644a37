// The game's sound effects, synthesised at start-up so the game ships no sound files.
#pragma once

#include <string>
#include <vector>

namespace services {

// The names the layout gives its clips.
inline const std::vector<std::string>& ClipNames() {
  static const std::vector<std::string> names{"click", "correct", "win", "intro", "star"};
  return names;
}

// Mono samples from -1 to 1 at `rate` Hz; empty for a name it does not know.
std::vector<float> SynthesizeClip(const std::string& name, int rate);

}  // namespace services
