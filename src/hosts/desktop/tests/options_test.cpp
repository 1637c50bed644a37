// The command line: every value the game cannot use is refused with an error, never taken as
// some other value or as the default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/options.h"

namespace {

// Parses `args` (after the program name); nullopt when the game would start.
std::optional<int> Parse(const std::vector<std::string>& args, desktop::Options& out) {
  std::vector<std::string> words{"wordsearch"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return desktop::ParseOptions(int(words.size()), argv.data(), out);
}

TEST(Options, ValuesTheGameCannotUseAreRefused) {
  const std::vector<std::vector<std::string>> refused{
      {"--screenshot", "a.png", "--after", "nan"},
      {"--screenshot", "a.png", "--after", "inf"},
      {"--screenshot", "a.png", "--after", "-1"},
      {"--seed", ""},
      {"--seed", "-1"},
      {"--seed", "+5"},
      {"--seed", " 5"},
      {"--seed", "18446744073709551616"},
      {"--seed", "99999999999999999999999"},
      {"--seed", "12abc"},
      {"--window-size", "720x1280x5"},
      {"--window-size", "100x200junk"},
      {"--window-size", "16384x16384"},
      {"--window-size", "720x8193"},
      {"--window-size", "89x160"},
      {"--window-size", "-720x1280"},
      {"--window-size", "720"},
      {"--window-size", ""},
      {"--data-dir", ""},
      {"--screenshot", ""},
      // What the command-line library refuses itself: unknown words, missing or extra values,
      // values outside a list or range, options that need or exclude another.
      {"--no-such-option"},
      {"stray"},
      {"--seed"},
      {"--data-dir"},
      {"--ads", "always"},
      {"--consent", "maybe"},
      {"--intro-style", "4"},
      {"--intro-style", "one"},
      {"--after", "2"},
      {"--screenshot", "a.png", "--after", "4000"},
      {"--screenshot", "a.png", "--bench", "b.txt"},
      {"--check-redraw=maybe"},
      {"--seed", "1", "--seed", "2"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(testing::PrintToString(args));
    desktop::Options out;
    // Refused, not started, with the status the README gives a bad command line.
    EXPECT_EQ(Parse(args, out).value_or(0), 2);
  }
}

TEST(Options, HelpIsNoError) {
  desktop::Options out;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}, out), std::optional<int>(0));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
}

TEST(Options, TheEdgesOfEachRangeAreTaken) {
  desktop::Options out;
  EXPECT_FALSE(Parse({"--seed", "18446744073709551615", "--window-size", "8192x8192", "--screenshot", "s.png",
                      "--after", "0", "--data-dir", "d"},
                     out));
  EXPECT_EQ(out.seed, 18446744073709551615ull);
  EXPECT_EQ(out.windowWidth, 8192);
  EXPECT_EQ(out.windowHeight, 8192);
  EXPECT_EQ(out.screenshotAfter, 0.0);
  EXPECT_EQ(out.dataDir, "d");

  desktop::Options small;
  EXPECT_FALSE(Parse({"--seed", "0", "--window-size", "90x160"}, small));
  EXPECT_EQ(small.seed, 0u);
  EXPECT_EQ(small.windowWidth, 90);
  EXPECT_EQ(small.windowHeight, 160);

  desktop::Options none;
  EXPECT_FALSE(Parse({}, none));
  EXPECT_FALSE(none.seed.has_value());
  EXPECT_EQ(none.windowWidth, 0);
}

}  // namespace
