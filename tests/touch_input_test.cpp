// Touch phases when many finger events land between two frames: every press is reported once
// and ended once, so a button always fires on the first tap however events are batched.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/touch_input.h"
#include "open_board.h"

namespace {

// One frame's events, as words: "d0" finger 0 down, "u0" up, "c0" cancel, "C" cancel all.
// The frame's edges come back alike: "+0" began, "-0" ended, "x0" cancelled.
std::string RunFrame(TouchInput& in, const std::string& events) {
  std::istringstream words(events);
  for (std::string w; words >> w;) {
    const int id = w.size() > 1 ? std::stoi(w.substr(1)) : -1;
    if (w[0] == 'd') in.FingerDown(id, {float(10 * id), 5});
    if (w[0] == 'u') in.FingerUp(id);
    if (w[0] == 'c') in.FingerCancel(id);
    if (w[0] == 'C') in.CancelAll();
  }
  in.BeginFrame();
  std::string edges;
  for (const auto& e : in.edges()) {
    if (!edges.empty()) edges += ' ';
    edges += (e.began ? "+" : e.canceled ? "x" : "-") + std::to_string(e.fingerId);
  }
  return edges;
}

TEST(TouchInput, EveryPressIsReportedOnceAndEndedOnceHoweverEventsAreBatched) {
  const struct {
    const char* what;
    std::vector<std::string> frames;  // the events of each frame
    std::vector<std::string> edges;   // what each frame reports
  } cases[] = {
      {"a tap over two frames", {"d0", "u0"}, {"+0", "-0"}},
      {"a tap inside one frame", {"d0 u0", ""}, {"+0", "-0"}},
      {"a release and a new press of the same finger", {"d0", "u0 d0", "u0"}, {"+0", "-0 +0", "-0"}},
      {"two taps inside one frame", {"d0 u0 d0 u0", ""}, {"+0 +0", "-0 -0"}},
      {"a cancel and a new press", {"d0", "c0 d0", "u0"}, {"+0", "x0 +0", "-0"}},
      {"an id reused while another finger stays", {"d0 d1", "u0 d0", "u1 u0"}, {"+0 +1", "-0 +0", "-1 -0"}},
      {"focus lost with two fingers down", {"d0 d1", "C", "u0 u1"}, {"+0 +1", "x0 x1", ""}},
      {"focus lost, then a new press", {"d0", "C d0", "u0"}, {"+0", "x0 +0", "-0"}},
      {"focus lost after a lift", {"d0", "u0 C"}, {"+0", "-0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TouchInput in;
    std::vector<std::string> edges;
    for (const std::string& f : c.frames) edges.push_back(RunFrame(in, f));
    EXPECT_EQ(edges, c.edges);
    EXPECT_FALSE(in.anyFingerDown());
    EXPECT_FALSE(in.pendingEvents());
  }
}

// What a mouse does when its button is released and pressed again between two frames: the
// next tap on a button must still open what the button opens, the first time.
TEST(TouchInput, AReleaseAndAPressInOneFrameLeaveTheNextTapWorking) {
  Scenario s;
  StartOpen(s, 1);
  HeadlessHost& host = s.host();
  const Vec2 offBoard = HeadlessHost::CellCentre(0, 11);
  host.FingerDown(0, offBoard);
  host.Frame();
  host.FingerUp(0);
  host.FingerDown(0, offBoard);
  host.Frame();
  host.FingerUp(0);
  host.Frame();
  EXPECT_EQ(host.game().runtime().heldPresses(), 0);

  ASSERT_TRUE(host.Tap("settings"));
  EXPECT_TRUE(s.Dump()["shown"]["settingsBoard"]);
}

}  // namespace
