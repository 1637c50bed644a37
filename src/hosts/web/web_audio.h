// The audio source on WebAudio. The game's clips are synthesised in parts when the page is
// idle (before any touch, or just after the touch that makes the audio context), or at once
// when one is played before its turn, and handed to the page; the page suspends the context
// when the last play ends.
#pragma once

#include <limits>
#include <vector>

#include "app/sound_output.h"
#include "services/clip_synth.h"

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
  // About `samples` more samples of clip `index` of the game's clips at `rate` Hz (one clip is
  // made at a time); the page gets it once complete. 0: no such clip; 1: more to make; 2: the
  // clip is the page's (now, or made before).
  int MakeClipPart(int index, int rate, int samples);

 private:
  void MakeNow(int index, int rate);  // unless it was made already
  void Begin(int index, int rate);
  void Hand(int index, int rate, const std::vector<float>& samples);

  bool enabled_ = true;
  unsigned made_ = 0;                 // a bit for each of services::ClipNames() the page has
  services::ClipSynthesis part_;      // the clip being made in parts
  int partIndex_ = -1, partRate_ = 0;
};

}  // namespace web
