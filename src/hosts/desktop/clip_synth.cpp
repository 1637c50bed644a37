// Each clip is a few sine partials under an envelope: soft attack, exponential decay.
#include "clip_synth.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr double kTau = 6.283185307179586;

struct Note {
  double start;     // seconds
  double freq;      // Hz
  double length;    // seconds
  double gain;
  double decay;     // per second
};

// A bell-like tone: the fundamental with two quieter, faster-decaying overtones.
void AddNote(std::vector<float>& out, int rate, const Note& n) {
  const std::size_t first = std::size_t(n.start * rate);
  const std::size_t count = std::size_t(n.length * rate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (n.length - t) / 0.01);
    const double env = attack * release * std::exp(-n.decay * t);
    const double s = std::sin(kTau * n.freq * t) + 0.35 * std::sin(kTau * 2 * n.freq * t) * std::exp(-3 * t) +
                     0.12 * std::sin(kTau * 3 * n.freq * t) * std::exp(-6 * t);
    out[first + i] += float(n.gain * env * s);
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
    // A rising sweep, its phase integrated so the pitch glides without clicks.
    const double length = 0.45;
    const std::size_t count = std::size_t(length * rate);
    out.resize(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const double t = double(i) / rate;
      const double f = 320 * std::pow(900.0 / 320.0, t / length);
      phase += kTau * f / rate;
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

}  // namespace desktop
