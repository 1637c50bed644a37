// The drag selection: which touched cells start, steer, extend or shorten the line, the look a
// chosen cell takes, and the touch loop's handling of lifts, cancels and second fingers.
#include <gtest/gtest.h>

#include <algorithm>

#include "open_board.h"

namespace {

// Cell index from the 1-based column and row.
constexpr int At(int column, int row) { return 9 * (row - 1) + (column - 1); }

struct RuleCase {
  const char* name;
  const char* touches;  // one finger, never lifted
  std::vector<int> selection;
  const char* dir;
  int clicks;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class SelectionRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SelectionRules, FingerPathGivesSelection) {
  const RuleCase& c = GetParam();
  Scenario s;
  StartOpen(s, 1);
  s.Do(c.touches);
  const Json d = s.Dump();
  EXPECT_EQ(SelectionOf(d), c.selection);
  EXPECT_EQ(d["dir"], c.dir);
  EXPECT_EQ(CountOf(SoundsOf(d), "click"), c.clicks);
}

const RuleCase kRuleCases[] = {
    {"tap", "down 5 5", {At(5, 5)}, "None", 1},
    {"row_right", "down 2 3\nmove 3 3\nmove 4 3\nmove 5 3", {At(2, 3), At(3, 3), At(4, 3), At(5, 3)}, "Right", 4},
    {"row_left", "down 7 5\nmove 6 5\nmove 5 5", {At(7, 5), At(6, 5), At(5, 5)}, "Left", 3},
    {"diagonal_up", "down 2 6\nmove 3 5\nmove 4 4", {At(2, 6), At(3, 5), At(4, 4)}, "TopR", 3},
    // The second cell names the direction, in each of the eight.
    {"second_left", "down 5 5\nmove 4 5", {At(5, 5), At(4, 5)}, "Left", 2},
    {"second_right", "down 5 5\nmove 6 5", {At(5, 5), At(6, 5)}, "Right", 2},
    {"second_top", "down 5 5\nmove 5 4", {At(5, 5), At(5, 4)}, "Top", 2},
    {"second_topl", "down 5 5\nmove 4 4", {At(5, 5), At(4, 4)}, "TopL", 2},
    {"second_topr", "down 5 5\nmove 6 4", {At(5, 5), At(6, 4)}, "TopR", 2},
    {"second_bottom", "down 5 5\nmove 5 6", {At(5, 5), At(5, 6)}, "Bottom", 2},
    {"second_bottoml", "down 5 5\nmove 4 6", {At(5, 5), At(4, 6)}, "BottomL", 2},
    {"second_bottomr", "down 5 5\nmove 6 6", {At(5, 5), At(6, 6)}, "BottomR", 2},
    // A second cell that is no neighbour of the first leaves the first alone.
    // A swipe is followed along its path: the cells it crossed join in order.
    {"swipe_from_one_cell", "down 5 5\nmove 7 5", {At(5, 5), At(6, 5), At(7, 5)}, "Right", 3},
    // (5, 6) joins, then (6, 6) swaps in for it; (6, 7) is off that line.
    {"swipe_knight_move", "down 5 5\nmove 6 7", {At(5, 5), At(6, 6)}, "BottomR", 3},
    // With two cells the direction is still open: another neighbour of the first swaps in.
    {"swap_second", "down 5 5\nmove 6 5\nmove 6 6", {At(5, 5), At(6, 6)}, "BottomR", 3},
    {"swap_then_extend", "down 5 5\nmove 6 5\nmove 6 6\nmove 7 7", {At(5, 5), At(6, 6), At(7, 7)}, "BottomR", 4},
    {"no_swap_two_from_first", "down 5 5\nmove 6 5\nmove 7 6", {At(5, 5), At(6, 5)}, "Right", 2},
    {"back_onto_first", "down 5 5\nmove 6 5\nmove 5 5", {At(5, 5)}, "Right", 2},
    {"off_board_and_back", "down 5 5\nmove 6 5\nmove 12 12\nmove 6 5", {At(5, 5), At(6, 5)}, "Right", 2},
    {"off_board_then_next", "down 5 5\nmove 6 5\nmove 12 12\nmove 7 5", {At(5, 5), At(6, 5), At(7, 5)}, "Right", 3},
    // Three or more cells: only the cell next to the tip on the line extends it.
    {"off_line", "down 2 3\nmove 3 3\nmove 4 3\nmove 4 4", {At(2, 3), At(3, 3), At(4, 3)}, "Right", 3},
    {"off_line_then_resume", "down 2 3\nmove 3 3\nmove 4 3\nmove 4 4\nmove 5 3",
     {At(2, 3), At(3, 3), At(4, 3), At(5, 3)}, "Right", 4},
    {"swipe_past_the_tip", "down 2 3\nmove 3 3\nmove 4 3\nmove 6 3", {At(2, 3), At(3, 3), At(4, 3), At(5, 3), At(6, 3)},
     "Right", 5},
    {"swipe_then_back", "down 2 3\nmove 3 3\nmove 4 3\nmove 6 3\nmove 5 3",
     {At(2, 3), At(3, 3), At(4, 3), At(5, 3)}, "Right", 5},
    {"swipe_with_two_cells", "down 2 3\nmove 3 3\nmove 5 3", {At(2, 3), At(3, 3), At(4, 3), At(5, 3)}, "Right", 4},
    // The next cell by index is the first of the next row: not on a line running right.
    {"no_wrap_at_row_end", "down 7 2\nmove 8 2\nmove 9 2\nmove 12 2\nmove 12 3\nmove 1 3", {At(7, 2), At(8, 2), At(9, 2)},
     "Right", 3},
    {"slide_back_to_second", "down 1 5\nmove 2 5\nmove 3 5\nmove 4 5\nmove 5 5\nmove 6 5\nmove 2 5",
     {At(1, 5), At(2, 5)}, "Right", 6},
    {"slide_back_then_extend", "down 1 5\nmove 2 5\nmove 3 5\nmove 4 5\nmove 2 5\nmove 3 5",
     {At(1, 5), At(2, 5), At(3, 5)}, "Right", 5},
};

INSTANTIATE_TEST_SUITE_P(Paths, SelectionRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChosenLook, TapGrowsWithOvershootAndLiftShrinksBack) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("down 5 5");
  const ItemScr& cell = *s.game().cells()[At(5, 5)];
  const Color chosen = s.game().GetColor();
  const std::vector<Color> palette = s.game().colors;
  EXPECT_TRUE(std::any_of(palette.begin(), palette.end(), [&](Color p) { return ColorEquals(p, chosen); }));
  EXPECT_TRUE(ColorEquals(cell.GetTxtColor(), chosen));
  EXPECT_FLOAT_EQ(cell.t->scale().x, 1.0f);

  // 0.35 s at 120 frames a second.
  float peak = 0;
  for (int f = 0; f < 42; ++f) {
    s.host().Frame();
    peak = std::max(peak, cell.t->scale().x);
  }
  EXPECT_GT(peak, 1.16f);
  EXPECT_FLOAT_EQ(cell.t->scale().x, kChosenScale);

  s.Do("up");
  EXPECT_TRUE(s.game().selection().empty());
  EXPECT_TRUE(ColorEquals(cell.GetTxtColor(), kOpaqueWhite));
  float low = 2;
  for (int f = 0; f < 42; ++f) {
    s.host().Frame();
    low = std::min(low, cell.t->scale().x);
  }
  EXPECT_LT(low, 0.99f);
  EXPECT_FLOAT_EQ(cell.t->scale().x, 1.0f);
  const Json d = s.Dump();
  EXPECT_EQ(SoundsOf(d), std::vector<std::string>{"click"});
  EXPECT_EQ(d["found"], 0);
}

TEST(ChosenLook, EveryJoinGrowsFromUnitScale) {
  Scenario s;
  StartOpen(s, 1);
  // (3, 5) is dropped by sliding back while at the chosen scale, then joins again at once.
  s.Do("down 1 5\nmove 2 5\nmove 3 5\nwait 0.5\nmove 2 5");
  ASSERT_GT(s.game().cells()[At(3, 5)]->t->scale().x, 1.05f);
  s.Do("move 3 5");
  EXPECT_FLOAT_EQ(s.game().cells()[At(3, 5)]->t->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(s.game().cells()[At(2, 5)]->t->scale().x, kChosenScale);
  EXPECT_TRUE(ColorEquals(s.game().cells()[At(3, 5)]->GetTxtColor(), s.game().GetColor()));
}

TEST(ChosenLook, DroppedCellsTakeBackTheirStoredLook) {
  // Sliding back from the sixth cell onto the second: the dropped cells turn white and shrink
  // back to their stored scale, as a cancelled selection does; none stays enlarged in white.
  Scenario s;
  StartOpen(s, 1);
  s.Do("down 1 5\nmove 2 5\nmove 3 5\nmove 4 5\nmove 5 5\nmove 6 5\nwait 0.5\nmove 2 5");
  Json d = s.Dump();
  for (int column = 3; column <= 6; ++column) EXPECT_EQ(CellColor(d, At(column, 5)), kWhite) << column;
  EXPECT_EQ(CellColor(d, At(2, 5)), ColorText(s.game().GetColor()));
  s.Do("wait 0.4");
  d = s.Dump();
  for (int column = 3; column <= 6; ++column) EXPECT_DOUBLE_EQ(CellScale(d, At(column, 5)), 1.0) << column;
  EXPECT_DOUBLE_EQ(CellScale(d, At(2, 5)), 1.15);

  // The second cell swapped for another neighbour of the first does the same.
  Scenario swap;
  StartOpen(swap, 1);
  swap.Do("down 5 5\nmove 6 5\nwait 0.5\nmove 6 6\nwait 0.4");
  d = swap.Dump();
  EXPECT_EQ(CellColor(d, At(6, 5)), kWhite);
  EXPECT_DOUBLE_EQ(CellScale(d, At(6, 5)), 1.0);

  // A letter of a found word dropped from a later selection goes back to the found size.
  Scenario found;
  StartOpen(found, 1);
  found.Do("drag 5 5 7 5\ndown 5 4\nmove 5 5\nmove 5 6\nwait 0.5\nmove 5 4\nwait 0.4");
  d = found.Dump();
  ASSERT_EQ(d["found"], 1);
  EXPECT_EQ(CellColor(d, At(5, 5)), StoredColor(d, At(5, 5)));
  EXPECT_DOUBLE_EQ(CellScale(d, At(5, 5)), 1.15);
  EXPECT_DOUBLE_EQ(CellScale(d, At(5, 6)), 1.0);
}

TEST(TouchLoop, CancelledTouchCancelsTheSelection) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("down 5 5\nmove 6 5\nwait 0.5\ncancel\nwait 0.4");
  Json d = s.Dump();
  EXPECT_TRUE(SelectionOf(d).empty());
  EXPECT_EQ(d["found"], 0);
  for (int column : {5, 6}) {
    EXPECT_EQ(CellColor(d, At(column, 5)), kWhite) << column;
    EXPECT_DOUBLE_EQ(CellScale(d, At(column, 5)), 1.0) << column;
  }

  // The next drag starts afresh, and the word it spells is found the first time: CAT.
  s.Do("drag 5 5 7 5");
  d = s.Dump();
  EXPECT_TRUE(SelectionOf(d).empty());
  EXPECT_EQ(d["found"], 1);
  EXPECT_EQ(d["words"][1]["color"], kBlack);
}

TEST(TouchLoop, FastSwipesFindTheirWords) {
  // Level 1: DUCK runs down from (5, 3), FOX down to the right from (3, 8), CHICKEN up from
  // (9, 8). Each swipe lands, moves once or twice with cells skipped between frames, and lifts.
  const struct {
    const char* name;
    const char* touches;
    int word;
  } cases[] = {
      {"duck_in_one_move", "down 5 3\nmove 5 6\nup", 5},
      {"duck_backwards", "down 5 6\nmove 5 3\nup", 5},
      {"fox_diagonal", "down 3 8\nmove 5 10\nup", 4},
      {"chicken_in_two_moves", "down 9 8\nmove 9 5\nmove 9 2\nup", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    StartOpen(s, 1);
    s.Do(c.touches);
    const Json d = s.Dump();
    EXPECT_EQ(d["found"], 1);
    EXPECT_EQ(d["words"][c.word]["color"], kBlack);
  }
}

TEST(TouchLoop, AFlickThatLiftsOnItsLastCellFindsItsWord) {
  // The finger reaches the word's last cell and lifts before the next frame: the stretch since
  // the last frame still counts. Level 1: CAT runs right from (5, 5), DOG down from (1, 2).
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> path;  // down at the first, one frame per later point
    std::pair<int, int> liftAt;             // reached and lifted within one frame
    int word;
  } cases[] = {
      {"cat_from_its_first_cell", {{5, 5}}, {7, 5}, 1},
      {"cat_from_its_second_cell", {{5, 5}, {6, 5}}, {7, 5}, 1},
      {"dog_backwards", {{1, 4}}, {1, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    StartOpen(s, 1);
    HeadlessHost& host = s.host();
    host.FingerDown(0, HeadlessHost::CellCentre(c.path[0].first, c.path[0].second));
    host.Frame();
    for (std::size_t k = 1; k < c.path.size(); ++k) {
      host.FingerMove(0, HeadlessHost::CellCentre(c.path[k].first, c.path[k].second));
      host.Frame();
    }
    host.FingerMove(0, HeadlessHost::CellCentre(c.liftAt.first, c.liftAt.second));
    host.FingerUp(0);
    host.Frame();
    const Json d = s.Dump();
    EXPECT_EQ(d["found"], 1);
    EXPECT_EQ(d["words"][c.word]["color"], kBlack);
    EXPECT_TRUE(SelectionOf(d).empty());
  }
}

TEST(TouchLoop, SecondFingerTestsOnlyThePointerPosition) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("down 5 5\ndown2 1 1\nmove2 2 2");
  Json d = s.Dump();
  EXPECT_EQ(SelectionOf(d), std::vector<int>{At(5, 5)});
  EXPECT_EQ(CellColor(d, At(1, 1)), kWhite);
  EXPECT_EQ(CellColor(d, At(2, 2)), kWhite);
  EXPECT_EQ(CountOf(SoundsOf(d), "click"), 1);

  s.Do("move 6 5");
  EXPECT_EQ(SelectionOf(s.Dump()), (std::vector<int>{At(5, 5), At(6, 5)}));

  // Any lifted finger ends the selection, the second one included.
  s.Do("up2");
  d = s.Dump();
  EXPECT_TRUE(SelectionOf(d).empty());
  EXPECT_EQ(CellColor(d, At(5, 5)), kWhite);
}

TEST(TouchLoop, BlockerKeepsTouchesFromTheCells) {
  Scenario s;
  StartOpen(s, 1);
  s.game().block->Show();
  s.Do("down 5 5\nmove 6 5");
  const Json d = s.Dump();
  EXPECT_TRUE(SelectionOf(d).empty());
  EXPECT_TRUE(SoundsOf(d).empty());
}

TEST(LayoutEntryPoints, FingerDownHitsTouchZeroAndFingerUpChecks) {
  Scenario s;
  StartOpen(s, 1);
  s.game().OnFingerDown();  // no touch at all: nothing to hit
  EXPECT_TRUE(s.game().selection().empty());

  s.Do("down 5 5");
  s.game().ResetCItems();
  ASSERT_TRUE(s.game().selection().empty());
  s.game().OnFingerDown();
  EXPECT_EQ(SelectionOf(s.Dump()), std::vector<int>{At(5, 5)});

  s.Do("move 6 5\nmove 7 5");
  s.game().OnFingerUp();
  const Json d = s.Dump();
  EXPECT_EQ(d["found"], 1);
  EXPECT_TRUE(SelectionOf(d).empty());
}

}  // namespace
