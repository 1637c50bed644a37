// Mixing one-shot plays into an audio device's buffer: each play a voice reading its clip's
// mono 16-bit samples (half the memory of floats) from where it got to, summed into every
// channel at its volume and clamped.
// Plain data, so it runs on the audio thread with nothing to allocate or lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace desktop {

struct Voice {
  const std::int16_t* samples = nullptr;  // null: the voice is free
  std::size_t length = 0;
  std::size_t next = 0;
  float volume = 1;
};

// Writes `frames` frames of `channels` interleaved floats to `out`, advancing every voice; a
// voice whose clip has played out is freed.
void MixVoices(std::span<Voice> voices, float* out, std::size_t frames, int channels);

}  // namespace desktop
