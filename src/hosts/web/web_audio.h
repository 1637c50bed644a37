// The audio source on WebAudio. The game's clips are synthesised one at a time when the page
// is idle (before any touch, or just after the touch that makes the audio context), or at once
// when one is played before its turn, and handed to the page; the page suspends the context
// when the last play ends.
#pragma once

#include <limits>
#include <vector>

#include "app/sound_output.h"

namespace web {

class WebAudio : public app::SoundOutput {
 public:
  // The page suspends its context itself once the last play has ended; the app has nothing
  // to wake for.
  void PauseWhenQuiet(double) override {}
  double quietAt() const override { return std::numeric_limits<double>::infinity(); }
  void PlayOneShot(const AudioClip& clip, float volumeScale) override;
  void SetEnabled(bool on) override;
  bool enabled() const override { return enabled_; }
  // Synthesises clip `index` of the game's clips at `rate` Hz for the page, unless it was made
  // already; false once there is no such clip.
  bool MakeClip(int index, int rate);

 private:
  bool enabled_ = true;
  std::vector<bool> made_;  // by index of services::ClipNames()
};

}  // namespace web
