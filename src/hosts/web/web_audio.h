// The audio source on WebAudio. The game's clips are synthesised when the page's audio
// context first exists (made in the first touch, as browsers require), at the context's own
// rate, and handed to the page once; the page suspends the context when the last play ends.
#pragma once

#include <limits>

#include "../../app/sound_output.h"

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
  // The page made its audio context, running at `rate` Hz.
  void Unlocked(int rate);

 private:
  bool enabled_ = true;
  bool clipsMade_ = false;
};

}  // namespace web
