// A front end with no platform at all: memory blobs, a painter that draws nothing, silent
// sound, and a loop that sleeps until the app's NextWake(). Built from the shared layers
// alone, so what passes here is what any new host gets by writing only its front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "app/game_app.h"
#include "null_front_end.h"

// The proof is in the build: nothing this test links puts SDL on the include path.
#if __has_include(<SDL.h>)
#error "SDL is on the include path of the shared layers"
#endif

namespace {

using null_front_end::NullFrontEnd;

TEST(NullFrontEnd, ConsentLevelOneAdvertClosedByBackAndTheWinPanel) {
  NullFrontEnd f;
  f.Run(1);
  ASSERT_TRUE(f.app.view().demoConsent()->formOpen()) << "a first start asks for consent";

  // The back key leaves the dialog waiting; the game behind it hears nothing.
  f.sound.played.clear();
  f.app.KeyDown(app::Key::Back);
  f.Run(0.2);
  EXPECT_TRUE(f.app.view().demoConsent()->formOpen());
  EXPECT_TRUE(f.sound.played.empty()) << "the back key reached the game under the dialog";

  f.Tap(services::DemoConsent::AcceptButton().Center());
  EXPECT_FALSE(f.app.view().demoConsent()->formOpen());
  ASSERT_TRUE(f.consentAnswer.text.has_value());
  EXPECT_NE(f.consentAnswer.text->find("answer accepted"), std::string::npos);

  // The intro brings the letters in; then every word is dragged out.
  f.Run(3);
  const GamePlay& g = f.app.screen().gamePlay();
  ASSERT_EQ(g.level(), 1);
  ASSERT_EQ(g.wordCells().size(), 6u);
  for (const auto& word : g.wordCells()) f.Drag(*word);
  EXPECT_EQ(g.foundCount(), 6);
  EXPECT_EQ(g.state(), "win");

  // Two seconds later the interstitial covers the screen; once it may close, Back closes it.
  f.Run(2.5);
  ASSERT_TRUE(f.advertOpen()) << "the loaded interstitial was not shown after the win";
  f.app.KeyDown(app::Key::Back);  // too early: the advert keeps it
  f.Run(0.1);
  EXPECT_TRUE(f.advertOpen());
  f.Run(1);
  f.sound.played.clear();
  f.app.KeyDown(app::Key::Back);
  f.Run(0.5);
  EXPECT_FALSE(f.advertOpen()) << "the back key did not close the advert";
  EXPECT_EQ(std::count(f.sound.played.begin(), f.sound.played.end(), "click"), 0)
      << "the back key reached the game under the advert";

  // The win panel, and the level it leads to kept in the settings blob.
  f.Run(3);
  EXPECT_TRUE(g.WinText->IsShownInHierarchy());
  EXPECT_EQ(f.app.store().GetInt("level", 0), 2);
  ASSERT_TRUE(f.settings.text.has_value());
  EXPECT_NE(f.settings.text->find("int level 2"), std::string::npos);
  EXPECT_TRUE(f.log.errors.empty());
  EXPECT_TRUE(f.reports.empty());
  EXPECT_GT(f.draws, 10);
  EXPECT_GT(f.painter.calls, 0);
}

// Every control can be reached and pressed without a mouse: Tab and Shift-Tab move the focus
// over what is shown (panels first, the grid as one stop), Enter or Space presses it.
TEST(NullFrontEnd, KeyboardAloneFromConsentToTheNextLevel) {
  NullFrontEnd f;
  f.Run(1);
  ASSERT_TRUE(f.app.view().demoConsent()->formOpen());
  using Stop = app::FocusStop;
  using B = app::DemoOverlay::Button;
  EXPECT_EQ(f.app.view().FocusStops(), (std::vector<Stop>{{nullptr, B::Accept, false}, {nullptr, B::Decline, false}}));
  f.app.KeyDown(app::Key::Next);
  f.app.KeyDown(app::Key::Activate);
  f.Run(0.2);
  ASSERT_FALSE(f.app.view().demoConsent()->formOpen()) << "no key answered the consent dialog";

  f.Run(3);
  GameScreen& screen = f.app.screen();
  const GamePlay& g = screen.gamePlay();
  // The playing screen: the grid, the hint button and the settings button.
  EXPECT_EQ(f.app.view().FocusStops(), (std::vector<Stop>{{screen.control("hint"), B::None, false}, {nullptr, B::None, true},
                                                   {screen.control("settings"), B::None, false}}));
  for (const auto& word : g.wordCells()) f.Drag(*word);
  ASSERT_EQ(g.state(), "win");

  // The interstitial: its close button is the one stop once it may close.
  f.Run(2.5);
  ASSERT_TRUE(f.advertOpen());
  f.Run(1);
  EXPECT_EQ(f.app.view().FocusStops(), (std::vector<Stop>{{nullptr, B::CloseAdvert, false}}));
  f.app.KeyDown(app::Key::Press);
  f.Run(0.5);
  ASSERT_FALSE(f.advertOpen()) << "no key closed the advert";

  // The win panel: its next button alone; its scrim covers the rest.
  f.Run(3);
  ASSERT_TRUE(g.WinText->IsShownInHierarchy());
  EXPECT_EQ(f.app.view().FocusStops(), (std::vector<Stop>{{screen.control("next"), B::None, false}}));
  f.app.KeyDown(app::Key::Activate);
  f.Run(0.5);
  EXPECT_FALSE(g.WinText->IsShownInHierarchy()) << "no key pressed Next";
  EXPECT_EQ(g.level(), 2);

  // The settings board by keyboard: its controls come first, and Close closes it.
  f.Run(3);
  while (!(f.app.view().focus() == Stop{screen.control("settings"), B::None, false})) f.app.KeyDown(app::Key::Previous);
  f.app.KeyDown(app::Key::Press);
  f.Run(0.2);
  ASSERT_TRUE(g.settingBoard->IsShownInHierarchy());
  const auto stops = f.app.view().FocusStops();
  ASSERT_GE(stops.size(), 6u);
  EXPECT_EQ(stops[0].control, screen.control("sound"));
  EXPECT_EQ(stops[4].control, screen.control("tap-select"));
  EXPECT_EQ(stops[5].control, screen.control("close-settings"));
  EXPECT_TRUE(std::none_of(stops.begin(), stops.end(), [](const Stop& s) { return s.grid; }));
  while (!(f.app.view().focus() == Stop{screen.control("close-settings"), B::None, false})) f.app.KeyDown(app::Key::Next);
  f.app.KeyDown(app::Key::Activate);
  f.Run(0.2);
  EXPECT_FALSE(g.settingBoard->IsShownInHierarchy());
}

// A page that hides (or an activity that pauses) may never run again: what the store holds
// unsaved (its commit failed and waits for a retry) is committed at once, and the touch under way is cancelled with its selection; the cancelled finger's late
// lift checks nothing, and the next drag starts afresh.
TEST(NullFrontEnd, PausingCommitsTheStoreAndCancelsTheTouch) {
  NullFrontEnd f;
  f.AcceptAndOpenLevelOne();
  const GamePlay& g = f.app.screen().gamePlay();
  ASSERT_EQ(g.wordCells().size(), 6u);

  f.settings.failCommits = true;
  f.Drag(*g.wordCells()[0]);
  ASSERT_EQ(g.foundCount(), 1);
  const bool writtenYet = f.settings.text && f.settings.text->find("string number") != std::string::npos;
  EXPECT_FALSE(writtenYet) << "a failing store wrote the found word";
  f.settings.failCommits = false;
  f.app.Paused();
  ASSERT_TRUE(f.settings.text.has_value());
  EXPECT_NE(f.settings.text->find("string number"), std::string::npos) << "pausing left the found word uncommitted";

  const CellList& next = *g.wordCells()[1];
  f.app.PointerDown(2, f.At(next.front()));
  f.Run(0.05);
  for (const ItemScr* cell : next) {
    f.app.PointerMove(2, f.At(cell));
    f.Run(0.02);
  }
  const std::size_t selected = g.selection().size();
  ASSERT_EQ(selected, next.size());
  f.app.Paused();
  f.Run(0.2);
  f.app.Resumed();
  f.app.PointerUp(2, f.At(next.back()));
  f.Run(0.2);
  EXPECT_EQ(g.foundCount(), 1) << "the lift of a finger cancelled by the pause checked the word";
  EXPECT_TRUE(g.selection().empty()) << "the cancelled touch left its selection behind";
  f.Drag(next);
  EXPECT_EQ(g.foundCount(), 2) << "the next drag did not find the word";
}

// A player who asks for a hint in the pause after the last word has the video on screen
// when the interstitial's turn comes. The second advert cannot cover the first; the game must
// hear that and carry on to the win panel, not wait for a close that never comes.
// What the platform learns only after its call returned reaches the game through the app: a
// link the system could not open flashes the notice on the next turn, and a commit the storage
// refused turns the store to not saving (its notice drawn) until a retry takes.
TEST(NullFrontEnd, ALinkThatFailedLateAndAStoreThatRefusedLateShowOnTheNextTurns) {
  NullFrontEnd f;
  f.AcceptAndOpenLevelOne();
  const GamePlay& g = f.app.screen().gamePlay();
  f.app.LinkFailed();
  EXPECT_FALSE(g.nolinknow->IsShown()) << "the game heard of the link outside a frame";
  f.Run(0.05);
  EXPECT_TRUE(g.nolinknow->IsShown());
  f.Run(2);
  EXPECT_FALSE(g.nolinknow->IsShown());

  f.settings.failCommits = true;  // the storage refuses from now on, as a page's database does
  f.app.StoreRefused();
  EXPECT_FALSE(f.app.view().store().saving()) << "a refused commit went unnoticed with nothing new to write";
  const long whole = f.wholeDraws;
  f.Run(0.05);
  EXPECT_GT(f.wholeDraws, whole) << "the not-saving notice was not drawn";
  f.settings.failCommits = false;
  f.Run(1.5);
  EXPECT_TRUE(f.app.view().store().saving()) << "the store's retry did not take";
}

TEST(NullFrontEnd, AHintVideoInTheWinPauseStillLeadsToTheWinPanel) {
  NullFrontEnd f;
  f.AcceptAndOpenLevelOne();
  const GamePlay& g = f.app.screen().gamePlay();
  ASSERT_EQ(g.wordCells().size(), 6u);
  for (const auto& word : g.wordCells()) f.Drag(*word);
  ASSERT_EQ(g.state(), "win");

  // Nothing is left to reveal: the hint sells no video, so none can stand in the
  // interstitial's way.
  GameScreen& screen = f.app.screen();
  f.Tap(screen.control("hint")->CanvasRect().Center());
  EXPECT_FALSE(g.hintBoard->IsShownInHierarchy());
  EXPECT_EQ(f.app.view().demoAds()->fullScreen().kind, services::DemoAdNetwork::FullScreenKind::None);

  f.Run(2.5);
  ASSERT_EQ(f.app.view().demoAds()->fullScreen().kind, services::DemoAdNetwork::FullScreenKind::Interstitial);
  f.Run(1);
  f.app.KeyDown(app::Key::Back);
  f.Run(0.5);
  ASSERT_FALSE(f.advertOpen());
  f.Run(3);
  EXPECT_TRUE(g.WinText->IsShownInHierarchy()) << "the level was finished but the win panel never came";
  EXPECT_EQ(f.app.store().GetInt("level", 0), 2);
}

// A phone's back gesture closes what is open, the video in its countdown first, then the
// panels; with nothing open it does nothing, so the platform may leave. The back key (the
// desktop's Escape) still clicks there.
TEST(NullFrontEnd, TheBackGestureClosesWhatIsOpenAndLeavesTheRootToThePlatform) {
  NullFrontEnd f;
  f.AcceptAndOpenLevelOne();
  const GamePlay& g = f.app.screen().gamePlay();
  GameScreen& screen = f.app.screen();
  const auto clicks = [&] { return std::count(f.sound.played.begin(), f.sound.played.end(), "click"); };

  f.sound.played.clear();
  EXPECT_FALSE(f.app.SystemBack());
  f.Run(0.2);
  EXPECT_EQ(clicks(), 0);

  f.Tap(screen.control("hint")->CanvasRect().Center());
  f.Tap(screen.control("hint-yes")->CanvasRect().Center());
  f.Run(1);
  ASSERT_EQ(f.app.view().demoAds()->fullScreen().kind, services::DemoAdNetwork::FullScreenKind::Rewarded);
  f.sound.played.clear();
  EXPECT_TRUE(f.app.SystemBack());
  f.Run(0.2);
  EXPECT_FALSE(f.advertOpen()) << "the video in its countdown did not close";
  EXPECT_EQ(clicks(), 0) << "the back reached the game under the video";
  EXPECT_TRUE(g.hintBoard->IsShownInHierarchy());
  f.Run(6);
  EXPECT_EQ(g.foundCount(), 0) << "a video closed early gave its reward";

  EXPECT_TRUE(f.app.SystemBack());
  f.Run(0.2);
  EXPECT_FALSE(g.hintBoard->IsShownInHierarchy());
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(f.app.SystemBack());

  f.sound.played.clear();
  f.app.KeyDown(app::Key::Back);
  f.Run(0.2);
  EXPECT_EQ(clicks(), 1) << "the back key no longer clicks at the root";
}

// Held sideways, the overlays are where the fit draws them: the consent dialog over the
// panels' place, the video shrunk to the height; a touch on each control lands on it.
TEST(NullFrontEnd, OnAWideScreenTheDialogAndTheVideoTakeTouchesWhereTheyAreDrawn) {
  NullFrontEnd f;
  f.app.SetSurface(2402, 1082, 2.625f);
  const ScreenFit& fit = f.app.screen().fit();
  ASSERT_TRUE(fit.wide);
  ASSERT_LT(fit.advertScale, 1);
  f.Run(1);
  const Rect accept = services::DemoConsent::AcceptButton();
  f.Tap({accept.Center().x + fit.panels.x, accept.Center().y + fit.panels.y});
  ASSERT_FALSE(f.app.view().demoConsent()->formOpen()) << "the accept button was not where it was drawn";
  f.Run(3);

  GameScreen& screen = f.app.screen();
  f.Tap(screen.control("hint")->CanvasRect().Center());
  f.Tap(screen.control("hint-yes")->CanvasRect().Center());
  f.Run(1);
  ASSERT_TRUE(f.advertOpen());
  // Where the unscaled close control would be, nothing; where it is drawn, the close.
  const Vec2 close = services::DemoAdNetwork::CloseButton().Center();
  f.Tap({close.x + fit.advert.x, close.y + fit.advert.y});
  EXPECT_TRUE(f.advertOpen());
  f.Tap({close.x * fit.advertScale + fit.advert.x, close.y * fit.advertScale + fit.advert.y});
  EXPECT_FALSE(f.advertOpen()) << "the close control was not where it was drawn";
}

TEST(NullFrontEnd, FramesUnderTheDialogAreWholeAndSurveyNothingThenPartsComeBack) {
  // Under the consent dialog every frame is drawn whole, so a survey of the tree (the only
  // caller of TextBounds) would be thrown away; once it is answered, the frame that closes it
  // is whole and the frames after it are drawn in parts again, against a survey of their own.
  NullFrontEnd f;
  f.Run(1);
  ASSERT_TRUE(f.app.view().demoConsent()->formOpen());
  EXPECT_GT(f.draws, 10) << "the intro under the dialog drew too few frames to tell";
  EXPECT_EQ(f.wholeDraws, f.draws);
  EXPECT_EQ(f.painter.bounds, 0) << "frames under the dialog surveyed the tree";

  f.app.PointerDown(3, f.Pixels(services::DemoConsent::AcceptButton().Center()));
  f.Run(0.05);
  f.app.PointerUp(3, f.Pixels(services::DemoConsent::AcceptButton().Center()));
  const long whole = f.wholeDraws;
  f.now += 1.0 / 60;
  ASSERT_TRUE(f.app.Turn(f.now, f.target).drew);
  EXPECT_EQ(f.wholeDraws, whole + 1) << "the frame that closes the dialog drew only parts";
  ASSERT_FALSE(f.app.view().demoConsent()->formOpen());
  EXPECT_GT(f.painter.bounds, 0) << "the frame that closed the dialog took no survey for the next";

  f.draws = f.wholeDraws = 0;
  f.app.PointerDown(2, f.Pixels(CellCentreOnCanvas(0, 9)));
  f.Run(0.1);
  f.app.PointerMove(2, f.Pixels(CellCentreOnCanvas(3, 9)));
  f.Run(0.1);
  f.app.PointerUp(2, f.Pixels(CellCentreOnCanvas(3, 9)));
  f.Run(0.5);
  EXPECT_GT(f.draws, 2);
  EXPECT_LT(f.wholeDraws, f.draws) << "after the dialog every frame was still drawn whole";
}

// With nothing moving, the app asks to be woken for nothing: a front end can sleep.
TEST(NullFrontEnd, AStillScreenSleepsUntilInput) {
  NullFrontEnd f;
  f.Run(1);
  f.Tap(services::DemoConsent::DeclineButton().Center());
  f.Run(5);
  EXPECT_FALSE(f.app.Turn(f.now, f.target).drew);
  EXPECT_TRUE(std::isinf(f.app.NextWake())) << "wakes at " << f.app.NextWake() - f.now << " s from now";
  const long draws = f.draws;
  f.Run(30);
  EXPECT_EQ(f.draws, draws);
}

}  // namespace

// The settings commit after a frame that wrote is the store's, not the frame's: left out of
// the count of a turn's operator new calls.
struct CommitUncounted : app::TurnObserver {
  void Committing() override { allocation_counter::counting = false; }
  void Committed() override { allocation_counter::counting = true; }
} commitUncounted;

TEST(NullFrontEnd, SteadyDrawnFramesAllocateNothing) {
  // What every front end's turn runs (tick, survey, the changed boxes drawn, the focus looked
  // up for the overlay, the next wake), during a drag along a row that spells nothing and while the
  // screen is drawn again unchanged, once the lists have grown.
  NullFrontEnd f;
  f.AcceptAndOpenLevelOne();
  const auto cell = [&](int column) { return f.Pixels(CellCentreOnCanvas(column, 9)); };
  f.app.PointerDown(2, cell(0));
  long drawn = 0;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int step = i % 16, column = step < 8 ? step : 16 - step;
      f.app.PointerMove(2, cell(column));
      f.now += 1.0 / 60;
      if (f.app.Turn(f.now, f.target, &commitUncounted).drew) ++drawn;
    }
  };
  frames(64);
  f.sound.played.reserve(f.sound.played.size() + 10000);  // the recorder's own list, not the game's
  drawn = 0;
  const long allocations = allocation_counter::AllocationsIn([&] { frames(480); });
  EXPECT_GT(drawn, 400) << "the drag did not redraw";
  EXPECT_EQ(allocations, 0) << "over " << drawn << " drawn frames of a drag";
  f.app.PointerUp(2, cell(0));
  f.Run(1);
}

TEST(NullFrontEnd, FirstDragsFoundWordsAndTheTypedLineAllocateNothing) {
  // The frames no steady drag reaches: the first drag of a session (the selection's lists at
  // their first use), the frame a word is found (stored, coloured, its band and tweens made),
  // the frames its tweens run in, the last word's (the win begins), and the win panel's line
  // typed a letter a frame. Each word is dragged a cell a frame and let go. Counted are the
  // turns, but not the settings commit a turn makes after a frame that wrote.
  NullFrontEnd f;
  f.AcceptAndOpenLevelOne();
  f.sound.played.reserve(f.sound.played.size() + 100);  // the recorder's own list, not the game's
  const GamePlay& g = f.app.screen().gamePlay();
  long drawn = 0, allocations = 0;
  const auto frame = [&] {
    f.now += 1.0 / 60;
    allocations += allocation_counter::AllocationsIn([&] {
      if (f.app.Turn(f.now, f.target, &commitUncounted).drew) ++drawn;
    });
  };
  const auto& words = g.wordCells();
  ASSERT_EQ(words.size(), 6u);
  for (std::size_t w = 0; w < words.size(); ++w) {
    const CellList cells = *words[w];  // the word's own list empties as it is found
    const int found = g.foundCount();
    drawn = allocations = 0;
    allocations += allocation_counter::AllocationsIn([&] { f.app.PointerDown(2, f.At(cells.front())); });
    frame();
    for (const ItemScr* cell : cells) {
      allocations += allocation_counter::AllocationsIn([&] { f.app.PointerMove(2, f.At(cell)); });
      frame();
    }
    allocations += allocation_counter::AllocationsIn([&] { f.app.PointerUp(2, f.At(cells.back())); });
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_EQ(g.foundCount(), found + 1) << "word " << w << " was not found";
    EXPECT_GT(drawn, long(cells.size())) << "word " << w;
    EXPECT_EQ(allocations, 0) << "dragging out word " << w << " over " << drawn << " drawn frames";
  }
  ASSERT_EQ(g.state(), "win");
  ASSERT_TRUE(f.settings.text.has_value());
  EXPECT_NE(f.settings.text->find("number"), std::string::npos) << "the found words were not committed";

  // The advert after the win, closed; the win panel opens (its frame makes its texts) and its
  // line is typed out over the next second.
  f.Run(4);
  ASSERT_TRUE(f.advertOpen());
  f.app.KeyDown(app::Key::Back);
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_FALSE(f.advertOpen());
  ASSERT_TRUE(g.WinText->IsShownInHierarchy());
  drawn = allocations = 0;
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_GT(drawn, 20) << "the line was not typed out";
  EXPECT_EQ(allocations, 0) << "typing the win panel's line over " << drawn << " drawn frames";
}
