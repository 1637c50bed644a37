// The stepped synthesis of the sound clips against the direct formula, and made in parts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "services/clip_synth.h"

namespace {
// The bell tone as first written: sin and exp evaluated for every sample.
void DirectNote(std::vector<double>& out, int rate, double start, double freq, double length, double gain, double decay) {
  const double tau = 6.283185307179586;
  const std::size_t first = std::size_t(start * rate), count = std::size_t(length * rate);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double env = std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / 0.01) * std::exp(-decay * t);
    out[first + i] += gain * env *
                      (std::sin(tau * freq * t) + 0.35 * std::sin(tau * 2 * freq * t) * std::exp(-3 * t) +
                       0.12 * std::sin(tau * 3 * freq * t) * std::exp(-6 * t));
  }
}

double MaxDifference(const std::vector<float>& got, const std::vector<double>& want) {
  double worst = got.size() == want.size() ? 0 : 1e9;
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
    worst = std::max(worst, std::abs(double(got[i]) - std::clamp(want[i], -1.0, 1.0)));
  return worst;
}
}  // namespace

TEST(ClipSynth, SteppedTonesMatchTheDirectFormula) {
  for (int rate : {22050, 44100, 48000}) {
    std::vector<double> correct, win, star, click;
    DirectNote(correct, rate, 0.00, 659.25, 0.45, 0.45, 7);
    DirectNote(correct, rate, 0.09, 987.77, 0.55, 0.45, 6);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int k = 0; k < 4; ++k) DirectNote(win, rate, 0.12 * k, notes[k], 0.3, 0.35, 5);
    for (double f : notes) DirectNote(win, rate, 0.5, f, 1.0, 0.22, 2.5);
    DirectNote(star, rate, 0, 1568, 0.35, 0.35, 9);
    DirectNote(star, rate, 0.04, 2349.3, 0.3, 0.2, 11);
    DirectNote(click, rate, 0, 1400, 0.05, 0.5, 90);
    // Far below one step of 16-bit output (3e-5).
    EXPECT_LT(MaxDifference(services::SynthesizeClip("correct", rate), correct), 1e-5) << rate;
    EXPECT_LT(MaxDifference(services::SynthesizeClip("win", rate), win), 1e-5) << rate;
    EXPECT_LT(MaxDifference(services::SynthesizeClip("star", rate), star), 1e-5) << rate;
    EXPECT_LT(MaxDifference(services::SynthesizeClip("click", rate), click), 1e-5) << rate;
  }
}

// A page makes clips a part at a time between other work; the parts must add up to the very
// samples a whole run makes (the desktop's), whatever size the parts are.
TEST(ClipSynth, PartsMakeTheSameSamplesAsAWholeRun) {
  for (int rate : {22050, 48000}) {
    for (const std::string& name : services::ClipNames()) {
      const std::vector<float> whole = services::SynthesizeClip(name, rate);
      ASSERT_FALSE(whole.empty()) << name;
      for (std::size_t part : {std::size_t(1), std::size_t(1000), std::size_t(4096), std::size_t(5000)}) {
        services::ClipSynthesis clip(name, rate);
        std::size_t calls = 1;
        while (!clip.Continue(part)) ++calls;
        EXPECT_TRUE(clip.done());
        EXPECT_TRUE(clip.Continue(part)) << "a complete clip stays complete";
        // Parts are whole blocks of 1024 samples: a long clip takes several.
        if (whole.size() > 2 * std::max<std::size_t>(part, 1024)) EXPECT_GT(calls, 2u) << name << " " << part;
        const std::vector<float> parted = clip.Take();
        ASSERT_EQ(parted.size(), whole.size()) << name << " " << part;
        EXPECT_EQ(0, std::memcmp(parted.data(), whole.data(), whole.size() * sizeof(float))) << name << " " << part;
      }
    }
  }
  services::ClipSynthesis unknown("no such clip", 48000);
  EXPECT_TRUE(unknown.Continue(1));
  EXPECT_TRUE(unknown.samples().empty());
}

TEST(ClipSynth, IntroSweepRisesWithoutClicks) {
  const int rate = 44100;
  const std::vector<float> s = services::SynthesizeClip("intro", rate);
  ASSERT_EQ(s.size(), std::size_t(0.45 * rate));
  // The pitch rises from 320 Hz to 900 Hz: count upward zero crossings in the first and last
  // twentieth of a second.
  auto crossings = [&](std::size_t from) {
    int n = 0;
    for (std::size_t i = from + 1; i < from + rate / 20; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
  };
  EXPECT_NEAR(crossings(rate / 100), 0.05 * 330, 3);
  EXPECT_NEAR(crossings(s.size() - rate / 20 - 1), 0.05 * 870, 4);
  // No step between neighbouring samples larger than the sweep itself can make.
  float jump = 0;
  for (std::size_t i = 1; i < s.size(); ++i) jump = std::max(jump, std::abs(s[i] - s[i - 1]));
  EXPECT_LT(jump, 0.06f);
  EXPECT_TRUE(services::SynthesizeClip("no such clip", rate).empty());
}
