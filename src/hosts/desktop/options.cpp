// The command line, with CLI11.
#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace desktop {
namespace {

// An empty path would silently mean "the default" or "nowhere".
const CLI::Validator kNotEmpty(
    [](std::string& s) { return s.empty() ? std::string("must not be empty") : std::string(); }, "NOT EMPTY");

// NaN passes any range check (every comparison with it is false), and then never comes due.
const CLI::Validator kFinite(
    [](std::string& s) {
      char* end = nullptr;
      const double v = std::strtod(s.c_str(), &end);
      return std::isfinite(v) ? std::string() : "'" + s + "' is not a finite number";
    },
    "FINITE");

// Digits only and all of them used: a sign, a blank or a value past the type's end is an error,
// not another seed.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"Word Search: find the six hidden words of each level."};
  std::string ads = "fill", consentMode = "ask", window, seed;
  app.add_option("--data-dir", out.dataDir, "Folder for the stored settings (default: the user's preference folder)")
      ->check(kNotEmpty);
  auto* seedOption =
      app.add_option("--seed", seed, "Seed of the random letters and backgrounds (0 to 2^64-1), for a repeatable game");
  app.add_option("--ads", ads, "Demo advert network: fill, fail-high, fail-all or noshow")
      ->check(CLI::IsMember({"fill", "fail-high", "fail-all", "noshow"}));
  app.add_option("--consent", consentMode, "Consent dialog: ask (first start only), accept or decline")
      ->check(CLI::IsMember({"ask", "accept", "decline"}));
  auto* shot = app.add_option("--screenshot", out.screenshot, "Save the frame as PNG after --after seconds, then exit")
                   ->check(kNotEmpty);
  app.add_option("--after", out.screenshotAfter, "Seconds before the screenshot (default 3)")
      ->needs(shot)
      ->check(kFinite & CLI::Range(0.0, 3600.0));
  app.add_option("--bench", out.bench,
                 "Measuring mode: play the scenario in FILE (wait, frames, touches, drag, tap) as real input, "
                 "print start-up, frame, input and idle figures as JSON, then exit")
      ->check(kNotEmpty)
      ->excludes(shot);
  app.add_flag("--check-redraw", out.checkRedraw,
               "Debugging aid: compare every frame drawn in parts with the same frame drawn whole; report "
               "the frames that differ and exit with status 3 if any did");
  app.add_option("--intro-style", out.introStyle, "How the letters come in: 1 grow, 2 drop, 3 one by one, 0 at random (default)")
      ->check(CLI::Range(0, 3));
  auto* windowOption = app.add_option("--window-size", window,
                 "Window size in points, WIDTHxHEIGHT, from 90x160 to " + std::to_string(kMaxWindowSide) + "x" +
                     std::to_string(kMaxWindowSide) + " (default: fitted to the display)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // The library prints the message (or the help) and gives each kind of error its own
    // status; a refused command line is 2 whatever the kind.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  out.ads = *services::ParseAdsMode(ads);
  out.consent = *services::ParseConsentMode(consentMode);
  if (seedOption->count() > 0) {
    std::uint64_t value = 0;
    if (!ParseWhole(seed, value)) {
      std::fprintf(stderr, "--seed: '%.80s' is not a whole number from 0 to 18446744073709551615\n", seed.c_str());
      return 2;
    }
    out.seed = value;
  }
  if (windowOption->count() > 0) {
    const auto x = window.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseWhole(std::string_view(window).substr(0, x), w) ||
        !ParseWhole(std::string_view(window).substr(x + 1), h) || w < 90 || h < 160 || w > kMaxWindowSide ||
        h > kMaxWindowSide) {
      std::fprintf(stderr, "--window-size: '%.80s' is not WIDTHxHEIGHT from 90x160 to %dx%d\n", window.c_str(),
                   kMaxWindowSide, kMaxWindowSide);
      return 2;
    }
    out.windowWidth = w;
    out.windowHeight = h;
  }
  return std::nullopt;
}

}  // namespace desktop
