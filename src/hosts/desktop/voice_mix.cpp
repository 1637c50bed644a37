// The sum of the playing voices, clamped to the device's range.
#include "voice_mix.h"

#include <algorithm>

namespace desktop {

void MixVoices(std::span<Voice> voices, float* out, std::size_t frames, int channels) {
  const std::size_t width = std::size_t(std::max(channels, 1));
  std::fill(out, out + frames * width, 0.0f);
  for (Voice& v : voices) {
    if (v.samples == nullptr) continue;
    // The inner min keeps the unsigned subtraction from wrapping when next is past length; n is
    // then 0.
    const std::size_t n = std::min(frames, v.length - std::min(v.next, v.length));
    // A sample of -32768 at volume 1 lands just below -1, which the last loop clamps.
    const float gain = v.volume / 32767.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const float x = float(v.samples[v.next + i]) * gain;
      for (std::size_t c = 0; c < width; ++c) out[i * width + c] += x;
    }
    v.next += n;
    if (v.next >= v.length) v = Voice{};
  }
  // Clamping waits for the full sum so opposite peaks can cancel: 0.9 + 0.9 - 0.9 stays 0.9, where
  // clamping at each step would give 0.1.
  for (std::size_t i = 0; i < frames * width; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace desktop
