// Inputs the fuzzers found to break something, kept as cases.
#include <gtest/gtest.h>

#include "scenario.h"

TEST(FoundByFuzzing, StoredTextsThatAreNotUtf8StillDump) {
  // A "number" of raw bytes: the game skips it, and the dump prints it with replacement marks.
  const auto dumps = RunScenario("store level=2 number=\xB3\xFF,3\nstyle 3\nstart\nwait 1.6\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["found"], 1);
  EXPECT_EQ(dumps[0]["words"][3]["color"], "#000000FF");
}
