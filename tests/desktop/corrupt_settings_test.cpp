// Whatever lies in the settings file, the game starts, on safe values: a level from 1 to 100,
// and the six word labels black exactly for the words counted as found. Each file goes through
// the real store on the real disk, and the game that ships runs on top of it.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/desktop/file_blob.h"
#include "hosts/desktop/tests/folder_files.h"
#include "hosts/headless/headless_host.h"

namespace fs = std::filesystem;
using services::SettingValues;

namespace {

// The game on a settings file: the headless host, a null front end of the app that ships,
// with its settings in the desktop's own file blob.
class HostOnFile {
 public:
  explicit HostOnFile(const std::string& path) : blob_(path, disk_) {
    host_.ForceIntroStyle(3);
    host_.UseSettings(blob_);
    host_.Start();
  }

  // Runs the intro; returns the first broken promise, or "".
  std::string StartAndRun(double seconds = 1.6) {
    const int frames = int(std::lround(seconds * host_.game().runtime().clock().rate()));
    for (int i = 0; i <= frames; ++i) {
      if (i > 0) host_.Frame();
      if (std::string broken = Check(); !broken.empty()) return broken + " at frame " + std::to_string(i);
    }
    return "";
  }
  const GamePlay& game() { return host_.game().gamePlay(); }
  services::WriteBehindStore& store() { return host_.app().store(); }

 private:
  std::string Check() {
    const GamePlay& g = game();
    if (g.level() < 1 || g.level() > 100) return "level " + std::to_string(g.level());
    if (g.foundCount() < 0 || g.foundCount() > 6) return "found count " + std::to_string(g.foundCount());
    if (g.res.size() != 6) return "not six labels";
    int black = 0;
    for (const Element* label : g.res) black += ColorEquals(label->color(), kOpaqueBlack);
    if (black != g.foundCount())
      return std::to_string(black) + " black labels for " + std::to_string(g.foundCount()) + " found";
    return "";
  }

  desktop::Disk disk_;
  desktop::FileBlob blob_;
  HeadlessHost host_;
};

class CorruptSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestFolder("corrupt");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.txt").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A fresh folder holding only `text` as the settings file.
  void Place(const std::string& text) {
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    std::ofstream(path_, std::ios::binary) << text;
  }

  fs::path dir_;
  std::string path_;
};

const SettingValues kSaved{{"level", 37}, {"number", std::string("3,0,5")}, {"rate", 1}, {"soundState", 0}};

std::string Signed(const std::string& lines) { return services::SignSettingsBody("wordsearch-settings 1\n" + lines); }

TEST_F(CorruptSettings, EachKindOfBadFileStartsTheGameOnSafeValues) {
  const std::string good = services::SerializeSettings(kSaved);
  std::string crlf;
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string junk(4096, '\0');
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 2654435761u) >> 13);
  // Junk in the list, up to near the size cap, and far past it.
  std::string longList = "0";
  while (longList.size() < 60000) longList += ",-1,x,99999999999,2";
  std::string hugeList = longList;
  while (hugeList.size() < (10u << 20)) hugeList += ",-1,x,99999999999,2";

  const struct {
    const char* what;
    std::string text;
    int level;       // the level the game opens
    int found;       // words it shows as found
    bool keptAside;  // the file was refused whole
  } cases[] = {
      {"the file as the game wrote it", good, 37, 3, false},
      {"empty", "", 1, 0, true},
      {"binary junk", junk, 1, 0, true},
      {"10 MB of junk", std::string(10u << 20, '\x9c'), 1, 0, true},
      {"a wrong checksum", good.substr(0, good.size() - 3) + "00\n", 1, 0, true},
      {"no checksum line", good.substr(0, good.rfind("crc32")), 1, 0, true},
      {"line ends rewritten by an editor", crlf, 1, 0, true},
      {"a key given twice", Signed("int level 5\nint level 60\n"), 1, 0, true},
      {"an int that is text", Signed("int level five\n"), 1, 0, true},
      {"an unknown type", Signed("float level 5\n"), 1, 0, true},
      {"another format version", services::SignSettingsBody("wordsearch-settings 2\nint level 5\n"), 1, 0, true},
      // Signed, so the file is read; the game itself keeps what it reads in range.
      {"level 0", Signed("int level 0\n"), 1, 0, false},
      {"a negative level", Signed("int level -5\n"), 1, 0, false},
      {"level 101", Signed("int level 101\n"), 100, 0, false},
      {"the largest int as level", Signed("int level 2147483647\n"), 100, 0, false},
      {"the smallest int as level", Signed("int level -2147483648\n"), 1, 0, false},
      {"the level stored as text", Signed("string level \"12\"\n"), 1, 0, false},
      {"the found words stored as an int", Signed("int level 4\nint number 3\n"), 4, 0, false},
      {"found words with junk", Signed("int level 4\nstring number \"0,junk,,5,\\x01,3a\"\n"), 4, 2, false},
      {"negative and out-of-range indexes", Signed("string number \"-1,6,7,-2147483648,99999999999\"\n"), 1, 0,
       false},
      {"the same word twice", Signed("string number \"2,2,2\"\n"), 1, 1, false},
      {"all six words", Signed("int level 9\nstring number \"5,4,3,2,1,0\"\n"), 9, 6, false},
      {"a 60 KB list of found words", Signed("int level 3\nstring number \"" + longList + "\"\n"), 3, 2, false},
      {"a signed file past the size cap", Signed("int level 3\nstring number \"" + hugeList + "\"\n"), 1, 0, true},
      {"sound and rate out of range", Signed("int level 2\nint rate -7\nint soundState 9\n"), 2, 0, false},
      {"keys the game does not know", Signed("int levels 50\nstring x \"y\"\n"), 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.text);
    HostOnFile run(path_);
    EXPECT_EQ(run.store().keptAside().empty(), !c.keptAside);
    ASSERT_EQ(run.StartAndRun(), "");
    EXPECT_EQ(run.game().level(), c.level);
    EXPECT_EQ(run.game().foundCount(), c.found);
  }
}

// The values of the game's keys the store holds.
SettingValues GameKeys(HostOnFile& run) {
  SettingValues loaded;
  for (const char* key : {"level", "rate", "soundState"})
    if (const int v = run.store().GetInt(key, -999); v != -999) loaded[key] = v;
  if (const std::string v = run.store().GetString("number", "\x01"); v != "\x01") loaded["number"] = v;
  return loaded;
}

TEST_F(CorruptSettings, AFileCutShortAtAnyByteOrWithAnyBitFlippedGivesTheSavedValuesOrNone) {
  const std::string good = services::SerializeSettings(kSaved);
  std::vector<std::pair<std::string, std::string>> damaged;  // what, text
  for (std::size_t n = 0; n < good.size(); ++n) damaged.push_back({"cut at byte " + std::to_string(n), good.substr(0, n)});
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string t = good;
    t[bit / 8] = char(t[bit / 8] ^ (1 << (bit % 8)));
    damaged.push_back({"bit " + std::to_string(bit) + " flipped", t});
  }
  int intact = 0;
  for (const auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    Place(text);
    HostOnFile run(path_);
    // Nothing half-read: the checksum refuses the file whole, unless what changed is only the
    // case of a checksum digit (then every value is still the one saved).
    if (run.store().keptAside().empty()) {
      ASSERT_EQ(GameKeys(run), kSaved);
      ++intact;
    } else {
      ASSERT_EQ(GameKeys(run), SettingValues{});
    }
    ASSERT_EQ(run.StartAndRun(0.5), "");
    ASSERT_EQ(run.game().level(), run.store().keptAside().empty() ? 37 : 1);
  }
  std::printf("%zu damaged copies of a %zu-byte file: %d read with the saved values, the rest refused\n",
              damaged.size(), good.size(), intact);
}

// RapidCheck's seed is fixed so a run is repeatable; RC_PARAMS in the environment overrides it.
void FixRapidCheckSeed(int cases) {
  ::setenv("RC_PARAMS", ("seed=1187 max_success=" + std::to_string(cases)).c_str(), 0);
}

TEST_F(CorruptSettings, AnyBytesStartTheGameOnSafeValues) {
  FixRapidCheckSeed(150);
  EXPECT_TRUE(rc::check("any bytes as the settings file", [this](const std::string& text) {
    Place(text);
    HostOnFile run(path_);
    RC_ASSERT(run.StartAndRun(0.5) == "");
  }));
}

// Files that pass the checksum, built from the lines the format knows, with values the game
// never writes: the game still opens on a level from 1 to 100 and the labels match the count.
TEST_F(CorruptSettings, AnySignedFileStartsTheGameOnSafeValues) {
  FixRapidCheckSeed(150);
  const auto key = rc::gen::element<std::string>("level", "number", "rate", "soundState", "other");
  const auto piece = rc::gen::oneOf(rc::gen::map(rc::gen::arbitrary<int>(), [](int v) { return std::to_string(v); }),
                                    rc::gen::map(rc::gen::inRange(-2, 9), [](int v) { return std::to_string(v); }),
                                    rc::gen::element<std::string>("", "x", " 3", "+1", "99999999999", "\x01"));
  const auto text = rc::gen::map(rc::gen::container<std::vector<std::string>>(piece), [](const std::vector<std::string>& ps) {
    std::string s;
    for (std::size_t i = 0; i < ps.size(); ++i) s += (i ? "," : "") + ps[i];
    return s;
  });
  const auto line = rc::gen::oneOf(
      rc::gen::apply([](const std::string& k, int v) { return "int " + k + " " + std::to_string(v); }, key,
                     rc::gen::oneOf(rc::gen::arbitrary<int>(), rc::gen::inRange(-3, 104))),
      rc::gen::apply(
          [](const std::string& k, const std::string& v) {
            SettingValues one{{k, v}};
            const std::string s = services::SerializeSettings(one);
            return s.substr(s.find('\n') + 1, s.find("\ncrc32") - s.find('\n') - 1);
          },
          key, text));
  EXPECT_TRUE(rc::check("signed files of odd values", [&, this] {
    const auto lines = *rc::gen::container<std::vector<std::string>>(line);
    std::string body;
    for (const std::string& l : lines) body += l + "\n";
    Place(Signed(body));
    HostOnFile run(path_);
    RC_ASSERT(run.StartAndRun(1.0) == "");
    if (run.store().keptAside().empty()) {
      const int stored = run.store().GetInt("level", 1);
      RC_ASSERT(run.game().level() == std::clamp(stored, 1, 100));
    }
  }));
}

// A file the game wrote is always one it reads back, however often the level is started again
// and whatever it held when it was read: the game neither grows it past what the reader takes
// nor loses a word found in it.
TEST_F(CorruptSettings, EveryFileTheGameWritesItReadsAgainStartAfterStart) {
  // The list one start of a long-played level leaves, grown until the file nearly fills the cap.
  auto nearlyFull = [](const std::string& before, const std::string& piece, const std::string& after) {
    std::string list = piece;
    while (Signed(before + list + "," + piece + after).size() <= desktop::kMaxStoredFileBytes - 4) list += "," + piece;
    return Signed(before + list + after);
  };
  const struct {
    const char* what;
    std::string text;
    int level, found;
  } cases[] = {
      {"a level started again and again", nearlyFull("int level 37\nstring number \"", "3,0,5", "\"\n"), 37, 3},
      {"a list the writer escapes longer than it was read",
       Signed("int level 12\nstring number \"0," + std::string(20000, '\x01') + "\"\n"), 12, 1},
      {"keys the game does not know filling the file",
       nearlyFull("int level 20\nstring number \"1\"\nstring notes \"", "abcd", "\"\n"), 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Place(c.text);
    ASSERT_LE(c.text.size(), desktop::kMaxStoredFileBytes);
    for (int start = 1; start <= 4; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      HostOnFile run(path_);
      ASSERT_TRUE(run.store().keptAside().empty()) << "the game refused its own file";
      ASSERT_EQ(run.StartAndRun(), "");
      EXPECT_EQ(run.game().level(), c.level);
      EXPECT_EQ(run.game().foundCount(), c.found);
      // Quitting commits what the run holds.
      run.store().Save();
      ASSERT_FALSE(run.store().dirty());
      EXPECT_LE(fs::file_size(path_), desktop::kMaxStoredFileBytes);
    }
  }
}

}  // namespace
