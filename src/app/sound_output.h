// The platform's sound output as the app drives it: the game's one-shot plays, and a device
// that may stop once everything played has been heard, so a quiet game does no audio work.
#pragma once

#include "platform/audio.h"

namespace app {

class SoundOutput : public AudioSource {
 public:
  // Stops the device once every play has been heard in full (`now` on the front end's clock,
  // the one it passes to the app's Tick).
  virtual void PauseWhenQuiet(double now) = 0;
  // When the last play will have been heard (infinity while nothing sounds).
  virtual double quietAt() const = 0;
};

}  // namespace app
