// The command line, with CLI11.
#include "options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <map>

namespace desktop {

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"Word Search: find the six hidden words of each level."};
  std::string ads = "fill", consentMode = "ask", window;
  app.add_option("--data-dir", out.dataDir, "Folder for the stored settings (default: the user's preference folder)");
  app.add_option("--seed", out.seed, "Seed of the random letters and backgrounds, for a repeatable game");
  app.add_option("--ads", ads, "Demo advert network: fill, fail-high, fail-all or noshow")
      ->check(CLI::IsMember({"fill", "fail-high", "fail-all", "noshow"}));
  app.add_option("--consent", consentMode, "Consent dialog: ask (first start only), accept or decline")
      ->check(CLI::IsMember({"ask", "accept", "decline"}));
  auto* shot = app.add_option("--screenshot", out.screenshot, "Save the frame as PNG after --after seconds, then exit");
  app.add_option("--after", out.screenshotAfter, "Seconds before the screenshot (default 3)")
      ->needs(shot)
      ->check(CLI::Range(0.0, 3600.0));
  app.add_option("--bench", out.bench,
                 "Measuring mode: play the scenario in FILE (wait, frames, touches, drag, tap) as real input, "
                 "print start-up, frame, input and idle figures as JSON, then exit")
      ->check(CLI::ExistingFile)
      ->excludes(shot);
  app.add_flag("--check-redraw", out.checkRedraw,
               "Debugging aid: compare every frame drawn in parts with the same frame drawn whole; report "
               "the frames that differ and exit with status 3 if any did");
  app.add_option("--intro-style", out.introStyle, "How the letters come in: 1 grow, 2 drop, 3 one by one, 0 at random (default)")
      ->check(CLI::Range(0, 3));
  app.add_option("--window-size", window, "Window size in points, WIDTHxHEIGHT (default: fitted to the display)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  out.ads = *services::ParseAdsMode(ads);
  out.consent = *services::ParseConsentMode(consentMode);
  if (!window.empty()) {
    if (std::sscanf(window.c_str(), "%dx%d", &out.windowWidth, &out.windowHeight) != 2 || out.windowWidth < 90 ||
        out.windowHeight < 160) {
      std::fprintf(stderr, "--window-size: expected WIDTHxHEIGHT, at least 90x160\n");
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace desktop
