// The bands under found words and the live selection: each found word keeps a band from its
// first cell to its last in its own colour, so crossing words stay traceable.
#include <gtest/gtest.h>

#include "open_board.h"

namespace {

constexpr int At(int column, int row) { return 9 * (row - 1) + (column - 1); }

struct Band {
  int from, to;
  std::string color;
};

std::vector<Band> BandsOf(const Json& d) {
  std::vector<Band> out;
  for (const auto& b : d["bands"]) out.push_back({b["from"], b["to"], b["color"]});
  return out;
}

// The band colour that goes with a letter colour of the palette.
std::string BandFor(const Scenario& s, const std::string& letter) {
  const GamePlay& g = const_cast<Scenario&>(s).game();
  for (std::size_t k = 0; k < g.colors.size(); ++k)
    if (ColorText(g.colors[k]) == letter) return ColorText(g.bandColors[k]);
  return "";
}

TEST(FoundBands, CrossingWordsEachKeepTheirBand) {
  // Level 1: CAT runs right from (5, 5) and TIGER down from (7, 5); they share the T.
  Scenario s;
  StartOpen(s, 1);
  s.Do("drag 5 5 7 5");
  const std::string cat = BandFor(s, CellColor(s.Dump(), At(5, 5)));
  s.Do("drag 7 5 7 9");
  const Json d = s.Dump();
  ASSERT_EQ(d["found"], 2);
  const std::string tiger = BandFor(s, CellColor(d, At(7, 9)));
  const auto bands = BandsOf(d);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].from, At(5, 5));
  EXPECT_EQ(bands[0].to, At(7, 5));
  EXPECT_EQ(bands[0].color, cat);
  EXPECT_EQ(bands[1].from, At(7, 5));
  EXPECT_EQ(bands[1].to, At(7, 9));
  EXPECT_EQ(bands[1].color, tiger);
  // The word list keeps its own rule: found labels turn black.
  EXPECT_EQ(d["words"][1]["color"], kBlack);
  EXPECT_EQ(d["words"][3]["color"], kBlack);
}

TEST(FoundBands, TheSelectionDrawsItsBandWhileTheFingerMoves) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("down 2 3");
  Json d = s.Dump();
  const std::string chosen = BandFor(s, ColorText(s.game().GetColor()));
  ASSERT_EQ(BandsOf(d).size(), 1u);
  EXPECT_EQ(BandsOf(d)[0].from, At(2, 3));
  EXPECT_EQ(BandsOf(d)[0].to, At(2, 3));
  EXPECT_EQ(BandsOf(d)[0].color, chosen);
  s.Do("move 3 3\nmove 4 3");
  d = s.Dump();
  ASSERT_EQ(BandsOf(d).size(), 1u);
  EXPECT_EQ(BandsOf(d)[0].to, At(4, 3));
  // A miss leaves no band; neither does a cancelled touch.
  s.Do("up");
  EXPECT_TRUE(BandsOf(s.Dump()).empty());
  s.Do("down 2 3\nmove 3 3\ncancel");
  EXPECT_TRUE(BandsOf(s.Dump()).empty());
}

TEST(FoundBands, HintAndRestoreMarkTheWordsOwnPlace) {
  // Stored words come back with their bands on their own placements; a hint adds the next.
  Scenario s;
  s.Do("store number=1\nstyle 3\nstart\nwait 2.5\ntap hint\ntap hint-yes\nwait 2.1\n");
  const Json d = s.Dump();
  ASSERT_EQ(d["found"], 2);
  const auto bands = BandsOf(d);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].from, At(5, 5));  // CAT, restored
  EXPECT_EQ(bands[0].to, At(7, 5));
  EXPECT_EQ(bands[1].from, At(1, 2));  // DOG, the first unfound word, revealed
  EXPECT_EQ(bands[1].to, At(1, 4));
  EXPECT_EQ(bands[1].color, BandFor(s, CellColor(d, At(1, 4))));
}

TEST(FoundBands, GoneWithTheBoard) {
  Scenario s;
  s.Do("style 3\nstart\nwait 2.5\n" + DragAllWords(1) + "wait 3.5\n");
  Json d = s.Dump();
  ASSERT_TRUE(d["shown"]["winPanel"]);
  EXPECT_TRUE(BandsOf(d).empty());
  s.Do("tap next\nwait 2.5\n");
  EXPECT_TRUE(BandsOf(s.Dump()).empty());
}

}  // namespace
