// The level catalogue: its lookups, and the rules every level's content keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "levels/levels.h"

namespace {
// GoogleTest builds a new fixture for each test, so every test here gets its own Levels, with
// Awake already run.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { levels.Awake(); }
  Levels levels;
};

// Takes the word by value, so the erase works on a copy and the catalogue's text stays as it is.
std::string Spaceless(std::string w) {
  std::erase(w, ' ');
  return w;
}
}  // namespace

TEST_F(Catalogue, FirstAndLastLevels) {
  EXPECT_EQ(levels.GetLevelRes(1), (std::vector<std::string>{"DOG", "CAT", "CHICKEN", "TIGER", "FOX", "DUCK"}));
  const auto& pos = levels.GetLevelPos(1);
  // Placements pair with words by index, so order matters: the second entry puts CAT on cells 40
  // to 42, and the fourth starts TIGER on 42, their shared T.
  const std::vector<std::pair<int, Dir>> want{{9, Dir::Bottom},  {40, Dir::Right},  {71, Dir::Top},
                                              {42, Dir::Bottom}, {65, Dir::BottomR}, {22, Dir::Bottom}};
  ASSERT_EQ(pos.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(pos[k].pos, want[k].first);
    EXPECT_EQ(pos[k].d, want[k].second);
  }
  EXPECT_EQ(levels.GetLevelTle()[0], "Animal");
  EXPECT_EQ(levels.GetLevelRes(100), (std::vector<std::string>{"BUTTERFLY", "LLAMA", "VOLE", "PLOVER", "BOAR", "TAPIR"}));
  EXPECT_EQ(levels.GetLevelTle()[99], "Animal");
  EXPECT_EQ(levels.GetLevelTle().size(), 100u);
}

// Levels count from 1, so 0 must fail just as 101 does and not reach the entry before the first.
TEST_F(Catalogue, LookupsOutsideTheCatalogueFail) {
  for (int level : {0, -1, 101, 200, -2147483647})
    EXPECT_THROW(levels.GetLevelRes(level), std::out_of_range) << level;
  for (int level : {0, 101}) EXPECT_THROW(levels.GetLevelPos(level), std::out_of_range) << level;
}

// Equal addresses from two calls mean the lookup returns a reference to one stored list, not a
// list built for each call.
TEST_F(Catalogue, HandsOutItsOwnLists) {
  EXPECT_EQ(&levels.GetLevelRes(37), &levels.GetLevelRes(37));
  EXPECT_EQ(&levels.GetLevelPos(37), &levels.GetLevelPos(37));
}

// The rules every level must keep: six words and placements, capitals and single spaces,
// every word inside the grid without wrapping, crossings agreeing on their letter, and no
// word equal to another or to another's reverse.
TEST_F(Catalogue, EveryLevelKeepsTheContentRules) {
  int spaced = 0, levelsWithCrossings = 0;
  for (int level = 1; level <= 100; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto& res = levels.GetLevelRes(level);
    const auto& pos = levels.GetLevelPos(level);
    ASSERT_EQ(res.size(), 6u);
    ASSERT_EQ(pos.size(), 6u);
    std::map<int, char> letterAt;
    bool crossing = false;
    for (std::size_t k = 0; k < 6; ++k) {
      const std::string& word = res[k];
      EXPECT_EQ(word.find("  "), std::string::npos);
      EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char ch) { return (ch >= 'A' && ch <= 'Z') || ch == ' '; }));
      // Adds one for each word that has a space, however many it has: JEET KUNE DO counts once.
      spaced += word.find(' ') != std::string::npos;
      const std::string letters = Spaceless(word);
      EXPECT_GE(letters.size(), 3u);
      // Ten is the grid's longer side, nine columns by ten rows. The limit is on letters, so JEET
      // KUNE DO fits with ten although it has twelve characters.
      EXPECT_LE(letters.size(), 10u);
      // Fatal, because the next line dereferences what StepOf returns for this direction.
      ASSERT_NE(pos[k].d, Dir::None);
      const auto step = *StepOf(pos[k].d);
      const auto cells = PlacementWalk(pos[k].pos, pos[k].d, int(letters.size()));
      for (std::size_t j = 0; j < cells.size(); ++j) {
        ASSERT_GE(cells[j], 0) << word;
        ASSERT_LT(cells[j], 90) << word;
        if (j > 0) {
          // A true neighbour in the stated direction: no wrap across a row's end.
          const Vec2 a = IndexToPos(cells[j - 1]), b = IndexToPos(cells[j]);
          // The range check alone would miss a wrap: going right from cell 8 to cell 9 stays on
          // the board but drops to the next row, so the column changes by eight instead of one.
          EXPECT_EQ(int(b.x - a.x), step.dx) << word;
          EXPECT_EQ(int(b.y - a.y), step.dy) << word;
        }
        // emplace leaves an existing entry alone, so it->second is the earlier word's letter. In
        // level 1, DUCK's third letter finds the C that CAT left at cell 40.
        auto [it, fresh] = letterAt.emplace(cells[j], letters[j]);
        if (!fresh) {
          crossing = true;
          EXPECT_EQ(it->second, letters[j]) << word << " crosses at cell " << cells[j];
        }
      }
      // Looking back at earlier words only still covers each pair once, and if one word is the
      // reverse of another the reverse holds both ways.
      for (std::size_t o = 0; o < k; ++o) {
        const std::string other = Spaceless(res[o]);
        std::string reversed(other.rbegin(), other.rend());
        EXPECT_NE(letters, other);
        EXPECT_NE(letters, reversed);
      }
    }
    // Counts levels, not crossings: level 1 has two shared cells and adds one.
    levelsWithCrossings += crossing;
  }
  // Exact totals, so a change to the level content that adds or removes a spaced word or a level's
  // only crossing must update them too.
  EXPECT_EQ(spaced, 33);
  EXPECT_EQ(levelsWithCrossings, 95);
}

// Pins these spellings as they stand. Altering one can also change its length, and with it the
// cells it covers: RABIT takes five, RABBIT would take six.
TEST_F(Catalogue, WordsKeptLetterForLetter) {
  EXPECT_EQ(levels.GetLevelRes(61)[1], "RABIT");
  EXPECT_EQ(levels.GetLevelRes(46)[0], "PARIGEE");
  EXPECT_EQ(levels.GetLevelRes(13)[2], "NEWYORK");
  EXPECT_EQ(levels.GetLevelRes(60)[2], "MALINOI");
  EXPECT_EQ(levels.GetLevelRes(15)[1], "JEET KUNE DO");
  // The length passed is 10, without the spaces. Steps of minus nine go straight up the last
  // column, from cell 89 to cell 8, and fill it.
  EXPECT_EQ(PlacementWalk(levels.GetLevelPos(15)[1].pos, levels.GetLevelPos(15)[1].d, 10),
            (std::vector<int>{89, 80, 71, 62, 53, 44, 35, 26, 17, 8}));
}
