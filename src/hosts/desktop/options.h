// The desktop game's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/demo_ads.h"
#include "services/demo_consent.h"

namespace desktop {

using services::AdsMode;
using services::ConsentMode;

// Larger windows cost seconds and gigabytes to draw, and no display shows them.
constexpr int kMaxWindowSide = 8192;

struct Options {
  std::string dataDir;  // empty: SDL's preference folder
  std::optional<std::uint64_t> seed;
  AdsMode ads = AdsMode::Fill;
  ConsentMode consent = ConsentMode::Ask;
  std::string screenshot;
  double screenshotAfter = 3.0;
  int windowWidth = 0, windowHeight = 0;  // 0: fitted to the display
  // Measuring mode: play this scenario as real input events, print the figures as JSON, exit.
  std::string bench;
  int introStyle = 0;  // 0: chosen at random for each board
  // Compare each frame drawn in parts with a whole redraw (slow; for tests).
  bool checkRedraw = false;
  // Debug previews, for screenshots while parts of the game are still being built.
};

// Parses the command line; returns an exit code when the program should stop (help, errors).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace desktop
