// A steady frame of the game allocates nothing: the touch loop during a drag, the word check
// of a selection that spells nothing, and an idle frame, once their lists have grown.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "scenario.h"

namespace {
// Allocations made by `frames` runs of `step`, after `warmUp` runs that let lists grow.
template <class F>
long AllocationsOver(int warmUp, int frames, F step) {
  for (int i = 0; i < warmUp; ++i) step(i);
  return allocation_counter::AllocationsIn([&] {
    for (int i = warmUp; i < warmUp + frames; ++i) step(i);
  });
}
}  // namespace

TEST(SteadyFrames, AllocateNothing) {
  Scenario s;
  s.Do("style 3\nstart\nwait 2\ndump\n");
  HeadlessHost& host = s.host();
  host.audio().ReserveForFrames(100000);

  // A drag that runs along a row and back, extending and sliding back, with a click per
  // joining cell and a tween per letter.
  host.FingerDown(0, HeadlessHost::CellCentre(1, 3));
  host.Frame();
  const auto drag = [&](int i) {
    const int column = 1 + (i % 16 < 8 ? i % 8 : 8 - i % 8);
    host.FingerMove(0, HeadlessHost::CellCentre(column, 3));
    host.Frame();
  };
  EXPECT_EQ(AllocationsOver(64, 1200, drag), 0);

  // Lifting the finger: a selection that spells nothing is checked and cancelled, then the
  // next drag starts.
  const auto liftAndPress = [&](int i) {
    if (i % 2 == 0) {
      host.FingerUp(0);
    } else {
      host.FingerDown(0, HeadlessHost::CellCentre(1 + i % 9, 7));
    }
    host.Frame();
  };
  EXPECT_EQ(AllocationsOver(200, 600, liftAndPress), 0);

  // Nothing moving at all.
  host.FingerUp(0);
  EXPECT_EQ(AllocationsOver(120, 240, [&](int) { host.Frame(); }), 0);
}
