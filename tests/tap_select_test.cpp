// Selecting a word by its first and last letter: the same result as a drag, the cancel and
// the restart of a start, the canvas taps behind the settings switch, and where the switch
// is kept.
#include <gtest/gtest.h>

#include "open_board.h"

namespace {

// Level 1, "Animal": each word's first and last cell, as the catalogue places them.
struct Ends {
  int word, first, last;
};
constexpr Ends kLevel1[] = {{0, 9, 27}, {1, 40, 42}, {2, 71, 17}, {3, 42, 78}, {4, 65, 85}, {5, 22, 49}};

std::string Drag(int first, int last) {
  auto at = [](int i) { return std::to_string(i % 9 + 1) + " " + std::to_string(i / 9 + 1); };
  return "drag " + at(first) + " " + at(last) + "\n";
}

// What a player sees and what a restart keeps after a selection.
Json Outcome(Scenario& s) {
  Json d = s.Dump();
  return Json{{"cells", d["cells"]}, {"words", d["words"]}, {"bands", d["bands"]}, {"store", d["store"]},
              {"found", d["found"]}, {"sounds", d["sounds"]}, {"selection", d["selection"]}};
}

TEST(TapSelect, FirstAndLastLetterDoWhatADragDoes) {
  for (const Ends& w : kLevel1) {
    for (bool reversed : {false, true}) {
      const int from = reversed ? w.last : w.first, to = reversed ? w.first : w.last;
      Scenario dragged, tapped;
      StartOpen(dragged, 1);
      StartOpen(tapped, 1);
      dragged.Do(Drag(from, to) + "wait 1");
      EXPECT_EQ(tapped.game().ActivateCell(from), GamePlay::TapOutcome::Started);
      EXPECT_EQ(tapped.game().lineStart(), from);
      EXPECT_EQ(tapped.game().ActivateCell(to), GamePlay::TapOutcome::Checked);
      tapped.Do("wait 1");
      const Json a = Outcome(dragged), b = Outcome(tapped);
      EXPECT_EQ(a, b) << "word " << w.word << (reversed ? " reversed" : "");
      EXPECT_EQ(b["found"], 1);
      EXPECT_EQ(b["store"]["number"], std::to_string(w.word));
    }
  }
}

TEST(TapSelect, StartsCancelsAndStartsAfresh) {
  struct Case {
    const char* what;
    std::vector<int> taps;
    std::vector<GamePlay::TapOutcome> outcomes;
    std::vector<int> selection;  // after the taps
    int missed;
  };
  using O = GamePlay::TapOutcome;
  const Case cases[] = {
      {"the start again cancels", {40, 40}, {O::Started, O::Cancelled}, {}, 0},
      {"a letter off every line restarts", {40, 51}, {O::Started, O::Started}, {51}, 0},
      {"a knight's move from the new start restarts again", {40, 51, 32}, {O::Started, O::Started, O::Started}, {32}, 0},
      {"a line that spells nothing is checked and dropped", {0, 2}, {O::Started, O::Checked}, {}, 1},
      {"a cell beyond the grid does nothing", {90}, {O::None}, {}, 0},
  };
  for (const Case& c : cases) {
    Scenario s;
    StartOpen(s, 1);
    for (std::size_t k = 0; k < c.taps.size(); ++k) EXPECT_EQ(s.game().ActivateCell(c.taps[k]), c.outcomes[k]) << c.what;
    s.Do("wait 1");
    const Json d = s.Dump();
    EXPECT_EQ(SelectionOf(d), c.selection) << c.what;
    EXPECT_EQ(s.game().missedChecks(), c.missed) << c.what;
    EXPECT_EQ(d["found"], 0) << c.what;
    EXPECT_EQ(d["store"]["number"], "") << c.what;
    // Nothing left enlarged but a waiting start.
    for (int i = 0; i < 90; ++i)
      if (std::find(c.selection.begin(), c.selection.end(), i) == c.selection.end())
        EXPECT_DOUBLE_EQ(CellScale(d, i), 1.0) << c.what << " cell " << i;
  }
}

TEST(TapSelect, AStartEndsWhenADragTakesTheSelection) {
  Scenario s;
  StartOpen(s, 1);
  s.game().ActivateCell(40);
  s.Do(Drag(9, 27) + "wait 1");
  EXPECT_EQ(s.game().lineStart(), -1);
  // The next activation starts afresh rather than ending a line from the old start.
  EXPECT_EQ(s.game().ActivateCell(42), GamePlay::TapOutcome::Started);
}

TEST(TapSelect, CanvasTapsSelectOnlyWithTheSwitchOn) {
  Scenario s;
  StartOpen(s, 1);
  // Off (the default): a tap on a letter is a one-letter drag, dropped on lifting.
  s.Do("down 5 5\nframes 2\nup\nframes 2\ndown 7 5\nframes 2\nup\nwait 1");
  EXPECT_EQ(s.Dump()["found"], 0);
  EXPECT_FALSE(s.game().tapFirstAndLast());

  s.Do("tap settings\nwait 0.5\ntap tap-select\nwait 0.5\ntap close\nwait 0.5");
  ASSERT_TRUE(s.game().tapFirstAndLast());
  s.Do("down 5 5\nframes 2\nup\nframes 2");
  EXPECT_EQ(SelectionOf(s.Dump()), std::vector<int>{40});
  s.Do("down 7 5\nframes 2\nup\nwait 1");
  Json d = s.Dump();
  EXPECT_EQ(d["found"], 1);
  EXPECT_EQ(d["words"][1]["color"], kBlack);
  EXPECT_TRUE(SelectionOf(d).empty());
  // The touch that ended the line ends with it: moving on after it selects nothing.
  s.Do("down 1 2\nframes 2\nup\nframes 2\ndown 1 4\nframes 1\nmove 3 4\nframes 1\nup\nwait 1");
  d = s.Dump();
  EXPECT_EQ(d["found"], 2) << "DOG by its ends";
  // Dragging still finds words with the switch on.
  s.Do(Drag(65, 85) + "wait 1");
  EXPECT_EQ(s.Dump()["found"], 3);
  EXPECT_EQ(s.Dump()["store"]["number"], "1,0,4");
  // A start tapped again is cancelled; a drag from a waiting start drags from it.
  s.Do("down 5 3\nframes 2\nup\nframes 2");
  EXPECT_EQ(s.game().lineStart(), 22);
  s.Do("down 5 3\nframes 2\nup\nwait 1");
  EXPECT_EQ(s.game().lineStart(), -1);
  EXPECT_TRUE(SelectionOf(s.Dump()).empty());
  EXPECT_DOUBLE_EQ(CellScale(s.Dump(), 22), 1.0);
  s.Do("down 5 3\nframes 2\nup\nframes 2\n" + Drag(22, 49) + "wait 1");
  EXPECT_EQ(s.Dump()["found"], 4) << "DUCK dragged from its waiting start";
}

TEST(TapSelect, TheSwitchIsKeptUnderItsOwnKey) {
  Scenario s;
  StartOpen(s, 1);
  s.Do("tap settings\nwait 0.5\ntap tap-select\nwait 0.5");
  const auto& stored = s.host().store.current();
  ASSERT_TRUE(stored.count(TapSelectSwitch::kKey));
  // The four settings are what they were.
  const Json d = s.Dump();
  EXPECT_EQ(d["store"]["level"], 1);
  EXPECT_EQ(d["store"]["soundState"], 0);
  EXPECT_EQ(s.host().game().control("tap-select")->text(), "Tap first and last letter: On");
  s.Do("crash\nwait 2.5");
  EXPECT_TRUE(s.game().tapFirstAndLast()) << "the switch was saved when it was tapped";
  s.Do("tap settings\nwait 0.5\ntap tap-select\nwait 0.5\nrestart\nwait 2.5");
  EXPECT_FALSE(s.game().tapFirstAndLast());
  EXPECT_EQ(s.host().game().control("tap-select")->text(), "Tap first and last letter: Off");
}

}  // namespace
