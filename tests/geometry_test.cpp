// Grid geometry: index and position, placement walks, the direction a step names.
#include <gtest/gtest.h>

#include "board/dir.h"
#include "scenario.h"

// Indices run along a row before the next one starts, and positions count columns and rows from 1.
// Index 44 is 9 * 4 + 8, so it lies at column 9, row 5.
TEST(Geometry, IndexAndPositionRoundTrip) {
  struct Case {
    int index;
    float x, y;
  };
  for (const Case c : {Case{0, 1, 1}, Case{8, 9, 1}, Case{9, 1, 2}, Case{44, 9, 5}, Case{89, 9, 10}}) {
    const Vec2 p = IndexToPos(c.index);
    EXPECT_EQ(p.x, c.x) << c.index;
    EXPECT_EQ(p.y, c.y) << c.index;
    EXPECT_EQ(PosToIndex(p), c.index);
  }
  // The sweep proves that the two conversions undo each other; the table above pins the actual
  // numbers, which a matching pair of mistakes would pass.
  for (int i = 0; i < kCells; ++i) EXPECT_EQ(PosToIndex(IndexToPos(i)), i);
}

TEST(Geometry, IndexStepIsColumnPlusNineRows) {
  for (int d = 0; d < 8; ++d) {
    const auto step = StepOf(Dir(d));
    // The assertion must stop the test here, since the next lines dereference the optional step.
    ASSERT_TRUE(step);
    EXPECT_EQ(step->index(), step->dx + 9 * step->dy);
    // Every direction is named back by its own step.
    EXPECT_EQ(DirectionOfStep(step->dx, step->dy), Dir(d));
  }
  EXPECT_FALSE(StepOf(Dir::None));
}

TEST(Geometry, PlacementWalks) {
  EXPECT_EQ(PlacementWalk(9, Dir::Bottom, 3), (std::vector<int>{9, 18, 27}));
  // A walk includes its start cell, so seven letters make six steps: 71 - 6 * 9 = 17.
  EXPECT_EQ(PlacementWalk(71, Dir::Top, 7), (std::vector<int>{71, 62, 53, 44, 35, 26, 17}));
  EXPECT_EQ(PlacementWalk(65, Dir::BottomR, 3), (std::vector<int>{65, 75, 85}));
  // Up and to the right is +1 column and -1 row, an index step of 1 - 9 = -8, hence 46, 38, 30.
  EXPECT_EQ(PlacementWalk(46, Dir::TopR, 6), (std::vector<int>{46, 38, 30, 22, 14, 6}));
  EXPECT_TRUE(PlacementWalk(40, Dir::None, 5).empty());
}

TEST(Geometry, StepsThatNameNoDirection) {
  struct Case {
    int dx, dy;
    Dir want;
  };
  // A step names a direction when neither part exceeds one cell; (2, 0) is straight but too long,
  // so it gives None.
  for (const Case c : {Case{0, 0, Dir::None}, Case{2, 0, Dir::None}, Case{-2, 0, Dir::None}, Case{0, 2, Dir::None},
                       Case{1, 2, Dir::None}, Case{2, 1, Dir::None}, Case{-1, 1, Dir::BottomL},
                       Case{1, -1, Dir::TopR}, Case{-1, -1, Dir::TopL}, Case{0, -1, Dir::Top}})
    EXPECT_EQ(DirectionOfStep(c.dx, c.dy), c.want) << c.dx << "," << c.dy;
}

TEST(Geometry, DirectionNamesRoundTrip) {
  for (int d = 0; d <= 8; ++d) EXPECT_EQ(DirFromName(DirName(Dir(d))), Dir(d));
  EXPECT_FALSE(DirFromName("Up"));
}

TEST(ScreenLayout, TheTitleIsCentredOverTheBoard) {
  Scenario s;
  s.Do("start");
  const Element& root = s.host().game().root();
  const Rect title = root.Child("title")->CanvasRect();
  const Rect board = root.Child("board")->CanvasRect();
  EXPECT_FLOAT_EQ(title.Center().x, board.Center().x);
  // Clear of the gear on the left and the level counter on the right.
  EXPECT_GE(title.x, root.Child("settings")->CanvasRect().x + root.Child("settings")->CanvasRect().w);
  EXPECT_LE(title.x + title.w, root.Child("counter")->CanvasRect().x);
}

