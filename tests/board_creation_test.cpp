// The game screen's start-up and the board of a level, through the headless host.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "ads/ad_units.h"
#include "levels/levels.h"
#include "platform/names.h"
#include "scenario.h"

namespace {

// The letters each placed word writes, by cell index.
std::map<int, char> PlacedLetters(int level) {
  // Builds its own catalogue instead of reading the running game, so the expected letters come
  // from the level data and not from the board under test.
  Levels levels;
  levels.Awake();
  std::map<int, char> placed;
  const auto& res = levels.GetLevelRes(level);
  const auto& pos = levels.GetLevelPos(level);
  for (std::size_t k = 0; k < res.size(); ++k) {
    std::string w = res[k];
    // Spaces take no cell: DIM SUM is seven characters on the list but walks six cells. Erasing
    // them first keeps w[j] in step with cells[j].
    std::erase(w, ' ');
    const auto cells = PlacementWalk(pos[k].pos, pos[k].d, int(w.size()));
    // A cell shared by two words is written twice and keeps the later word's letter. That loses
    // nothing as long as crossings agree, as in level 1, where CAT and DUCK both write C at cell
    // 40.
    for (std::size_t j = 0; j < cells.size(); ++j) placed[cells[j]] = w[j];
  }
  return placed;
}

// Checks a dump taken before any word is found, when all six list entries are still white. A
// failed ASSERT here returns from this helper only, so the calling test carries on with its own
// checks.
void ExpectBoardOfLevel(const Json& dump, int level) {
  Levels levels;
  levels.Awake();
  EXPECT_EQ(dump["counter"], std::to_string(level) + "/100");
  // Titles are indexed from zero while the other lookups take the level number itself, hence the
  // minus one.
  EXPECT_EQ(dump["title"], levels.GetLevelTle()[std::size_t(level - 1)]);
  ASSERT_EQ(dump["words"].size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(dump["words"][k]["text"], levels.GetLevelRes(level)[k]);
    EXPECT_EQ(dump["words"][k]["color"], "#FFFFFFFF");
  }
  ASSERT_EQ(dump["cells"].size(), 90u);
  const auto placed = PlacedLetters(level);
  const std::string letters = Letters(dump);
  for (int i = 0; i < 90; ++i) {
    // Cells under a placed word must hold that exact letter. The rest are random filler, so only
    // their range, A to Z, can be checked.
    if (placed.count(i))
      EXPECT_EQ(letters[std::size_t(i)], placed.at(i)) << "cell " << i;
    else
      EXPECT_TRUE(letters[std::size_t(i)] >= 'A' && letters[std::size_t(i)] <= 'Z') << "cell " << i;
  }
}

}  // namespace

// With no store line in the script the game falls back to level 1, and the dump shows that level
// written to the store as well.
TEST(BoardCreation, EmptyStoreOpensLevelOne) {
  const auto dumps = RunScenario("start\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  const Json& d = dumps[0];
  ExpectBoardOfLevel(d, 1);
  EXPECT_EQ(d["level"], 1);
  EXPECT_EQ(d["found"], 0);
  EXPECT_EQ(d["state"], "play");
  EXPECT_EQ(d["dir"], "None");
  EXPECT_TRUE(d["selection"].empty());
  EXPECT_EQ(d["store"]["level"], 1);
  // Level 1's CAT and DUCK share cell 40.
  EXPECT_EQ(Letters(d)[40], 'C');
}

// Level 2 is opened as well because its list holds a word with a space, which sends PlacedLetters
// through its space-erasing step.
TEST(BoardCreation, OpensTheStoredLevel) {
  const Json d = RunScenario("store level=37\nstart\ndump\n").at(0);
  ExpectBoardOfLevel(d, 37);
  EXPECT_EQ(d["level"], 37);
  ExpectBoardOfLevel(RunScenario("store level=2\nstart\ndump\n").at(0), 2);
}

// The store can be edited outside the game; a level the catalogue lacks is brought into range.
TEST(BoardCreation, StoredLevelOutsideTheCatalogueIsClamped) {
  struct Case {
    const char* stored;
    int opens;
  };
  // 0 and 101 sit just outside either end of the range. The two int limits would expose a clamp
  // that does arithmetic on the value, such as subtracting one, before comparing it.
  for (const Case c : {Case{"0", 1}, Case{"-5", 1}, Case{"101", 100}, Case{"2147483647", 100}, Case{"-2147483648", 1}}) {
    const auto d = RunScenario(std::string("store level=") + c.stored + "\nstart\ndump\n").at(0);
    EXPECT_EQ(d["level"], c.opens) << c.stored;
    EXPECT_EQ(d["counter"], std::to_string(c.opens) + "/100") << c.stored;
  }
}

TEST(BoardCreation, SpacedWordKeepsItsSpaceOnTheListOnly) {
  const auto d = RunScenario("store level=2\nstart\ndump\n").at(0);
  EXPECT_EQ(d["words"][4]["text"], "DIM SUM");
  const std::string letters = Letters(d);
  std::string placed;
  // Each index is 8 less than the one before. On a grid nine cells wide that is one row up and one
  // column right, so the word climbs diagonally from cell 46 to cell 6 with no gap where the space
  // was.
  for (int i : {46, 38, 30, 22, 14, 6}) placed += letters[std::size_t(i)];
  EXPECT_EQ(placed, "DIMSUM");
}

// Calls CreatBoard directly, so a second board is built without finishing the first level.
// Comparing pointers shows the cells are the same objects in the same order, and the child count
// shows none were added beside them.
TEST(BoardCreation, LaterBoardsReuseTheSameCells) {
  Scenario s;
  // The one-by-one intro leaves every letter hidden when board creation returns.
  s.Do("style 3\nstart\n");
  GamePlay& g = s.game();
  const std::vector<ItemScr*> first = g.cells();
  ASSERT_EQ(first.size(), 90u);
  // Mark a cell as a finished word would, to see the next board put it back to white.
  first[3]->SetTxtColor(Color{0, 0.5f, 1, 1});
  first[3]->SetOcolor();
  // Shown by hand so that the hidden state checked below must come from the second CreatBoard and
  // not be left over from the first.
  first[3]->t->Show();
  g.CreatBoard(5, false);
  EXPECT_EQ(g.cells(), first);
  EXPECT_EQ(g.board->children().size(), 90u);
  // Dumped with no wait after CreatBoard, since the intro would begin to reveal letters.
  const Json d = s.Dump();
  ExpectBoardOfLevel(d, 5);
  for (const auto& cell : d["cells"]) {
    EXPECT_EQ(cell["color"], "#FFFFFFFF");
    EXPECT_EQ(cell["oColor"], "#FFFFFFFF");
    EXPECT_FALSE(cell["shown"]);
  }
  EXPECT_EQ(g.boardsShown(), 2);
  ASSERT_EQ(g.wordCells().size(), 6u);
  EXPECT_EQ(g.wordCells()[4]->size(), 9u);  // "SUNFLOWER"
}

TEST(BoardCreation, ANewBoardStartsEveryLetterAtUnitScale) {
  // Letters found on the last board must not stay enlarged on the next, whatever its intro.
  for (int style = 1; style <= 3; ++style) {
    SCOPED_TRACE(style);
    Scenario s;
    // The waits let the intro finish before the drags, and the end-of-level sequence bring up the
    // next button before it is tapped.
    s.Do("style " + std::to_string(style) + "\nstart\nwait 2.5\n" + DragAllWords(1) + "wait 3.5\n");
    Json d = s.Dump();
    // Fatal, because without the button the tap could not lead to level 2 and the scale checks
    // would look at the wrong board.
    ASSERT_TRUE(d["shown"]["nextButton"]);
    s.Do("tap next\nwait 2.5\n");
    d = s.Dump();
    ASSERT_EQ(d["level"], 2);
    for (const auto& cell : d["cells"]) {
      EXPECT_EQ(cell["scale"], 1.0);
      EXPECT_EQ(cell["oScale"], 1.0);
    }
  }
}

TEST(BoardCreation, TestModeTintsEachPlacedWord) {
  Scenario s;
  s.Do("start\n");
  GamePlay& g = s.game();
  g.CreatBoard(1, true);
  for (const auto& word : g.wordCells()) {
    // Every letter of a word carries the same palette colour; shared cells carry the later word's.
    const Color tint = word->back()->GetTxtColor();
    EXPECT_FALSE(ColorEquals(tint, kOpaqueWhite));
    EXPECT_TRUE(std::any_of(g.colors.begin(), g.colors.end(), [&](Color c) { return ColorEquals(c, tint); }));
  }
}

// The second argument seeds the filler. Level 1's words cover 23 distinct cells, 25 letters less
// two shared cells, so the other 67 are what seeds 7 and 8 can make differ.
TEST(BoardCreation, TheSameSeedBuildsTheSameBoard) {
  const std::string a = Letters(RunScenario("start\ndump\n", 7).at(0));
  EXPECT_EQ(a, Letters(RunScenario("start\ndump\n", 7).at(0)));
  EXPECT_NE(a, Letters(RunScenario("start\ndump\n", 8).at(0)));
}

// The runner's catalogue listing against the level table as published, letter for letter.
TEST(SimCatalogue, ListsEveryLevelAsPublished) {
  // The deleter closes the pipe on every way out of the test, including a failed ASSERT.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(WORDSEARCH_SIM " --levels", "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
  const Json listed = Json::parse(out);
  std::ifstream table(std::string(WORDSEARCH_TEST_DATA) + "/levels.tsv");
  ASSERT_TRUE(table);
  int rows = 0;
  // The row number doubles as the index into the listing, so both must be in level order. A table
  // longer than the listing makes at() throw, and the two counts at the end catch a shorter one.
  for (std::string line; std::getline(table, line); ++rows) {
    std::istringstream cols(line);
    std::string level, title, word;
    std::getline(cols, level, '\t');
    std::getline(cols, title, '\t');
    const Json& entry = listed.at(std::size_t(rows));
    EXPECT_EQ(entry["level"], std::stoi(level));
    EXPECT_EQ(entry["title"], title);
    for (std::size_t k = 0; std::getline(cols, word, '\t'); ++k) {
      // Rebuilds the table's column form, word:position:direction, so one comparison covers all
      // three. Level 1's first entry begins DOG:9: and ends with its direction.
      const std::string listedWord = entry["words"][k]["word"].get<std::string>() + ":" +
                                     std::to_string(entry["words"][k]["pos"].get<int>()) + ":" +
                                     entry["words"][k]["dir"].get<std::string>();
      EXPECT_EQ(listedWord, word) << "level " << level;
    }
  }
  EXPECT_EQ(rows, 100);
  EXPECT_EQ(listed.size(), 100u);
}

TEST(SimScript, UnreadableLinesStopTheRunBeforeAnythingRuns) {
  struct Case {
    const char* script;
    int line;
  };
  for (const Case c : {Case{"start\nfly\n", 2}, Case{"start\nstore level=3\n", 2}, Case{"frames 3\n", 1},
                       Case{"# note\n\nstart\nwait soon\n", 4}, Case{"start\ndrag 1 1 3 2\n", 2},
                       Case{"start\ntap door\n", 2}, Case{"store level=x\n", 1}, Case{"store colour=1\n", 1},
                       Case{"ads banner Low fill\n", 1}, Case{"start\nstart\n", 2}}) {
    std::istringstream in(c.script);
    try {
      ParseScript(in);
      // Reached only when ParseScript did not throw. It is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.script;
    }
  }
}

// Keys, advert formats, price floors and controls are each spelled by one table: every name in
// it reads in a script and plays as what it names (a control is bound by the layout, a floor
// scripts its own unit); a name outside it is refused with the known ones listed, by the reader
// and by the table itself, where the runner once took an unknown floor for AllPrices.
TEST(SimScript, EveryNameOfEachTableReadsAndPlaysAndNoOtherDoes) {
  Scenario s;
  for (const auto& [format, formatName] : kAdFormatNames.entries)
    for (const auto& [floor, floorName] : kPriceFloorNames.entries) {
      s.Do("ads " + std::string(formatName) + " " + std::string(floorName) + " noshow");
      const auto& outcomes = s.host().ads.script.outcomes;
      const auto it = outcomes.find(UnitOf(FloorsOf(ShippedAdUnits(), format), floor));
      EXPECT_TRUE(it != outcomes.end() && it->second == AdOutcome::NoShow) << formatName << " " << floorName;
    }
  EXPECT_EQ(s.host().ads.script.outcomes.size(), 12u) << "two names scripted one unit";
  s.Do("start\nwait 1");
  for (const std::string_view name : kControlNames) {
    EXPECT_NE(s.host().game().control(std::string(name)), nullptr) << name;
    EXPECT_NO_THROW(s.Do("tap " + std::string(name))) << name;
  }
  for (const auto& [key, name] : kKeyNames.entries) EXPECT_NO_THROW(s.Do("key " + std::string(name))) << name;

  struct Case {
    const char* line;
    std::vector<std::string> known;
  };
  for (const Case& c : {Case{"ads banner Low fill", {"High", "Medium", "AllPrices"}},
                        Case{"ads popup High fill", {"interstitial", "rewarded", "banner", "rect"}},
                        Case{"start\nkey escape", {"back", "next", "activate", "down"}},
                        Case{"start\ntap close-hint", {"close-settings", "close-rate", "close", "next"}}}) {
    std::istringstream in(c.line);
    try {
      ParseScript(in);
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const ScriptError& e) {
      for (const std::string& name : c.known) EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(kPriceFloorNames.Find("Low").has_value()) << "an unknown floor was taken";
  EXPECT_EQ(kPriceFloorNames.Unknown("Low", "price floor"), "\"Low\" is no price floor (known: High|Medium|AllPrices)");
}

TEST(SimScript, ExitCodeAndMessageForAnUnreadableLine) {
  // The doubled backslashes leave \n for the shell's printf to turn into line ends. A pipeline's
  // status is that of its last command, so the code checked is the runner's.
  const int status = std::system("printf 'start\\nwait x\\n' | " WORDSEARCH_SIM " - 2>/tmp/sim-err.txt >/dev/null");
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream err("/tmp/sim-err.txt");
  std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  // rfind with position 0 can match only at the very start, so this is a starts-with test that
  // leaves the rest of the message free.
  EXPECT_EQ(message.rfind("line 2: ", 0), 0u) << message;
}
