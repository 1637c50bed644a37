// The mixer's sum of plays: overlapping voices add up in every channel, a play ends (and frees
// its voice) exactly where its clip does, even across buffers, and the sum never leaves the
// device's range.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "hosts/desktop/voice_mix.h"

namespace desktop {
namespace {

TEST(VoiceMix, OverlappingPlaysAddInEveryChannelAndEndWithTheirClip) {
  const std::vector<float> a{0.1f, 0.2f, 0.3f}, b{0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  std::array<Voice, 4> voices{};
  voices[0] = {a.data(), a.size(), 0, 1.0f};
  voices[2] = {b.data(), b.size(), 0, 0.5f};
  std::vector<float> out(4 * 2, 9.0f);  // two channels, four frames; stale data overwritten
  MixVoices(voices, out.data(), 4, 2);
  const float want[] = {0.35f, 0.45f, 0.55f, 0.25f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], want[i]) << "frame " << i;
    EXPECT_FLOAT_EQ(out[2 * i + 1], want[i]) << "frame " << i;
  }
  EXPECT_EQ(voices[0].samples, nullptr) << "a clip that has played out frees its voice";
  ASSERT_NE(voices[2].samples, nullptr);
  EXPECT_EQ(voices[2].next, 4u);
  // The next buffer carries on where the last stopped, then silence.
  MixVoices(voices, out.data(), 4, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
  EXPECT_FLOAT_EQ(out[7], 0.0f);
  EXPECT_EQ(voices[2].samples, nullptr);
}

TEST(VoiceMix, LoudOverlapsAreClampedAndNoVoicesMeanSilence) {
  const std::vector<float> loud{0.9f, -0.9f};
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
