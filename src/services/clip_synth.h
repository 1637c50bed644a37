// The game's sound effects, synthesised at start-up so the game ships no sound files.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace services {

// The names the layout gives its clips.
inline const std::vector<std::string>& ClipNames() {
  static const std::vector<std::string> names{"click", "correct", "win", "intro", "star"};
  return names;
}

// Mono samples from -1 to 1 at `rate` Hz; empty for a name it does not know.
std::vector<float> SynthesizeClip(const std::string& name, int rate);

// One clip made a part at a time, for a page that may only work in short moments: the parts
// together are the very samples SynthesizeClip makes.
class ClipSynthesis {
 public:
  ClipSynthesis() = default;  // no clip: done at once
  ClipSynthesis(const std::string& name, int rate);
  // About `samples` more samples of the clip (whole blocks of 1024); true once it is complete.
  bool Continue(std::size_t samples);
  bool done() const { return done_; }
  // The samples, complete once done().
  const std::vector<float>& samples() const { return out_; }
  std::vector<float> Take() { return std::move(out_); }

  struct Note {
    double start;   // seconds
    double freq;    // Hz
    double length;  // seconds
    double gain;
    double decay;   // per second
  };

 private:
  void NotePart(const Note& n, std::size_t samples);
  void SweepPart(std::size_t samples);

  int rate_ = 0;
  const Note* notes_ = nullptr;
  std::size_t noteCount_ = 0;
  bool sweep_ = false;
  std::size_t note_ = 0, at_ = 0;  // where the next part starts: which note, which of its samples
  double phase_ = 0, pitch_ = 0;   // the sweep's, carried from part to part
  std::vector<float> out_;
  bool done_ = true;
};

}  // namespace services
