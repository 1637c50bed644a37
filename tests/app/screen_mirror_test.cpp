// The accessible tree of the screen, on a front end of nothing: its nodes, names, states and
// places, the dialog that is modal, activation as a tap, each announcement said once, and
// reduced motion with the flow's timings kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/screen_mirror.h"
#include "null_front_end.h"

namespace {

using null_front_end::NullFrontEnd;

const app::MirrorNode* Find(const app::ScreenMirror& m, const std::string& id) {
  const auto& nodes = m.nodes();
  const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const app::MirrorNode& n) { return n.id == id; });
  return it == nodes.end() ? nullptr : &*it;
}

std::vector<std::string> Texts(const std::vector<app::Announcement>& said) {
  std::vector<std::string> out;
  for (const auto& a : said) out.push_back(a.text);
  return out;
}

// The first and last cell of word k of the board, from the catalogue's own placement.
std::pair<int, int> Ends(GamePlay& g, int k) {
  const CellList& cells = *g.wordCells()[std::size_t(k)];
  return {cells.front()->index(), cells.back()->index()};
}

struct Mirrored : NullFrontEnd {
  using NullFrontEnd::NullFrontEnd;
  app::ScreenMirror mirror{app};
  // The front end's turn, with the mirror looked at after each, as the web page does.
  void Turn(double seconds) {
    Run(seconds);
    mirror.Update();
  }
  bool Activate(const std::string& id) {
    const bool done = mirror.Activate(id);
    Turn(0.1);
    return done;
  }
};

TEST(ScreenMirror, TheGridTheWordsAndTheControlsWhereTheCanvasDrawsThem) {
  Mirrored f;
  f.app.SetSurface(1080, 2400, 2.625f, {0, 110, 0, 60});  // a 9:20 phone with a notch and a home bar
  f.Turn(1);
  ASSERT_TRUE(f.Activate("consent-accept"));
  f.Turn(3);
  const app::ScreenMirror& m = f.mirror;
  EXPECT_EQ(m.modal(), "");
  EXPECT_FALSE(m.screenInert());

  int rows = 0, cells = 0;
  for (const auto& n : m.nodes()) {
    rows += n.role == "row";
    cells += n.role == "gridcell";
  }
  EXPECT_EQ(rows, 10);
  EXPECT_EQ(cells, 90);
  // Reading order, each cell named by letter and place, within its row.
  GamePlay& g = f.app.screen().gamePlay();
  for (int i : {0, 8, 40, 89}) {
    const app::MirrorNode* cell = Find(m, "cell-" + std::to_string(i));
    ASSERT_NE(cell, nullptr);
    const std::string place = ", row " + std::to_string(i / 9 + 1) + ", column " + std::to_string(i % 9 + 1);
    EXPECT_EQ(cell->name, g.cells()[std::size_t(i)]->t->text() + place);
    EXPECT_EQ(cell->parent, "row-" + std::to_string(i / 9 + 1));
    // Its box, in page points, is the one the canvas draws the cell in.
    const Vec2 design = CellCentreOnCanvas(i % 9 + 1, i / 9 + 1), play = f.app.screen().fit().play;
    const Vec2 centre = f.app.screen().runtime().scene().WorldToScreen({design.x + play.x, design.y + play.y});
    EXPECT_NEAR(cell->box.x + cell->box.w / 2, centre.x / 2.625f, 0.01f);
    EXPECT_NEAR(cell->box.y + cell->box.h / 2, centre.y / 2.625f, 0.01f);
  }
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Find(m, "word-" + std::to_string(k))->name, g.res[std::size_t(k)]->text() + ", not found");
  EXPECT_EQ(Find(m, "title")->name, "Animal");
  EXPECT_EQ(Find(m, "counter")->name, "Level 1 of 100");
  EXPECT_EQ(Find(m, "settings")->role, "button");
  EXPECT_EQ(Find(m, "hint")->name, "Hint");

  // The settings board is modal; its switches carry their state.
  ASSERT_TRUE(f.Activate("settings"));
  EXPECT_EQ(m.modal(), "settingsBoard");
  EXPECT_TRUE(m.screenInert());
  EXPECT_EQ(Find(m, "sound")->checked, 1);
  EXPECT_EQ(Find(m, "tap-select")->name, "Tap first and last letter");
  EXPECT_EQ(Find(m, "tap-select")->checked, 0);
  EXPECT_FALSE(f.Activate("cell-40")) << "the board is under the board's panel";
  EXPECT_FALSE(f.Activate("hint"));
  ASSERT_TRUE(f.Activate("sound"));
  EXPECT_EQ(Find(m, "sound")->checked, 0);
  ASSERT_TRUE(f.Activate("close-settings"));
  EXPECT_EQ(m.modal(), "");
}

TEST(ScreenMirror, LevelOneByTheMirrorAloneSaysEachThingOnce) {
  Mirrored f;
  f.Turn(1);
  // The consent dialog is the one layer that takes anything.
  EXPECT_EQ(f.mirror.modal(), "consent");
  EXPECT_FALSE(f.Activate("settings"));
  ASSERT_TRUE(f.Activate("consent-accept"));
  f.Turn(3);
  std::vector<app::Announcement> said = f.mirror.TakeAnnouncements();
  EXPECT_EQ(Texts(said), std::vector<std::string>{"Animal, level 1 of 100, 6 words"});

  GamePlay& g = f.app.screen().gamePlay();
  ASSERT_TRUE(f.Activate("cell-0"));
  EXPECT_TRUE(Find(f.mirror, "cell-0")->selected) << "the waiting start reads selected";
  ASSERT_TRUE(f.Activate("cell-2"));
  for (int k = 0; k < 6; ++k) {
    const auto [first, last] = Ends(g, k);
    ASSERT_TRUE(f.Activate("cell-" + std::to_string(first)));
    ASSERT_TRUE(f.Activate("cell-" + std::to_string(last)));
    // Looking again, with nothing new, says nothing again.
    f.Turn(0.2);
  }
  said = f.mirror.TakeAnnouncements();
  // Each start taken is said with its letter, then what the line found.
  EXPECT_EQ(Texts(said), (std::vector<std::string>{"A, start", "Not a word", "D, start", "DOG found, 1 of 6", "C, start",
                                                   "CAT found, 2 of 6", "C, start", "CHICKEN found, 3 of 6", "T, start",
                                                   "TIGER found, 4 of 6", "F, start", "FOX found, 5 of 6", "D, start",
                                                   "DUCK found, 6 of 6"}));
  std::vector<int> ticks;
  for (const auto& a : said) ticks.push_back(a.vibrateMs);
  EXPECT_EQ(ticks, (std::vector<int>{0, 0, 0, 20, 0, 20, 0, 20, 0, 20, 0, 20, 0, 180}));
  EXPECT_EQ(f.app.store().GetString("number", ""), "0,1,2,3,4,5");
  EXPECT_NE(Find(f.mirror, "cell-40")->name.find("found: CAT"), std::string::npos);

  // The interstitial, closed from the mirror, then the win panel and its Next.
  f.Turn(2.5);
  EXPECT_EQ(f.mirror.modal(), "advert");
  f.Turn(1.2);
  ASSERT_TRUE(f.Activate("advert-close"));
  f.Turn(3);
  EXPECT_EQ(f.mirror.modal(), "winPanel");
  EXPECT_EQ(Texts(f.mirror.TakeAnnouncements()),
            std::vector<std::string>{"Complete: 1/100 Levels. 99 levels left to complete the game."});
  // The typed text is there whole from the start, not letter by letter.
  EXPECT_EQ(Find(f.mirror, "winPanel-rest")->name, "99 levels left to complete the game.");
  f.Turn(3);
  ASSERT_TRUE(f.Activate("next"));
  f.Turn(3);
  EXPECT_EQ(f.app.store().GetInt("level", 0), 2);
  const auto next = Texts(f.mirror.TakeAnnouncements());
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NE(next[0].find(", level 2 of 100, 6 words"), std::string::npos);
}

TEST(ScreenMirror, NoTickWhileTheSoundIsOff) {
  Mirrored f;
  f.Turn(1);
  f.Activate("consent-accept");
  f.Turn(3);
  f.Activate("settings");
  f.Activate("sound");
  f.Activate("close-settings");
  f.mirror.TakeAnnouncements();
  const auto [first, last] = Ends(f.app.screen().gamePlay(), 1);
  f.Activate("cell-" + std::to_string(first));
  f.Activate("cell-" + std::to_string(last));
  const auto said = f.mirror.TakeAnnouncements();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].text, "C, start");
  EXPECT_EQ(said[1].text, "CAT found, 1 of 6");
  EXPECT_EQ(said[1].vibrateMs, 0);
}

TEST(ScreenMirror, ProgressNotKeptIsSaidOnceAndShown) {
  Mirrored f;
  f.settings.failCommits = true;
  f.Turn(1);
  f.Activate("consent-accept");
  f.Turn(3);
  GamePlay& g = f.app.screen().gamePlay();
  for (int k : {0, 1}) {
    const auto [first, last] = Ends(g, k);
    f.Activate("cell-" + std::to_string(first));
    f.Activate("cell-" + std::to_string(last));
    f.Turn(2);  // the store tries its commit
  }
  const auto said = Texts(f.mirror.TakeAnnouncements());
  EXPECT_EQ(std::count(said.begin(), said.end(), "Progress is not being saved"), 1);
  ASSERT_NE(Find(f.mirror, "unsaved"), nullptr);
  EXPECT_EQ(Find(f.mirror, "unsaved")->name, "Progress is not being saved");
}

TEST(ScreenMirror, AStillScreenRebuildsNothing) {
  Mirrored f;
  f.Turn(1);
  f.Activate("consent-accept");
  f.Turn(3);
  EXPECT_FALSE(f.mirror.Update());
  f.Turn(10);
  EXPECT_FALSE(f.mirror.Update()) << "ten still seconds changed the tree";
  // A start's letter grows over several frames: the tree changes once, with the selection.
  // (A frame first, so the frames after the tap are short ones, not the long still time.)
  f.app.RequestFrame();
  f.Run(0.01);
  ASSERT_TRUE(f.mirror.Activate("cell-40"));
  // The activation is taken up by the next frame, which shows the start.
  f.Run(1.0 / 120);
  EXPECT_TRUE(f.mirror.Update());
  // The frame after the tap lays the selection's band under the letter.
  f.Run(1.0 / 120);
  f.mirror.Update();
  const long builds = f.mirror.builds();
  int changed = 0;
  const double grown = f.app.screen().gamePlay().cells()[40]->t->scale().x;
  for (int frame = 0; frame < 10; ++frame) {
    f.Run(0.02);
    changed += f.mirror.Update();
  }
  EXPECT_GT(f.app.screen().gamePlay().cells()[40]->t->scale().x, grown) << "the letter grew meanwhile";
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(f.mirror.builds(), builds) << "motion alone rebuilt the tree";
}

// A finger's drag changes the selection cell by cell, and the page would rebuild its nodes in
// each frame that answers the finger: the tree waits for the lift, then shows the word found
// and says it.
TEST(ScreenMirror, ADragIsShownAtTheLift) {
  Mirrored f;
  f.Turn(1);
  ASSERT_TRUE(f.Activate("consent-accept"));
  f.Turn(3);
  f.mirror.TakeAnnouncements();
  GamePlay& g = f.app.screen().gamePlay();
  const CellList& word = *g.wordCells()[0];
  const std::string first = "cell-" + std::to_string(word.front()->index());
  const std::string last = "cell-" + std::to_string(word.back()->index());

  const long builds = f.mirror.builds();
  f.app.PointerDown(2, f.At(word.front()));
  f.Turn(0.05);
  for (const ItemScr* cell : word) {
    f.app.PointerMove(2, f.At(cell));
    f.Turn(0.02);
  }
  ASSERT_EQ(g.selection().size(), word.size());
  EXPECT_EQ(f.mirror.builds(), builds) << "the tree was rebuilt under the finger";
  EXPECT_FALSE(f.mirror.Update());

  f.app.PointerUp(2, f.At(word.back()));
  f.Turn(0.05);
  EXPECT_GT(f.mirror.builds(), builds);
  ASSERT_NE(Find(f.mirror, last), nullptr);
  EXPECT_NE(Find(f.mirror, last)->name.find(", found: "), std::string::npos) << Find(f.mirror, last)->name;
  EXPECT_FALSE(Find(f.mirror, first)->selected);
  EXPECT_EQ(Texts(f.mirror.TakeAnnouncements()), std::vector<std::string>{g.res[0]->text() + " found, 1 of 6"});
}

// Under reduced motion no letter is ever seen between two scales or two places, in any of the
// three intros, and the blocker lifts on the very frame it does with motion.
TEST(ScreenMirror, ReducedMotionJumpsAndKeepsTheFlowsTimes) {
  for (int style : {1, 2, 3}) {
    double lifted[2] = {-1, -1};
    for (bool reduced : {false, true}) {
      NullFrontEnd f(reduced);
      GamePlay& g = f.app.screen().gamePlay();
      g.ForceIntroStyle(style);
      f.Run(1);
      f.Tap(services::DemoConsent::AcceptButton().Center());
      g.CreatBoard(1, false);
      const double built = f.app.screen().runtime().clock().time();
      int between = 0;
      for (int frame = 0; frame < 400 && lifted[reduced] < 0; ++frame) {
        f.Run(1.0 / 120);
        // A letter anywhere but at its own size in its own place is on its way.
        for (const ItemScr* cell : g.cells())
          if (cell->t->IsShown() && (cell->t->scale().x != 1 || cell->t->anchoredPosition().y != 0)) ++between;
        if (!g.block->IsShown()) lifted[reduced] = f.app.screen().runtime().clock().time() - built;
      }
      if (reduced) {
        EXPECT_EQ(between, 0) << "style " << style;
      } else if (style != 3) {
        EXPECT_GT(between, 0) << "style " << style << " animates with motion";
      }
    }
    ASSERT_GT(lifted[0], 0);
    EXPECT_NEAR(lifted[1], lifted[0], 1.0 / 120 + 1e-6) << "style " << style;
  }
}

// The level is said when it can be played: not under the privacy dialog, which has its own
// heading; after a restart, once, with the words brought back counted and none said as found.
TEST(ScreenMirror, TheLevelIsSaidOnceItCanBePlayed) {
  Mirrored f;
  f.Turn(4);  // the intro is over beneath the dialog
  EXPECT_TRUE(f.mirror.TakeAnnouncements().empty()) << "said while the privacy dialog waits";
  ASSERT_NE(Find(f.mirror, "consent-title"), nullptr);
  EXPECT_EQ(Find(f.mirror, "consent-title")->role, "heading");
  ASSERT_TRUE(f.Activate("consent-accept"));
  f.Turn(0.2);
  EXPECT_EQ(Texts(f.mirror.TakeAnnouncements()), std::vector<std::string>{"Animal, level 1 of 100, 6 words"});
  GamePlay& g = f.app.screen().gamePlay();
  for (int k : {0, 2}) {
    const auto [first, last] = Ends(g, k);
    ASSERT_TRUE(f.Activate("cell-" + std::to_string(first)));
    ASSERT_TRUE(f.Activate("cell-" + std::to_string(last)));
  }
  f.mirror.TakeAnnouncements();
  // The same level built again over its stored words and looked at afresh, as a reload
  // builds and mirrors it, in each kind of intro.
  for (int style : {1, 3}) {
    g.ForceIntroStyle(style);
    g.CreatBoard(1, false);
    app::ScreenMirror reloaded{f.app};
    std::vector<std::string> said;
    for (int turn = 0; turn < 40; ++turn) {
      f.Run(0.1);
      reloaded.Update();
      for (const auto& a : reloaded.TakeAnnouncements()) said.push_back(a.text);
    }
    EXPECT_EQ(said, std::vector<std::string>{"Animal, level 1 of 100, 6 words, 2 found"}) << "style " << style;
  }
  // Built again under the same mirror (as Next does on the last level: same title, same
  // counter, and the new cells may sit where the old ones were): said again, once.
  f.mirror.Update();
  f.mirror.TakeAnnouncements();
  g.CreatBoard(1, false);
  std::vector<std::string> again;
  for (int turn = 0; turn < 40; ++turn) {
    f.Run(0.1);
    f.mirror.Update();
    for (const auto& a : f.mirror.TakeAnnouncements()) again.push_back(a.text);
  }
  EXPECT_EQ(again, std::vector<std::string>{"Animal, level 1 of 100, 6 words, 2 found"});
}

// Buttons are read in the order they are drawn, whatever order the card keeps them in.
TEST(ScreenMirror, ADialogReadsInTheOrderItIsDrawn) {
  Mirrored f;
  f.AcceptAndOpenLevelOne();
  f.mirror.Update();
  ASSERT_TRUE(f.Activate("hint"));
  std::vector<std::string> order;
  float lastY = -1, lastX = -1;
  for (const auto& n : f.mirror.nodes()) {
    if (n.parent != "hintBoard") continue;
    order.push_back(n.id);
    const float y = n.box.y + n.box.h / 2;
    if (std::abs(y - lastY) < 12) EXPECT_GT(n.box.x, lastX) << n.id << " is read before what lies left of it";
    else EXPECT_GT(y, lastY) << n.id << " is read before what lies above it";
    lastY = y;
    lastX = n.box.x;
  }
  const auto yes = std::find(order.begin(), order.end(), "hint-yes"), no = std::find(order.begin(), order.end(), "hint-no");
  ASSERT_TRUE(yes != order.end() && no != order.end());
  const float yesX = Find(f.mirror, "hint-yes")->box.x, noX = Find(f.mirror, "hint-no")->box.x;
  EXPECT_EQ(no < yes, noX < yesX);
}

// The page's focus moved to a node: the canvas's ring is drawn on that stop, on the grid at
// that cell; a node that is no stop now (behind a dialog) moves nothing.
TEST(ScreenMirror, TheRingFollowsThePagesFocus) {
  Mirrored f;
  f.Turn(1);
  EXPECT_TRUE(f.mirror.Focused("consent-accept"));
  EXPECT_EQ(f.app.view().focus().overlay, app::DemoOverlay::Button::Accept);
  EXPECT_FALSE(f.mirror.Focused("hint")) << "the screen behind the dialog";
  ASSERT_TRUE(f.Activate("consent-accept"));
  f.Turn(3);
  EXPECT_TRUE(f.mirror.Focused("hint"));
  EXPECT_EQ(f.app.view().focus().control, f.app.screen().control("hint"));
  EXPECT_TRUE(f.mirror.Focused("cell-22"));  // row 3, column 5
  EXPECT_TRUE(f.app.view().focus().grid);
  EXPECT_EQ(f.app.view().cursor().column(), 5);
  EXPECT_EQ(f.app.view().cursor().row(), 3);
  EXPECT_TRUE(f.app.view().cursor().visible);
  EXPECT_FALSE(f.mirror.Focused("no-such-node"));
}

}  // namespace
