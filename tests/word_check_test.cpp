// The word check: which finished selections find a word, what a found word looks like and
// stores, the sounds of the last word, and the colour equality the check relies on.
#include <gtest/gtest.h>

#include "open_board.h"

namespace {

// Level 1: DOG, CAT, CHICKEN, TIGER, FOX, DUCK, each dragged along its own placement.
const char* const kLevel1Drags[] = {"drag 1 2 1 4", "drag 5 5 7 5", "drag 9 8 9 2",
                                    "drag 7 5 7 9", "drag 3 8 5 10", "drag 5 3 5 6"};

struct WordCase {
  const char* name;
  int level;
  const char* drag;
  int word;
  std::vector<int> cells;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class FindsWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(FindsWord, ForwardsOrBackwards) {
  const WordCase& c = GetParam();
  Scenario s;
  StartOpen(s, c.level);
  const std::string text = s.Dump()["words"][c.word]["text"];
  s.Do(c.drag);
  const std::string chosen = ColorText(s.game().GetColor());
  s.Do("wait 0.4");
  const Json d = s.Dump();

  for (int k = 0; k < 6; ++k) EXPECT_EQ(d["words"][k]["color"], k == c.word ? kBlack : kWhite) << k;
  EXPECT_EQ(d["words"][c.word]["text"], text);
  EXPECT_EQ(d["found"], 1);
  EXPECT_TRUE(SelectionOf(d).empty());
  EXPECT_EQ(d["store"]["number"], std::to_string(c.word));
  std::vector<std::string> heard(c.cells.size(), "click");
  heard.push_back("correct");
  EXPECT_EQ(SoundsOf(d), heard);
  // A dragged word keeps the selection colour and the chosen scale, and remembers both.
  for (int i : c.cells) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellColor(d, i), chosen);
    EXPECT_EQ(StoredColor(d, i), chosen);
    // The dump prints scales to four places: exactly 1.15.
    EXPECT_EQ(d["cells"][i]["scale"], 1.15);
    EXPECT_EQ(d["cells"][i]["oScale"], 1.15);
  }
}

const WordCase kWordCases[] = {
    {"cat_forwards", 1, "drag 5 5 7 5", 1, {40, 41, 42}},
    {"cat_backwards", 1, "drag 7 5 5 5", 1, {42, 41, 40}},
    {"dim_sum_forwards", 2, "drag 2 6 7 1", 4, {46, 38, 30, 22, 14, 6}},
    {"dim_sum_backwards", 2, "drag 7 1 2 6", 4, {6, 14, 22, 30, 38, 46}},
};

INSTANTIATE_TEST_SUITE_P(Level1And2, FindsWord, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Letters written by hand into the top row, which no word of level 1 uses, then dragged
// from (1, 1) to (3, 1): only CAT or its exact reverse finds CAT.
TEST(WordCheck, LettersAnywhereFindTheWordOnlyInOrder) {
  const struct {
    const char* letters;
    bool found;
  } cases[] = {{"CAT", true}, {"TAC", true}, {"ACT", false}, {"CTA", false}, {"ATC", false}, {"TCA", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    Scenario s;
    StartOpen(s, 1);
    for (int i = 0; i < 3; ++i) s.game().cells()[std::size_t(i)]->SetTxt(std::string(1, c.letters[i]));
    s.Do("drag 1 1 3 1");
    const std::string chosen = ColorText(s.game().GetColor());
    s.Do("wait 0.4");
    const Json d = s.Dump();
    EXPECT_EQ(d["found"], c.found ? 1 : 0);
    EXPECT_EQ(d["words"][1]["color"], c.found ? kBlack : kWhite);
    EXPECT_EQ(d["store"]["number"], c.found ? "1" : "");
    EXPECT_EQ(CountOf(SoundsOf(d), "correct"), c.found ? 1 : 0);
    EXPECT_TRUE(SelectionOf(d).empty());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(CellColor(d, i), c.found ? chosen : kWhite) << i;
      EXPECT_EQ(StoredColor(d, i), c.found ? chosen : kWhite) << i;
      EXPECT_DOUBLE_EQ(CellScale(d, i), c.found ? 1.15 : 1.0) << i;
    }
    // The word's own placement is not marked: the colours go where the finger went.
    EXPECT_EQ(CellColor(d, 40), kWhite);
    EXPECT_DOUBLE_EQ(d["cells"][40]["oScale"].get<double>(), 1.0);
  }
}

TEST(WordCheck, LiftWithNothingSelectedChangesNothing) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("down -1 -1\nup");
  const Json d = s.Dump();
  EXPECT_EQ(d["found"], 0);
  EXPECT_EQ(d["store"]["number"], "");
  EXPECT_TRUE(SoundsOf(d).empty());
}

TEST(WordCheck, ReselectingAFoundWordMarksNothingAgain) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("drag 5 5 7 5\nwait 0.4");
  const std::string found = ColorText(s.game().GetColor());
  s.Dump();

  // A cancelled tap on a found letter returns it to the word's colour and size.
  s.Do("down 5 5");
  EXPECT_DOUBLE_EQ(CellScale(s.Dump(), 40), 1.0);
  s.Do("up\nwait 0.4");
  Json d = s.Dump();
  EXPECT_EQ(CellColor(d, 40), found);
  EXPECT_DOUBLE_EQ(CellScale(d, 40), 1.15);

  s.Do("drag 7 5 5 5");
  const std::string again = ColorText(s.game().GetColor());
  ASSERT_NE(again, found) << "the seed must give the second drag another colour";
  s.Do("wait 0.4");
  d = s.Dump();
  EXPECT_EQ(d["found"], 1);
  EXPECT_EQ(d["words"][1]["color"], kBlack);
  EXPECT_EQ(d["store"]["number"], "1");
  EXPECT_EQ(SoundsOf(d), (std::vector<std::string>{"click", "click", "click"}));
  EXPECT_TRUE(SelectionOf(d).empty());
  for (int i : {40, 41, 42}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellColor(d, i), again);
    EXPECT_EQ(StoredColor(d, i), found);
    EXPECT_DOUBLE_EQ(CellScale(d, i), 1.15);
  }
}

// Each found word's index is stored by the frame that found it, without a Save of its own,
// and the turn commits it once that frame is on screen: one commit per word.
TEST(WordCheck, FoundWordsStoreTheirIndexesAndTheTurnCommitsEach) {
  Scenario s;
  StartOpen(s, 1);
  const int commits = s.host().store.commits();
  s.Do(kLevel1Drags[3]);
  Json d = s.Dump();
  EXPECT_EQ(d["store"]["number"], "3");
  EXPECT_EQ(d["durable"]["number"], "3");
  s.Do(kLevel1Drags[0]);
  d = s.Dump();
  EXPECT_EQ(d["store"]["number"], "3,0");
  EXPECT_EQ(d["durable"]["number"], "3,0");
  EXPECT_EQ(s.host().store.commits(), commits + 2);
}

// Committed with its frame, a found word survives an abrupt end straight after it; with the
// store failing it is kept unsaved and written by the retry, a second later, once the store
// takes it again.
TEST(WordCheck, AFoundWordSurvivesACrashStraightAfterItsFrameAndAFailingStoreRetries) {
  Scenario s;
  StartOpen(s, 1);
  s.Do(std::string(kLevel1Drags[3]) + "\ncrash");
  Json d = s.Dump();
  EXPECT_EQ(d["store"]["number"], "3");
  EXPECT_EQ(d["durable"]["number"], "3");

  Scenario failing;
  StartOpen(failing, 1);
  failing.host().settingsBlob.failCommits = true;
  failing.Do(kLevel1Drags[3]);
  EXPECT_EQ(failing.Dump()["durable"]["number"], "");
  failing.host().settingsBlob.failCommits = false;
  failing.Do("wait 1.1");
  EXPECT_EQ(failing.Dump()["durable"]["number"], "3");
}

TEST(WordCheck, FoundWordAppendsToAStoredList) {
  Scenario s;
  StartOpen(s, 1);
  s.host().store.SetString("number", "5");
  s.Do(kLevel1Drags[2]);
  EXPECT_EQ(s.Dump()["store"]["number"], "5,2");
}

TEST(WordCheck, OnlyTheSixthWordSoundsTheWin) {
  Scenario s;
  StartOpen(s, 1);
  for (int k = 0; k < 5; ++k) {
    s.Do(kLevel1Drags[k]);
    const Json d = s.Dump();
    ASSERT_EQ(d["found"], k + 1) << kLevel1Drags[k];
    EXPECT_EQ(SoundsOf(d).back(), "correct");
    EXPECT_EQ(CountOf(SoundsOf(d), "win"), 0);
  }
  s.Do(kLevel1Drags[5]);
  Json d = s.Dump();
  EXPECT_EQ(d["found"], 6);
  EXPECT_EQ(d["store"]["number"], "0,1,2,3,4,5");
  const std::vector<std::string> heard = SoundsOf(d);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), (std::vector<std::string>{"correct", "win"}));
  EXPECT_EQ(CountOf(heard, "win"), 1);

  // Later lifts on the finished board: off the board, on a cell, along a found word.
  s.Do("down -1 -1\nup\ndown 2 1\nup");
  s.Do(kLevel1Drags[1]);
  d = s.Dump();
  EXPECT_EQ(CountOf(SoundsOf(d), "win"), 0);
  EXPECT_EQ(CountOf(SoundsOf(d), "correct"), 0);
  EXPECT_EQ(d["found"], 6);
}

TEST(WordCheck, FoundLettersStartPlainOnTheNextBoard) {
  Scenario s;
  StartOpen(s, 1);
  s.Do(kLevel1Drags[1]);
  s.game().CreatBoard(2, false);
  OpenBoard(s);
  s.Dump();
  // Stored colour and stored scale are plain again on a new board: a tap on a letter found on
  // the last one shrinks it back to unit scale.
  s.Do("down 5 5\nup\nwait 0.4");
  const Json d = s.Dump();
  EXPECT_EQ(CellColor(d, 40), kWhite);
  EXPECT_DOUBLE_EQ(CellScale(d, 40), 1.0);
}

TEST(ColourEquality, SumsTheSquaredChannelDifferences) {
  const struct {
    Color a, b;
    bool equal;
  } cases[] = {
      {kOpaqueWhite, kOpaqueWhite, true},
      {kOpaqueBlack, Color{0, 0, 0, 1 - 9e-6f}, true},      // 8.1e-11
      {kOpaqueBlack, Color{0, 0, 0, 1 - 1.1e-5f}, false},   // 1.2e-10
      {kOpaqueBlack, Color{0, 0, 0, 0}, false},             // alpha counts
      // Each channel alone is close; together they are not.
      {kOpaqueBlack, Color{4e-6f, 4e-6f, 4e-6f, 1}, true},  // 4.8e-11
      {kOpaqueBlack, Color{6e-6f, 6e-6f, 6e-6f, 1}, false}, // 1.08e-10
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorEquals(c.a, c.b), c.equal) << ColorText(c.a) << " " << c.b.r << "," << c.b.g << "," << c.b.b << "," << c.b.a;
    EXPECT_EQ(ColorEquals(c.b, c.a), c.equal);
  }
}

}  // namespace
