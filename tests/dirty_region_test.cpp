// The dirty region: whatever is added stays covered, within the fixed number of boxes, and
// the boxes never overlap (an overlapped pixel would be painted twice over its background).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "draw/scene_painter.h"

namespace {

bool Inside(Rect in, Rect out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

TEST(DirtyRegion, EveryAddedBoxStaysCoveredByOneBoxAndNoneOverlap) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(0, 700), size(1, 120);
  for (int round = 0; round < 200; ++round) {
    draw::DirtyRegion region;
    std::vector<Rect> added;
    const int n = 1 + round % 40;
    for (int i = 0; i < n; ++i) {
      const Rect r{pos(rng), pos(rng), size(rng), size(rng)};
      added.push_back(r);
      region.Add(r);
    }
    ASSERT_LE(region.size(), draw::DirtyRegion::kMaxRects);
    for (const Rect& r : added) {
      bool covered = false;
      for (const Rect& box : region) covered = covered || Inside(r, box);
      EXPECT_TRUE(covered) << "round " << round << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    for (const Rect* a = region.begin(); a != region.end(); ++a)
      for (const Rect* b = a + 1; b != region.end(); ++b) EXPECT_FALSE(draw::Overlaps(*a, *b)) << "round " << round;
  }
}

TEST(DirtyRegion, EmptyBoxesAddNothing) {
  draw::DirtyRegion region;
  region.Add({10, 10, 0, 5});
  region.Add({10, 10, 5, -1});
  EXPECT_EQ(region.size(), 0u);
}

TEST(DirtyRegion, ChangesNamesTheOldAndNewBoxesOfAMovedElementOnly) {
  Element a("a"), b("b");
  std::vector<draw::Footprint> before{{&a, {0, 0, 10, 10}, 1}, {&b, {100, 100, 10, 10}, 2}};
  std::vector<draw::Footprint> after = before;
  draw::DirtyRegion region;
  ASSERT_TRUE(draw::Changes(before, after, region));
  EXPECT_EQ(region.size(), 0u);
  after[1].bounds = {200, 100, 10, 10};
  ASSERT_TRUE(draw::Changes(before, after, region));
  ASSERT_EQ(region.size(), 2u);
  bool oldBox = false, newBox = false, first = false;
  for (const Rect& r : region) {
    oldBox = oldBox || Inside({100, 100, 10, 10}, r);
    newBox = newBox || Inside({200, 100, 10, 10}, r);
    first = first || draw::Overlaps(r, {0, 0, 10, 10});
  }
  EXPECT_TRUE(oldBox && newBox);
  EXPECT_FALSE(first);
  // Same box, other painting (a colour): the box is named.
  after = before;
  after[0].print = 7;
  ASSERT_TRUE(draw::Changes(before, after, region));
  EXPECT_EQ(region.size(), 1u);
  // Another tree shape: no answer but a whole repaint.
  after.pop_back();
  EXPECT_FALSE(draw::Changes(before, after, region));
}

}  // namespace
