// Reading the stored found-word list: the texts the game writes, stray separators, and the
// pieces only an outside edit of the store could leave.
#include <gtest/gtest.h>

#include "levels/found_words.h"
#include "open_board.h"

namespace {

TEST(FoundWords, ReadsTheStoredList) {
  const struct {
    const char* text;
    std::vector<int> words;
  } cases[] = {
      {"", {}},
      {"3", {3}},
      {"3,0", {3, 0}},
      {"3,0,5", {3, 0, 5}},
      {"2,4,2,4", {2, 4, 2, 4}},
      {"3,,0", {3, 0}},
      {",3,0,", {3, 0}},
      {",,,", {}},
      // The platform's integer parse: a sign and white space around the digits are allowed.
      {" 3 ,\t0", {3, 0}},
      {"+3,-0", {3, 0}},
      // What the game never writes is skipped, and the rest still read.
      {"x,3", {3}},
      {"3a,1", {1}},
      {"3.0,1", {1}},
      {"- 3,1", {1}},
      {"+,-,1", {1}},
      {"6,3", {3}},
      {"-1,2", {2}},
      {"2147483647,4", {4}},
      {"2147483648,4", {4}},
      {"-2147483649,4", {4}},
      {"99999999999999999999999,5", {5}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFoundWords(c.text), c.words) << '"' << c.text << '"';
}

// A level opened with an edited list builds its board and takes touches as usual.
TEST(FoundWords, EditedListDoesNotStopTheBoard) {
  Scenario s;
  StartOpen(s, 1, "store number=7,-3,x,,99999999999");
  s.Do("drag 5 5 7 5");
  const Json d = s.Dump();
  EXPECT_EQ(d["found"], 1);
  EXPECT_EQ(d["store"]["number"], "7,-3,x,,99999999999,1");
}

}  // namespace
