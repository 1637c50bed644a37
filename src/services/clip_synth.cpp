// Each clip is a few sine partials under an envelope: soft attack, exponential decay. The sines
// and decays advance by one multiplication a sample (rotations and ratios), not a call to sin or
// exp per sample, so all the clips are made in well under a millisecond at start-up.
#include "clip_synth.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace services {
namespace {

constexpr double kTau = 6.283185307179586;

struct Note {
  double start;     // seconds
  double freq;      // Hz
  double length;    // seconds
  double gain;
  double decay;     // per second
};

// sin(2 pi f t) and a decay exp(-d t) at t = i / rate, stepped sample by sample. The rotation
// is started again from the exact values every block so rounding cannot build up.
class Partial {
 public:
  Partial(double freq, double decay, int rate)
      : freq_(freq), decay_(decay), rate_(rate), step_(std::polar(std::exp(-decay / rate), kTau * freq / rate)) {}
  // The value at sample i; calls come with i = 0, 1, 2, ...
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
  static constexpr std::size_t kBlock = 1024;
  double freq_, decay_;
  int rate_;
  std::complex<double> step_, z_{};
};

// A bell-like tone: the fundamental with two quieter, faster-decaying overtones.
void AddNote(std::vector<float>& out, int rate, const Note& n) {
  const std::size_t first = std::size_t(n.start * rate);
  const std::size_t count = std::size_t(n.length * rate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  Partial p1(n.freq, n.decay, rate), p2(2 * n.freq, n.decay + 3, rate), p3(3 * n.freq, n.decay + 6, rate);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (n.length - t) / 0.01);
    // exp(-d t) sin(f) + 0.35 exp(-(d+3) t) sin(2f) + 0.12 exp(-(d+6) t) sin(3f)
    const double s = p1.Next(i) + 0.35 * p2.Next(i) + 0.12 * p3.Next(i);
    out[first + i] += float(n.gain * attack * release * s);
  }
}

}  // namespace

std::vector<float> SynthesizeClip(const std::string& name, int rate) {
  std::vector<float> out;
  if (name == "click") {
    AddNote(out, rate, {0, 1400, 0.05, 0.5, 90});
  } else if (name == "correct") {
    AddNote(out, rate, {0.00, 659.25, 0.45, 0.45, 7});   // E5
    AddNote(out, rate, {0.09, 987.77, 0.55, 0.45, 6});   // B5
  } else if (name == "win") {
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) AddNote(out, rate, {0.12 * k, notes[k], 0.3, 0.35, 5});
    for (double f : notes) AddNote(out, rate, {0.5, f, 1.0, 0.22, 2.5});
  } else if (name == "intro") {
    // A rising sweep, its phase integrated so the pitch glides without clicks; the pitch
    // itself grows by a constant ratio each sample.
    const double length = 0.45;
    const std::size_t count = std::size_t(length * rate);
    out.resize(count);
    const double ratio = std::pow(900.0 / 320.0, 1.0 / (length * rate));
    double phase = 0, f = 320;
    for (std::size_t i = 0; i < count; ++i) {
      const double t = double(i) / rate;
      if (i % 1024 == 0) f = 320 * std::pow(900.0 / 320.0, t / length);
      phase += kTau * f / rate;
      f *= ratio;
      const double env = std::min(1.0, t / 0.03) * std::min(1.0, (length - t) / 0.12);
      out[i] = float(0.35 * env * (std::sin(phase) + 0.2 * std::sin(2 * phase)));
    }
  } else if (name == "star") {
    AddNote(out, rate, {0, 1568, 0.35, 0.35, 9});
    AddNote(out, rate, {0.04, 2349.3, 0.3, 0.2, 11});
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

}  // namespace services
