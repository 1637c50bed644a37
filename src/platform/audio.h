// One audio source with one-shot plays that mix over each other.
#pragma once

#include <string>

struct AudioClip {
  std::string name;
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Starts `clip` at once at `volumeScale` times the source's volume; nothing while disabled.
  virtual void PlayOneShot(const AudioClip& clip, float volumeScale) = 0;
  // Disabling stops whatever the source is playing.
  virtual void SetEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
};
