// The mixer's sum of plays: overlapping voices add up in every channel, a play ends (and frees
// its voice) exactly where its clip does, even across buffers, and the sum never leaves the
// device's range.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/desktop/voice_mix.h"

namespace desktop {
namespace {

TEST(VoiceMix, OverlappingPlaysAddInEveryChannelAndEndWithTheirClip) {
  // Samples in 16 bits: 3277 is 0.1 of full scale.
  const std::vector<std::int16_t> a{3277, 6553, 9830}, b{16384, 16384, 16384, 16384, 16384};
  std::array<Voice, 4> voices{};
  voices[0] = {a.data(), a.size(), 0, 1.0f};
  voices[2] = {b.data(), b.size(), 0, 0.5f};
  std::vector<float> out(4 * 2, 9.0f);  // two channels, four frames; stale data overwritten
  MixVoices(voices, out.data(), 4, 2);
  const float want[] = {0.35f, 0.45f, 0.55f, 0.25f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[2 * i], want[i], 1e-4) << "frame " << i;
    EXPECT_NEAR(out[2 * i + 1], want[i], 1e-4) << "frame " << i;
  }
  EXPECT_EQ(voices[0].samples, nullptr) << "a clip that has played out frees its voice";
  ASSERT_NE(voices[2].samples, nullptr);
  EXPECT_EQ(voices[2].next, 4u);
  // The next buffer carries on where the last stopped, then silence.
  MixVoices(voices, out.data(), 4, 2);
  EXPECT_NEAR(out[0], 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
  EXPECT_FLOAT_EQ(out[7], 0.0f);
  EXPECT_EQ(voices[2].samples, nullptr);
}

TEST(VoiceMix, LoudOverlapsAreClampedAndNoVoicesMeanSilence) {
  const std::vector<std::int16_t> loud{29490, -29490};
  std::array<Voice, 3> voices{};
  for (Voice& v : voices) v = {loud.data(), loud.size(), 0, 1.0f};
  std::vector<float> out(2);
  MixVoices(voices, out.data(), 2, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[1], -1.0f);
  std::vector<float> quiet(6, 0.7f);
  MixVoices(voices, quiet.data(), 3, 2);
  for (float x : quiet) EXPECT_FLOAT_EQ(x, 0.0f);
}

}  // namespace
}  // namespace desktop
