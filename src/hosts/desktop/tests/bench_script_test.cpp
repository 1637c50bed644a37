// The measuring mode's reader: the commands that make sense once the game runs, with the file's
// own line numbers in its errors.
#include <gtest/gtest.h>

#include <sstream>

#include "hosts/desktop/bench_driver.h"

namespace {
std::vector<Command> Parse(const std::string& text) {
  std::istringstream in(text);
  return desktop::ParseBenchScript(in);
}
int ErrorLine(const std::string& text) {
  try {
    Parse(text);
  } catch (const ScriptError& e) {
    return e.line;
  }
  return 0;
}
}  // namespace

TEST(BenchScript, TakesTheCommandsOfARunningGame) {
  const auto script = Parse("# a comment\nwait 1.5\nframes 3\ndrag 1 1 4 4\n\ndown 2 2\nmove 3 2\nup\ncancel\n"
                            "down2 1 1\nmove2 1 2\nup2\ntap next\ntap close\n");
  ASSERT_EQ(script.size(), 12u);
  EXPECT_EQ(script[0].name, "wait");
  EXPECT_EQ(script[0].line, 2);
  EXPECT_EQ(script[2].name, "drag");
  EXPECT_EQ(script[2].line, 4);
  EXPECT_EQ(script.back().args.at(0), "close");
}

TEST(BenchScript, RejectsSetUpAndStateCommandsAndBadArgumentsAtTheirLine) {
  EXPECT_EQ(ErrorLine("wait 1\nstart\n"), 2);           // started already
  EXPECT_EQ(ErrorLine("wait 1\n\ndump\n"), 3);          // no state to print
  EXPECT_EQ(ErrorLine("store level=3\n"), 1);           // set-up only before start
  EXPECT_EQ(ErrorLine("restart\n"), 1);
  EXPECT_EQ(ErrorLine("seed 4\n"), 1);
  EXPECT_EQ(ErrorLine("wait 1\ndrag 1 1 2 3\n"), 2);    // not a straight line
  EXPECT_EQ(ErrorLine("wait -1\n"), 1);
  EXPECT_EQ(ErrorLine("tap nowhere\n"), 1);
  EXPECT_EQ(ErrorLine("# fine\nwait 0.5\n"), 0);
}
