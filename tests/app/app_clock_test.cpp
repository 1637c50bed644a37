// The game's own clock after an idle page: whatever the page sends (a mirror activation, a
// key), the game code it sets off runs at the start of the next frame, so every delay it
// starts (the win pause, the intro's blocker, the hint's notice) lasts its own time from
// then, however long the page slept before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/screen_mirror.h"
#include "null_front_end.h"

namespace {

using null_front_end::NullFrontEnd;

constexpr double kStep = 1.0 / 120;

struct Clocked : NullFrontEnd {
  using NullFrontEnd::NullFrontEnd;
  app::ScreenMirror mirror{app};

  void Turn(double seconds) {
    Run(seconds);
    mirror.Update();
  }
  // Seconds from now until `seen` holds, looking after every short turn; -1 when it never did.
  double Until(const std::function<bool()>& seen, double limit = 8) {
    const double from = now;
    for (double t = 0; t < limit; t += kStep) {
      Turn(kStep);
      if (seen()) return now - from;
    }
    return -1;
  }
  // Presses Tab until the focus rests on `control`.
  void FocusOn(const char* control) {
    for (int k = 0; k < 20 && app.view().focus().control != app.screen().control(control); ++k) app.KeyDown(app::Key::Next);
    ASSERT_EQ(app.view().focus().control, app.screen().control(control)) << control;
  }
  void PressKey(app::Key key) {
    app.KeyDown(key);
    app.KeyUp(key);
  }
  // Drags word k's line with the arrows and a held Space, stopping with Space still down.
  void KeyDragHeld(int k) {
    for (int n = 0; n < 20 && !app.view().focus().grid; ++n) app.KeyDown(app::Key::Next);
    const CellList& cells = *app.screen().gamePlay().wordCells()[std::size_t(k)];
    auto moveTo = [&](const ItemScr* cell) {
      const int column = int(cell->GetPos().x), row = int(cell->GetPos().y);
      while (app.view().cursor().column() < column) app.KeyDown(app::Key::Right);
      while (app.view().cursor().column() > column) app.KeyDown(app::Key::Left);
      while (app.view().cursor().row() < row) app.KeyDown(app::Key::Down);
      while (app.view().cursor().row() > row) app.KeyDown(app::Key::Up);
      Turn(0.05);
    };
    moveTo(cells.front());
    app.KeyDown(app::Key::Press);
    Turn(0.05);
    for (const ItemScr* c : cells) moveTo(c);
  }
  bool Shown(const Element* e) const { return e->IsShown(); }
  // Finds the level's first `count` words through the mirror: the first letter, then the last.
  void FindByMirror(int count) {
    const GamePlay& g = app.screen().gamePlay();
    for (int k = 0; k < count; ++k) {
      const CellList& cells = *g.wordCells()[std::size_t(k)];
      ASSERT_TRUE(mirror.Activate("cell-" + std::to_string(cells.front()->index())));
      Turn(0.1);
      ASSERT_TRUE(mirror.Activate("cell-" + std::to_string(cells.back()->index())));
      Turn(0.1);
    }
  }
};

enum class Path { Mirror, Keys };
const char* Name(Path p) { return p == Path::Mirror ? "the mirror" : "keys"; }

struct Idle {
  double seconds;
  Path path;
};
const Idle kIdles[] = {{0, Path::Mirror}, {5, Path::Mirror}, {30, Path::Mirror},
                       {0, Path::Keys},   {5, Path::Keys},   {30, Path::Keys}};

// Half a frame's lateness either way is the loop's own granularity, plus a frame for the
// action to be taken up.
constexpr double kSlack = 2 * kStep + 1.0 / 60;

TEST(AppClock, TheWinPauseRunsFromTheSixthWord) {
  for (const Idle& idle : kIdles) {
    SCOPED_TRACE(std::string(Name(idle.path)) + ", idle " + std::to_string(idle.seconds));
    Clocked f;
    f.AcceptAndOpenLevelOne();
    GamePlay& g = f.app.screen().gamePlay();
    ASSERT_NO_FATAL_FAILURE(f.FindByMirror(5));
    f.Turn(3);  // the interstitial is loaded by now
    const CellList& last = *g.wordCells()[5];
    if (idle.path == Path::Mirror) {
      ASSERT_TRUE(f.mirror.Activate("cell-" + std::to_string(last.front()->index())));
      f.Turn(idle.seconds);
      ASSERT_TRUE(f.mirror.Activate("cell-" + std::to_string(last.back()->index())));
    } else {
      f.KeyDragHeld(5);
      f.Turn(idle.seconds);
      f.app.KeyUp(app::Key::Press);
    }
    const double opened = f.Until([&] { return f.advertOpen(); });
    EXPECT_NEAR(opened, 2.0, kSlack);
  }
}

TEST(AppClock, TheIntrosBlockerLiftsASecondAfterNext) {
  for (const Idle& idle : kIdles) {
    SCOPED_TRACE(std::string(Name(idle.path)) + ", idle " + std::to_string(idle.seconds));
    Clocked f;
    f.AcceptAndOpenLevelOne();
    GamePlay& g = f.app.screen().gamePlay();
    g.ForceIntroStyle(1);  // the style whose blocker lifts on its own second
    ASSERT_NO_FATAL_FAILURE(f.FindByMirror(6));
    ASSERT_GT(f.Until([&] { return f.advertOpen(); }), 0);
    f.Turn(1.2);
    ASSERT_TRUE(f.mirror.Activate("advert-close"));
    ASSERT_GT(f.Until([&] { return f.mirror.modal() == "winPanel"; }), 0);
    f.Turn(3);  // the typed text is out
    if (idle.path == Path::Keys) f.FocusOn("next");
    f.Turn(idle.seconds);
    if (idle.path == Path::Mirror)
      ASSERT_TRUE(f.mirror.Activate("next"));
    else
      f.PressKey(app::Key::Activate);
    ASSERT_GT(f.Until([&] { return f.Shown(g.block); }, 1), 0) << "the next board comes up blocked";
    const double lifted = f.Until([&] { return !f.Shown(g.block); });
    // Measured from the frame that showed the blocker, which is the frame Next ran in.
    EXPECT_NEAR(lifted, 1.0, kSlack);
  }
}

TEST(AppClock, TheNoVideoNoticeHoldsItsTimeWhateverTheBoardWaited) {
  for (const Idle& idle : kIdles) {
    SCOPED_TRACE(std::string(Name(idle.path)) + ", idle " + std::to_string(idle.seconds));
    Clocked f(false, services::AdsMode::FailAll);
    f.AcceptAndOpenLevelOne();
    GamePlay& g = f.app.screen().gamePlay();
    f.mirror.TakeAnnouncements();
    if (idle.path == Path::Mirror) {
      ASSERT_TRUE(f.mirror.Activate("hint"));
    } else {
      f.FocusOn("hint");
      f.PressKey(app::Key::Activate);
    }
    ASSERT_GT(f.Until([&] { return f.Shown(g.hintBoard); }, 1), 0);
    if (idle.path == Path::Keys) f.FocusOn("hint-yes");
    f.Turn(idle.seconds);
    if (idle.path == Path::Mirror)
      ASSERT_TRUE(f.mirror.Activate("hint-yes"));
    else
      f.PressKey(app::Key::Activate);
    ASSERT_GE(f.Until([&] { return f.Shown(g.noadsnow); }, 1), 0) << "the notice is shown";
    EXPECT_FALSE(f.Shown(g.hintBoard));
    const double held = f.Until([&] { return !f.Shown(g.noadsnow); });
    EXPECT_NEAR(held, 1.5, kSlack);
    int said = 0;
    for (const auto& a : f.mirror.TakeAnnouncements()) said += a.text == "No video available right now";
    EXPECT_EQ(said, 1);
  }
}

// Two activations sent between the same two frames run in that frame, one after the other,
// each only where a tap would still reach it: the second press of Close finds the board
// closed and does nothing (no second click).
TEST(AppClock, ActivationsQueuedTogetherEachLookAgain) {
  Clocked f;
  f.AcceptAndOpenLevelOne();
  ASSERT_TRUE(f.mirror.Activate("settings"));
  f.Turn(0.2);
  ASSERT_TRUE(f.app.screen().gamePlay().settingBoard->IsShown());
  const std::size_t clicks = f.sound.played.size();
  ASSERT_TRUE(f.mirror.Activate("close-settings"));
  EXPECT_TRUE(f.mirror.Activate("close-settings")) << "still there until the frame";
  f.Turn(0.2);
  EXPECT_FALSE(f.app.screen().gamePlay().settingBoard->IsShown());
  EXPECT_EQ(f.sound.played.size(), clicks + 1);
}

}  // namespace
