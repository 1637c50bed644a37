// Each clip is a few sine partials under an envelope: soft attack, exponential decay. The sines
// and decays advance by one multiplication a sample (rotations and ratios), not a call to sin or
// exp per sample, so all the clips are made in well under a millisecond at start-up on a
// desktop; a slow phone's page makes them in parts between other work (ClipSynthesis).
#include "clip_synth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>

namespace services {
namespace {

constexpr double kTau = 6.283185307179586;
// The rotations are started again from exact values every block, so rounding cannot build up;
// a part starts on a block's first sample, so it starts from exact values too.
constexpr std::size_t kBlock = 1024;

// sin(2 pi f t) and a decay exp(-d t) at t = i / rate, stepped sample by sample.
class Partial {
 public:
  Partial(double freq, double decay, int rate)
      : freq_(freq), decay_(decay), rate_(rate), step_(std::polar(std::exp(-decay / rate), kTau * freq / rate)) {}
  // The value at sample i; calls come with i = k, k + 1, k + 2, ... for k a multiple of kBlock.
  double Next(std::size_t i) {
    if (i % kBlock == 0) {
      const double t = double(i) / rate_;
      z_ = std::polar(std::exp(-decay_ * t), kTau * freq_ * t);
    } else {
      z_ *= step_;
    }
    return z_.imag();
  }

 private:
  double freq_, decay_;
  int rate_;
  std::complex<double> step_, z_{};
};

constexpr double kSweepLength = 0.45;  // seconds

using Note = ClipSynthesis::Note;
constexpr Note kClick[] = {{0, 1400, 0.05, 0.5, 90}};
constexpr Note kCorrect[] = {{0.00, 659.25, 0.45, 0.45, 7},   // E5
                             {0.09, 987.77, 0.55, 0.45, 6}};  // B5
// C5 E5 G5 C6 one after another, then together.
constexpr Note kWin[] = {{0.12 * 0, 523.25, 0.3, 0.35, 5}, {0.12 * 1, 659.25, 0.3, 0.35, 5},
                         {0.12 * 2, 783.99, 0.3, 0.35, 5}, {0.12 * 3, 1046.5, 0.3, 0.35, 5},
                         {0.5, 523.25, 1.0, 0.22, 2.5},    {0.5, 659.25, 1.0, 0.22, 2.5},
                         {0.5, 783.99, 1.0, 0.22, 2.5},    {0.5, 1046.5, 1.0, 0.22, 2.5}};
constexpr Note kStar[] = {{0, 1568, 0.35, 0.35, 9}, {0.04, 2349.3, 0.3, 0.2, 11}};

}  // namespace

ClipSynthesis::ClipSynthesis(const std::string& name, int rate) : rate_(rate) {
  const auto use = [this](const Note* notes, std::size_t count) {
    notes_ = notes;
    noteCount_ = count;
  };
  if (name == "click") {
    use(kClick, std::size(kClick));
  } else if (name == "correct") {
    use(kCorrect, std::size(kCorrect));
  } else if (name == "win") {
    use(kWin, std::size(kWin));
  } else if (name == "star") {
    use(kStar, std::size(kStar));
  } else if (name == "intro") {
    sweep_ = true;
  }
  done_ = noteCount_ == 0 && !sweep_;
}

bool ClipSynthesis::Continue(std::size_t samples) {
  if (done_) return true;
  samples = std::max(kBlock, (samples + kBlock - 1) / kBlock * kBlock);
  if (sweep_) {
    SweepPart(samples);
  } else {
    NotePart(notes_[note_], samples);
  }
  if (!done_) return false;
  for (float& s : out_) s = std::clamp(s, -1.0f, 1.0f);
  return true;
}

// A bell-like tone: the fundamental with two quieter, faster-decaying overtones.
void ClipSynthesis::NotePart(const Note& n, std::size_t samples) {
  const std::size_t first = std::size_t(n.start * rate_);
  const std::size_t count = std::size_t(n.length * rate_);
  if (at_ == 0 && out_.size() < first + count) out_.resize(first + count, 0.0f);
  Partial p1(n.freq, n.decay, rate_), p2(2 * n.freq, n.decay + 3, rate_), p3(3 * n.freq, n.decay + 6, rate_);
  const std::size_t end = std::min(count, at_ + samples);
  for (std::size_t i = at_; i < end; ++i) {
    const double t = double(i) / rate_;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (n.length - t) / 0.01);
    // exp(-d t) sin(f) + 0.35 exp(-(d+3) t) sin(2f) + 0.12 exp(-(d+6) t) sin(3f)
    const double s = p1.Next(i) + 0.35 * p2.Next(i) + 0.12 * p3.Next(i);
    out_[first + i] += float(n.gain * attack * release * s);
  }
  at_ = end;
  if (at_ < count) return;
  at_ = 0;
  done_ = ++note_ == noteCount_;
}

// A rising sweep, its phase integrated so the pitch glides without clicks; the pitch itself
// grows by a constant ratio each sample.
void ClipSynthesis::SweepPart(std::size_t samples) {
  const std::size_t count = std::size_t(kSweepLength * rate_);
  if (at_ == 0) {
    out_.resize(count);
    pitch_ = 320;
  }
  const double ratio = std::pow(900.0 / 320.0, 1.0 / (kSweepLength * rate_));
  const std::size_t end = std::min(count, at_ + samples);
  for (std::size_t i = at_; i < end; ++i) {
    const double t = double(i) / rate_;
    if (i % kBlock == 0) pitch_ = 320 * std::pow(900.0 / 320.0, t / kSweepLength);
    phase_ += kTau * pitch_ / rate_;
    pitch_ *= ratio;
    const double env = std::min(1.0, t / 0.03) * std::min(1.0, (kSweepLength - t) / 0.12);
    out_[i] = float(0.35 * env * (std::sin(phase_) + 0.2 * std::sin(2 * phase_)));
  }
  at_ = end;
  done_ = at_ == count;
}

std::vector<float> SynthesizeClip(const std::string& name, int rate) {
  ClipSynthesis clip(name, rate);
  while (!clip.Continue(std::size_t(-1) / 2)) {
  }
  return clip.Take();
}

}  // namespace services
