// The game from board to board: the intro and restore, level completion and advance, the
// hint, the settings board and the rate board.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/store_links.h"
#include "scenario.h"

namespace {

// Matches whole entries, not parts of them, so a call must be given with its full text. The cast
// keeps comparisons with plain int literals free of sign mismatches.
int Count(const Json& list, const std::string& what) {
  return int(std::count(list.begin(), list.end(), what));
}

bool Contains(const Json& list, const std::string& what) { return Count(list, what) > 0; }

// Interstitials that never fill, so a win goes straight to the win panel.
const char* kNoInterstitial = "ads interstitial High fail\nads interstitial Medium fail\nads interstitial AllPrices fail\n";
// The rewarded counterpart: all three price levels are made to fail, because one that still filled
// would give the hint a video to show.
const char* kNoRewarded = "ads rewarded High fail\nads rewarded Medium fail\nads rewarded AllPrices fail\n";

}  // namespace

TEST(Restore, StoredWordsAreMarkedAgainAndAppendedOnceEachStart) {
  // Each start's restore appends the words it marks, once each, in the order stored; the turn
  // commits the appends with the frame that made them, as every front end's does.
  const auto d = RunScenario("store number=2,4\nstyle 1\nstart\nwait 2.1\ndump\nrestart\nwait 2.1\ndump\n");
  const char* stored[] = {"2,4,2,4", "2,4,2,4,2,4"};
  const char* durable[] = {"2,4,2,4", "2,4,2,4,2,4"};
  ASSERT_EQ(d.size(), 2u);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start + 1));
    EXPECT_EQ(FoundLabels(d[start]), (std::vector<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(d[start]["found"], 2);
    EXPECT_EQ(d[start]["store"]["number"], stored[start]);
    EXPECT_EQ(d[start]["durable"]["number"], durable[start]);
    EXPECT_EQ(Count(d[start]["sounds"], "correct"), 2);
    EXPECT_EQ(d[start]["state"], "play");
  }
}

TEST(Restore, StrayAndForeignPiecesAreHarmless) {
  // Besides stray separators, the list holds numbers that parse but name no word of a six-word
  // level (7 and -1) and a word stored twice. Each variant must end with exactly words 0 and 3
  // marked.
  for (const char* stored : {"3,,0", ",3,0,", "3,0", "3,x,0", "3,7,-1,0", "3,0,3", "+3,0"}) {
    const auto d = RunScenario(std::string("store number=") + stored + "\nstyle 3\nstart\nwait 1.6\ndump\n").at(0);
    EXPECT_EQ(FoundLabels(d), (std::vector<bool>{true, false, false, true, false, false})) << stored;
  }
}

TEST(Restore, ADragHeldThroughTheRestoreIsCancelled) {
  // Under the grow and drop styles the board takes touches a second before the restore; a
  // drag still held then is let go, not left coloured outside any selection.
  for (int style : {1, 2}) {
    SCOPED_TRACE("style " + std::to_string(style));
    Scenario s;
    // At 1.5 s the blocker is gone and the restore is still half a second away, so the drag lies
    // across it. The 0.6 s wait below then carries the clock past 2 s.
    s.Do("store number=2\nstyle " + std::to_string(style) + "\nstart\nwait 1.5\ndown 1 1\nmove 2 1\n");
    ASSERT_EQ(s.Dump()["selection"].size(), 2u);
    s.Do("wait 0.6\n");
    Json d = s.Dump();
    EXPECT_EQ(FoundLabels(d)[2], true);
    EXPECT_TRUE(d["selection"].empty());
    s.Do("wait 0.4\n");
    d = s.Dump();
    // Cells 0 and 1 are (1, 1) and (2, 1), the two the drag touched. They are compared 0.4 s after
    // the selection is seen empty, which leaves time for colour and scale to settle.
    for (int cell : {0, 1}) {
      EXPECT_EQ(d["cells"][cell]["color"], d["cells"][cell]["oColor"]) << cell;
      EXPECT_EQ(d["cells"][cell]["scale"], d["cells"][cell]["oScale"]) << cell;
    }
    // The finger lifts on a cleared board: nothing is found, nothing is left chosen.
    s.Do("up\n");
    d = s.Dump();
    // The one found word is the restored word 2; the late release must not add to it.
    EXPECT_EQ(d["found"], 1);
    EXPECT_TRUE(d["selection"].empty());
  }
}

TEST(Restore, AllSixStoredCompletesTheLevel) {
  Scenario s;
  s.Do("store number=0,1,2,3,4,5\nstyle 1\nstart\nwait 2.1\n");
  Json d = s.Dump();
  EXPECT_EQ(d["state"], "win");
  EXPECT_EQ(d["wins"], 1);
  // Six "correct" and one "win", plus at least one sound from the intro. The assertion also keeps
  // back() below off an empty list.
  ASSERT_GE(d["sounds"].size(), 8u);
  EXPECT_EQ(Count(d["sounds"], "correct"), 6);
  EXPECT_EQ(d["sounds"].back(), "win");
  // The interstitial that start-up loaded is offered 2 s later; the panel follows its close.
  s.Do("wait 2.1\n");
  d = s.Dump();
  EXPECT_TRUE(Contains(d["ads"]["calls"], "show interstitial"));
  EXPECT_FALSE(d["shown"]["winPanel"]);
  // The win falls at 2 s, the interstitial opens at 4 s and closes a second later. The checks at
  // about 4.2 s and 5.2 s therefore fall on either side of its close.
  s.Do("wait 1.0\n");
  d = s.Dump();
  EXPECT_TRUE(d["shown"]["winPanel"]);
  EXPECT_EQ(d["complete"], "Complete: 1/100 Levels");
}

TEST(IntroTiming, BlockerAndRestorePerStyle) {
  struct Case {
    int style;
    int blockerGoneAtFrame;  // frames after start-up
    int restoreAtFrame;
  };
  // 120 frames a second: styles 1 and 2 lift the blocker after 1 s and restore after 2 s; the
  // one-by-one style shows a letter every second frame (a 0.01 s wait spans two frames) and
  // does both when the 90th letter shows.
  for (const Case c : {Case{1, 120, 240}, Case{2, 120, 240}, Case{3, 180, 180}}) {
    SCOPED_TRACE("style " + std::to_string(c.style));
    Scenario s;
    s.Do("store number=1\nstyle " + std::to_string(c.style) + "\nstart\n");
    // The start command runs one frame itself, so 1 + 118 = 119 is the last frame with the blocker
    // up for styles 1 and 2, and 1 + 178 = 179 for style 3.
    s.Do("frames " + std::to_string(c.blockerGoneAtFrame - 2) + "\n");
    Json d = s.Dump();
    EXPECT_TRUE(d["shown"]["blocker"]) << d["frame"];
    s.Do("frames 1\n");
    EXPECT_FALSE(s.Dump()["shown"]["blocker"]);
    // Style 3 lifts the blocker and restores on the same frame, so there is no frame between the
    // two to check. For the others 240 - 120 - 1 = 119 more frames lead to frame 239, where
    // nothing may be found yet.
    if (c.restoreAtFrame > c.blockerGoneAtFrame) {
      s.Do("frames " + std::to_string(c.restoreAtFrame - c.blockerGoneAtFrame - 1) + "\n");
      EXPECT_EQ(s.Dump()["found"], 0);
      s.Do("frames 1\n");
    }
    d = s.Dump();
    EXPECT_EQ(d["found"], 1);
    EXPECT_EQ(d["frame"], c.restoreAtFrame);
    for (const auto& cell : d["cells"]) EXPECT_TRUE(cell["shown"]);
  }
}

TEST(IntroTiming, FirstBoardIntroSilentWhenSoundStoredOff) {
  const auto d = RunScenario("store soundState=1\nstart\ndump\n").at(0);
  EXPECT_TRUE(d["sounds"].empty());
  EXPECT_FALSE(d["sound"]);
  EXPECT_TRUE(d["shown"]["muteSymbol"]);
  // The same start with nothing stored does play the intro, which shows that the stored setting
  // causes the silence above.
  EXPECT_TRUE(Contains(RunScenario("start\ndump\n").at(0)["sounds"], "intro"));
}

// The cases fit a count of every eighth board for style 1 and every fifth for styles 2 and 3; 40
// divides by both, so each style offers there. Every case runs again with a stored rating, which
// must suppress the offer.
TEST(RateBoard, OfferedOnTheBoardsItsStyleCountsAndNeverAfterRating) {
  struct Case {
    int style;
    int board;
    bool offered;
  };
  for (const Case c : {Case{1, 5, false}, Case{2, 5, true}, Case{3, 5, true}, Case{1, 8, true}, Case{2, 8, false},
                       Case{3, 8, false}, Case{1, 40, true}, Case{2, 40, true}, Case{3, 40, true}, Case{2, 4, false}}) {
    for (const bool rated : {false, true}) {
      SCOPED_TRACE("style " + std::to_string(c.style) + " board " + std::to_string(c.board) + (rated ? " rated" : ""));
      Scenario s;
      s.Do(std::string(rated ? "store rate=1\n" : "") + "style " + std::to_string(c.style) + "\nstart\nwait 2.1\n");
      // Start-up has already shown board 1, so the loop begins at 2. Showing level 1 over and over
      // raises the board count without words having to be found; the wait lets each intro finish.
      for (int b = 2; b <= c.board; ++b) {
        s.game().CreatBoard(1, false);
        s.Do("wait 2.1\n");
      }
      EXPECT_EQ(s.game().boardsShown(), c.board);
      EXPECT_EQ(s.Dump()["shown"]["rateBoard"], c.offered && !rated);
    }
  }
}

TEST(RateBoard, RatingStoresAndOpensTheStoreButLeavesTheBoardOpen) {
  Scenario s;
  s.Do("style 2\nstart\nwait 2.1\n");
  for (int b = 2; b <= 5; ++b) {
    s.game().CreatBoard(1, false);
    s.Do("wait 2.1\n");
  }
  ASSERT_TRUE(s.Dump()["shown"]["rateBoard"]);
  s.Do("tap rate-board\n");
  Json d = s.Dump();
  EXPECT_TRUE(d["shown"]["rateBoard"]);
  // The durable store is read here, so the rating has to be committed by the tap itself and not
  // left for a normal exit.
  EXPECT_EQ(d["durable"]["rate"], 1);
  EXPECT_EQ(d["links"], Json::array({"market://details?id=com.example.wordsearch"}));
  // A dump empties the sound log, so this holds just what was played since the previous one: the
  // click of the rate tap.
  EXPECT_EQ(d["sounds"], Json::array({"click"}));
  s.Do("tap close\n");
  EXPECT_FALSE(s.Dump()["shown"]["rateBoard"]);
  // The rating survives a restart: board 10 of the new run is never offered the board.
  s.Do("restart\n");
  for (int b = 2; b <= 10; ++b) s.game().CreatBoard(1, false);
  s.Do("wait 2.1\n");
  EXPECT_FALSE(s.Dump()["shown"]["rateBoard"]);
}

TEST(Completion, TextsAndStoredLevelAtTheEndOfTheCatalogue) {
  struct Case {
    int level;
    const char* complete;
    const char* rest;
    int next;
  };
  // Level 98 takes the plural and 99 the singular. Level 100 has no successor, so the stored level
  // stays at 100 and Next opens the same level again.
  for (const Case c : {Case{1, "Complete: 1/100 Levels", "99 levels left to complete the game.", 2},
                       Case{98, "Complete: 98/100 Levels", "2 levels left to complete the game.", 99},
                       Case{99, "Complete: 99/100 Levels", "1 level left to complete the game.", 100},
                       Case{100, "Complete: 100/100 Levels", "New levels will be coming soon.", 100}}) {
    SCOPED_TRACE(c.level);
    Scenario s;
    s.Do(std::string(kNoInterstitial) + "store level=" + std::to_string(c.level) + "\nstyle 3\nstart\nwait 1.6\n" +
         DragAllWords(c.level) + "wait 2.1\n");
    Json d = s.Dump();
    EXPECT_TRUE(d["shown"]["winPanel"]);
    EXPECT_EQ(d["complete"], c.complete);
    // At 2.1 s after the last word the panel has been up for about 0.1 s, too short for the line
    // to be typed out; 1.2 s more is enough.
    EXPECT_NE(d["rest"], c.rest);  // still being typed
    s.Do("wait 1.2\n");
    d = s.Dump();
    EXPECT_EQ(d["rest"], c.rest);
    EXPECT_EQ(d["level"], c.next);
    EXPECT_EQ(d["durable"]["level"], c.next);
    // The found list has to be emptied along with the level change. Its entries are bare word
    // numbers, so leftovers would mark words of the next board as found.
    EXPECT_EQ(d["durable"]["number"], "");
    EXPECT_FALSE(d["shown"]["words"]);
    EXPECT_FALSE(d["shown"]["hintButton"]);
    EXPECT_FALSE(d["shown"]["board"]);
    EXPECT_TRUE(d["shown"]["nextButton"]);
    s.Do("tap next\n");
    d = s.Dump();
    EXPECT_EQ(d["counter"], std::to_string(c.next) + "/100");
    EXPECT_TRUE(d["shown"]["board"]);
    EXPECT_FALSE(d["shown"]["winPanel"]);
    EXPECT_EQ(d["state"], "play");
    // Found labels are black, so a fresh board must not have a black one, even when level 100
    // follows itself.
    EXPECT_TRUE(std::none_of(d["words"].begin(), d["words"].end(), [](const Json& w) { return w["color"] == "#000000FF"; }));
  }
}

TEST(Completion, WinPanelWaitsForTheInterstitialOnlyWhenOneIsReady) {
  // No interstitial: the panel comes exactly 2 s after the sixth word.
  {
    Scenario s;
    s.Do(std::string(kNoInterstitial) + "store number=0,1,2,3,4,5\nstyle 1\nstart\n");
    s.Do("frames 238\n");  // frame 239: the restore finds the sixth word next frame
    s.Do("frames 1\n");
    ASSERT_EQ(s.Dump()["state"], "win");
    // The win falls on frame 240, and 2 s are 240 frames. This stops at frame 479, one short of
    // the panel.
    s.Do("frames 239\n");
    EXPECT_FALSE(s.Dump()["shown"]["winPanel"]);
    s.Do("frames 1\n");
    EXPECT_TRUE(s.Dump()["shown"]["winPanel"]);
  }
  // A ready interstitial: shown 2 s after the win, the panel only when it closes.
  {
    Scenario s;
    // The win is at frame 240 and the video opens at 480; with close=3 it ends at about frame 840.
    // The 4.1 s wait reaches frame 493, the next 2.8 s frame 829 and the last 0.2 s frame 853.
    s.Do("adplayer close=3\nstore number=0,1,2,3,4,5\nstyle 1\nstart\nwait 4.1\n");
    Json d = s.Dump();
    EXPECT_TRUE(Contains(d["ads"]["calls"], "show interstitial"));
    EXPECT_EQ(d["ads"]["interstitial"], "shown");
    s.Do("wait 2.8\n");
    EXPECT_FALSE(s.Dump()["shown"]["winPanel"]);
    s.Do("wait 0.2\n");
    EXPECT_TRUE(s.Dump()["shown"]["winPanel"]);
  }
}

TEST(Completion, ReleasingTouchesDuringThePauseStartsNoSecondCompletion) {
  Scenario s;
  // The dump in the middle takes the first win sound out of the log, so a "win" found afterwards
  // could come only from a second completion. The touches after it drag an already found word
  // again and tap a bare cell.
  s.Do(std::string(kNoInterstitial) + "style 3\nstart\nwait 1.6\n" + DragAllWords(1) + "dump\n" + DragWord(1, 0) +
       "down 1 1\nup\nwait 2.1\n");
  const Json d = s.Dump();
  EXPECT_EQ(d["wins"], 1);
  EXPECT_EQ(Count(d["sounds"], "win"), 0);
  // A second completion would have moved the level on to 3.
  EXPECT_EQ(d["level"], 2);
}

TEST(Completion, BannerRenewedAtTheSecondAndFourthWin) {
  Scenario s;
  // This dump clears the ad calls of start-up, so that later dumps show just what the wins and new
  // boards asked for.
  s.Do(std::string(kNoInterstitial) + "style 3\nstart\nwait 2\ndump\n");
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("win " + std::to_string(level));
    // The fifth board offers the rate board, which covers the grid until it is closed.
    s.Do("wait 1.6\ntap close\n" + DragAllWords(level));
    // Dumping here and again after Next splits the calls in two: the banner is renewed at the win
    // itself, the rect by the time the next board is up. The interstitial is loaded again for
    // every board.
    const Json atWin = s.Dump();
    const bool even = level % 2 == 0;
    EXPECT_EQ(Contains(atWin["ads"]["calls"], "new banner demo/banner/high"), even);
    s.Do("wait 3.5\ntap next\n");
    const Json atBoard = s.Dump();
    EXPECT_EQ(Contains(atBoard["ads"]["calls"], "new rect demo/rect/high"), even);
    EXPECT_TRUE(Contains(atBoard["ads"]["calls"], "load interstitial demo/interstitial/high"));
  }
}

TEST(Completion, ClosingBeforeTheWinPanelCompletesTheLevelAgainOnRestart) {
  const std::string upToTheSixthWord =
      std::string(kNoInterstitial) + "store number=0,1,2,3,4\nstyle 3\nstart\nwait 1.6\n" + DragWord(1, 5) + "dump\n";
  // A normal exit persists the unsaved sixth word: the next start completes the level again.
  {
    Scenario s;
    s.Do(upToTheSixthWord + "restart\nwait 1.6\n");
    const Json d = s.Dump();
    EXPECT_EQ(d["state"], "win");
    EXPECT_EQ(d["level"], 1);
    s.Do("wait 2.1\n");
    EXPECT_TRUE(s.Dump()["shown"]["winPanel"]);
    EXPECT_EQ(s.Dump()["durable"]["level"], 2);
  }
  // A crash keeps only what was committed: the sixth word was, with its frame, so the next
  // start completes the level as well; with the store failing it was not, and it is simply
  // not restored.
  {
    Scenario s;
    s.Do(upToTheSixthWord + "crash\nwait 1.6\n");
    EXPECT_EQ(s.Dump()["state"], "win");
  }
  {
    Scenario s;
    s.Do(std::string(kNoInterstitial) + "store number=0,1,2,3,4\nstyle 3\nstart\nwait 1.6\n");
    s.host().settingsBlob.failCommits = true;
    s.Do(DragWord(1, 5));
    s.host().settingsBlob.failCommits = false;
    s.Do("crash\nwait 1.6\n");
    const Json d = s.Dump();
    EXPECT_EQ(d["state"], "play");
    EXPECT_EQ(FoundLabels(d), (std::vector<bool>{true, true, true, true, true, false}));
  }
}

TEST(Hint, RevealsTheFirstUnfoundWord) {
  struct Case {
    std::vector<int> found;
    int revealed;
  };
  // The order in which words were found does not matter: with 3, 0 and 1 found, the hint takes 2,
  // the lowest number still open.
  for (const Case& c : {Case{{0, 1}, 2}, Case{{0}, 1}, Case{{1, 2}, 0}, Case{{3, 0, 1}, 2}}) {
    std::string drags;
    for (int k : c.found) drags += DragWord(1, k);
    Scenario s;
    s.Do("style 3\nstart\nwait 1.6\n" + drags + "tap hint\ntap hint-yes\n");
    Json d = s.Dump();
    EXPECT_TRUE(Contains(d["ads"]["calls"], "show rewarded"));
    EXPECT_TRUE(d["shown"]["hintBoard"]);  // open behind the video
    // The wait covers both the reward and the close of the video, after which the hint board must
    // be gone and the banner visible.
    s.Do("wait 2.1\n");
    d = s.Dump();
    std::vector<bool> want(6, false);
    for (int k : c.found) want[std::size_t(k)] = true;
    want[std::size_t(c.revealed)] = true;
    EXPECT_EQ(FoundLabels(d), want);
    EXPECT_FALSE(d["shown"]["hintBoard"]);
    EXPECT_TRUE(d["ads"]["banner"]["visible"]);
  }
}

TEST(Hint, CancelsADragInProgressBeforeTheReveal) {
  Scenario s;
  // The drag begins 1.9 s after the hint is confirmed, shortly before the reveal, and the 0.3 s
  // wait below carries it across.
  s.Do("style 3\nstart\nwait 1.6\ntap hint\ntap hint-yes\nwait 1.9\ndown 1 1\nmove 2 1\n");
  ASSERT_EQ(s.Dump()["selection"].size(), 2u);
  s.Do("wait 0.3\n");
  const Json d = s.Dump();
  EXPECT_EQ(FoundLabels(d)[0], true);
  EXPECT_TRUE(d["selection"].empty());
  // Cell 1 is (2, 1), which the drag coloured and the revealed word, down column 1 from row 2,
  // does not touch. Its colour can therefore come back only through the cancel.
  EXPECT_EQ(d["cells"][1]["color"], d["cells"][1]["oColor"]);
}

TEST(Hint, RevealingTheSixthWordCompletesTheLevel) {
  // Five words are restored first, so the reveal supplies the sixth and has to run the same
  // completion as a dragged word.
  const auto d = RunScenario("store number=0,1,2,3,4\nstyle 3\nstart\nwait 1.6\ntap hint\ntap hint-yes\nwait 2.1\ndump\n").at(0);
  EXPECT_EQ(d["state"], "win");
  EXPECT_EQ(d["sounds"].back(), "win");
}

TEST(Hint, NoVideoShowsTheNoticeForOneAndAHalfSeconds) {
  Scenario s;
  s.Do(std::string(kNoRewarded) + "style 3\nstart\nwait 2\ndump\ntap hint\ntap hint-yes\n");
  Json d = s.Dump();
  EXPECT_FALSE(d["shown"]["hintBoard"]);
  EXPECT_TRUE(d["shown"]["noAdsNotice"]);
  // One click for the hint button and one for the confirmation; the dump before the taps removed
  // the intro from the log.
  EXPECT_EQ(d["sounds"], Json::array({"click", "click"}));
  // 1.45 s and then 1.55 s enclose the notice's 1.5 s.
  s.Do("wait 1.45\n");
  EXPECT_TRUE(s.Dump()["shown"]["noAdsNotice"]);
  s.Do("wait 0.1\n");
  EXPECT_FALSE(s.Dump()["shown"]["noAdsNotice"]);
}

TEST(Hint, ClosingTheVideoWithoutTheRewardRevealsNothing) {
  const auto d = RunScenario("adplayer reward=skip\nstyle 3\nstart\nwait 1.6\ntap hint\ntap hint-yes\nwait 3\ndump\n").at(0);
  EXPECT_EQ(d["found"], 0);
  // The hint board closes with a reveal, so without the reward it stays open and the player can
  // try again.
  EXPECT_TRUE(d["shown"]["hintBoard"]);
  // The next video is asked for when the last one closes.
  EXPECT_TRUE(Contains(d["ads"]["calls"], "load rewarded demo/rewarded/high"));
}

TEST(Hint, ARewardAfterTheLevelIsCompleteDoesNothing) {
  Scenario s;
  s.Do(std::string(kNoInterstitial) + "store number=0,1,2,3,4,5\nstyle 3\nstart\nwait 1.6\ndump\n");
  s.Do("tap hint\ntap hint-yes\nwait 1.5\n");
  const Json d = s.Dump();
  EXPECT_EQ(Count(d["sounds"], "correct"), 0);
  EXPECT_EQ(d["store"]["number"], "0,1,2,3,4,5,0,1,2,3,4,5");  // restored and appended, nothing revealed
}

TEST(Hint, NotForSaleOnceNothingIsLeftToReveal) {
  // All six found by hand: in the pause before the win panel the hint buys nothing, and the
  // level goes on to the win panel as usual.
  {
    Scenario s;
    s.Do("style 3\nstart\nwait 1.6\n" + DragAllWords(1) + "dump\ntap hint\ntap hint-yes\n");
    Json d = s.Dump();
    EXPECT_FALSE(d["shown"]["hintBoard"]);
    // The tap is heard, and a notice says why nothing opens.
    EXPECT_EQ(d["sounds"], Json::array({"click"}));
    EXPECT_TRUE(d["shown"]["noHintNotice"]);
    EXPECT_FALSE(Contains(d["ads"]["calls"], "show rewarded"));
    // The pause, then the interstitial, closed after a second.
    s.Do("wait 3.1\n");
    d = s.Dump();
    EXPECT_TRUE(Contains(d["ads"]["calls"], "show interstitial"));
    EXPECT_TRUE(d["shown"]["winPanel"]);
    EXPECT_TRUE(d["shown"]["nextButton"]);
  }
  // Five found and the sixth already earned, its reveal still on the way.
  {
    Scenario s;
    // At 1.1 s after the confirmation the reward is in but the word is not yet marked, so five
    // found words alone would still allow a sale. The earned reveal has to count too.
    s.Do("store number=0,1,2,3,4\nstyle 3\nstart\nwait 1.6\ntap hint\ntap hint-yes\nwait 1.1\ndump\ntap hint\n");
    const Json d = s.Dump();
    EXPECT_FALSE(d["shown"]["hintBoard"]);
    EXPECT_EQ(d["sounds"], Json::array({"click"}));
    EXPECT_TRUE(d["shown"]["noHintNotice"]);
    s.Do("wait 1\n");
    // Refusing the second hint must not disturb the first: its reveal arrives and completes the
    // level.
    EXPECT_EQ(s.Dump()["state"], "win");
  }
}

TEST(Settings, EscapeClosesSettingsBeforeHintAndAlwaysTheRateBoard) {
  struct Case {
    bool settings, hint, rate;
    bool settingsAfter, hintAfter;
  };
  // With settings and hint both open, one tap closes settings and leaves the hint board for the
  // next. The rate board closes in the same tap whatever else is open.
  for (const Case c : {Case{true, false, true, false, false}, Case{true, true, false, false, true},
                       Case{false, true, true, false, false}, Case{false, false, false, false, false},
                       Case{true, true, true, false, true}}) {
    Scenario s;
    s.Do("style 3\nstart\nwait 1.6\ndump\n");
    GamePlay& g = s.game();
    // Setting the boards directly allows combinations that taps may not reach, and adds no clicks
    // to the log.
    g.settingBoard->SetActive(c.settings);
    g.hintBoard->SetActive(c.hint);
    g.rateBoard->SetActive(c.rate);
    s.Do("tap close\n");
    const Json d = s.Dump();
    EXPECT_EQ(d["shown"]["settingsBoard"], c.settingsAfter);
    EXPECT_EQ(d["shown"]["hintBoard"], c.hintAfter);
    EXPECT_FALSE(d["shown"]["rateBoard"]);
    // The tap makes exactly one click, even in the case where no board was open.
    EXPECT_EQ(d["sounds"], Json::array({"click"}));
  }
}

TEST(Settings, SoundOffSurvivesARestart) {
  Scenario s;
  s.Do("style 3\nstart\nwait 1.6\ntap settings\ntap sound\n");
  Json d = s.Dump();
  EXPECT_TRUE(d["shown"]["muteSymbol"]);
  // A stored 1 means sound off and 0 means on; the tap commits it at once.
  EXPECT_EQ(d["durable"]["soundState"], 1);
  s.Do("restart\nwait 1.6\n" + DragWord(1, 1) + "tap settings\n");
  d = s.Dump();
  EXPECT_FALSE(d["sound"]);
  EXPECT_TRUE(d["shown"]["muteSymbol"]);
  EXPECT_TRUE(d["sounds"].empty());
  // The found word shows that the drag did register, so the empty sound log above is due to the
  // mute.
  EXPECT_EQ(d["found"], 1);
  // Switching sound on makes no click for that tap; the next tap is heard.
  s.Do("tap sound\n");
  EXPECT_TRUE(s.Dump()["sounds"].empty());
  s.Do("tap close\n");
  d = s.Dump();
  EXPECT_EQ(d["sounds"], Json::array({"click"}));
  EXPECT_EQ(d["durable"]["soundState"], 0);
  EXPECT_FALSE(d["shown"]["settingsBoard"]);
}

TEST(Settings, MoreGamesOpensTheMakersPageAndStoresNothing) {
  const auto d = RunScenario("style 3\nstart\nwait 1.6\ntap settings\ntap more-games\ndump\n").at(0);
  // The very link the build names (the tests' builds name one of their own): the screen and
  // the link check read the same setting, so the check lets it through.
  EXPECT_EQ(d["links"], Json::array({kMoreGamesLink}));
  EXPECT_EQ(d["durable"]["rate"], 0);
}

TEST(Settings, ALinkThatCannotOpenSaysSo) {
  for (const char* control : {"more-games", "rate"}) {
    SCOPED_TRACE(control);
    Scenario s;
    s.Do("links fail\nstyle 3\nstart\nwait 1.6\ntap settings\ntap " + std::string(control) + "\n");
    Json d = s.Dump();
    // The attempt is logged even though opening fails, so the count tells a refused link from a
    // tap that did nothing.
    EXPECT_EQ(d["links"].size(), 1u);
    EXPECT_TRUE(d["shown"]["noLinkNotice"]);
    s.Do("wait 1.45\n");
    EXPECT_TRUE(s.Dump()["shown"]["noLinkNotice"]);
    s.Do("wait 0.1\n");
    EXPECT_FALSE(s.Dump()["shown"]["noLinkNotice"]);
  }
  // A link that opens shows no notice.
  const auto d = RunScenario("style 3\nstart\nwait 1.6\ntap settings\ntap more-games\ndump\n").at(0);
  EXPECT_FALSE(d["shown"]["noLinkNotice"]);
}

TEST(Settings, TapsOnHiddenControlsDoNothing) {
  // The settings board, win panel and hint board are all closed, so the four controls on them are
  // hidden. The first dump clears the intro sound, and the second is the one examined.
  const auto d = RunScenario("style 3\nstart\nwait 1.6\ndump\ntap sound\ntap rate\ntap next\ntap hint-yes\ndump\n").at(1);
  EXPECT_TRUE(d["sounds"].empty());
  EXPECT_TRUE(d["links"].empty());
  // One start frame plus 1.6 * 120 = 192 frames: the ignored taps used up no frames.
  EXPECT_EQ(d["frame"], 193);
}

TEST(Settings, PrivacyOptionsRunTheConsentFlowAgain) {
  Scenario s;
  // The dump before the taps clears the start-up calls, so the initialisation and loads checked
  // below belong to the second run of the flow.
  s.Do("style 3\nstart\nwait 2\ndump\ntap settings\ntap privacy\nwait 1.2\n");
  const Json d = s.Dump();
  // The reference points into the dump, so the dump has to stay in a named variable for as long as
  // it is read.
  const Json& calls = d["ads"]["calls"];
  EXPECT_EQ(s.host().consent.resets(), 1);
  ASSERT_TRUE(Contains(calls, "init"));
  for (const char* load : {"load rewarded demo/rewarded/high", "new banner demo/banner/high", "new rect demo/rect/high",
                           "load interstitial demo/interstitial/high"})
    EXPECT_TRUE(Contains(calls, load)) << load;
}

TEST(Controls, FireOnReleaseOverTheSameControlOnly) {
  struct Case {
    const char* name;
    bool cancel;         // the system cancels the touch instead of a release
    bool slideAway;      // released somewhere else
    bool opens;
  };
  for (const Case c : {Case{"release", false, false, true}, Case{"cancelled", true, false, false},
                       Case{"slid away", false, true, false}}) {
    Scenario s;
    s.Do("style 3\nstart\nwait 1.6\n");
    HeadlessHost& host = s.host();
    // The host is driven directly because press, slide and release or cancel must be separate
    // events here. The frame between them lets the game take in the press first.
    const Vec2 at = host.game().control("hint")->CanvasRect().Center();
    host.FingerDown(0, at);
    host.Frame();
    // Moving 300 units up leaves the hint button, so the release that follows lands elsewhere and
    // must not open the board.
    if (c.slideAway) host.FingerMove(0, {at.x, at.y - 300});
    if (c.cancel)
      host.FingerCancel(0);
    else
      host.FingerUp(0);
    host.Frame();
    EXPECT_EQ(s.Dump()["shown"]["hintBoard"], c.opens) << c.name;
  }
}
