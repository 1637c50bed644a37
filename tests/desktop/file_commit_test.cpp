// The settings file under the game's commits: another writer's change merged and the writer's
// own written as it is, each start's restore appended to the found words, and the size cap
// keeping every value the game owns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "commit_merge_table.h"
#include "hosts/desktop/tests/file_settings_store.h"
#include "hosts/desktop/tests/folder_files.h"
#include "hosts/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {

class FileCommit : public ::testing::Test {
  // The table's bench below reaches these.
 public:
  void SetUp() override {
    dir_ = TestFolder("commit");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.txt").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Place(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  services::SettingValues Stored() const {
    const services::ParsedSettings parsed = services::ParseSettings(FileBytes(path_));
    EXPECT_TRUE(parsed.values) << parsed.error;
    return parsed.values.value_or(services::SettingValues{});
  }
  // The game started on the file (intro style 3, over in 1.6 s), run through its intro, and
  // ended as a program ends (the store commits what it holds).
  void StartAndQuit() {
    desktop::FileBlob blob(path_, disk_);
    HeadlessHost host;
    host.ForceIntroStyle(3);
    host.UseSettings(blob);
    host.Start();
    host.Wait(1.6);
    EXPECT_TRUE(host.app().Flush());
  }

  fs::path dir_;
  std::string path_;
  desktop::Disk disk_;
};

TEST_F(FileCommit, ACommitMergesOnlyAnotherWritersChange) {
  struct File : CommitMergeBench {
    explicit File(FileCommit& t) : test(t) {}
    FileCommit& test;
    std::unique_ptr<desktop::FileSettingsStore> store;
    void Place(const std::string& text) override { test.Place(text); }
    services::WriteBehindStore& Open() override {
      store = std::make_unique<desktop::FileSettingsStore>(test.path_, test.disk_, [] { return 0.0; },
                                                           [](const std::string&) {});
      return *store;
    }
    std::string Stored() override { return FileBytes(test.path_); }
  } bench(*this);
  PlayCommitMergeTable(bench);
}

TEST_F(FileCommit, EachStartAppendsTheRestoredWords) {
  Place(services::SerializeSettings(Values(12, "2,4")));
  for (const char* after : {"2,4,2,4", "2,4,2,4,2,4"}) {
    StartAndQuit();
    EXPECT_EQ(Stored(), Values(12, after));
  }
}

TEST_F(FileCommit, AListGrownPastTheCapIsCutToTheGamesValuesWithEveryKeyItOwns) {
  // A level started again and again: its list nearly fills the cap, and one more start's
  // appends take it past. What is kept is every value the game owns, the switches too.
  std::string list = "3,0,5";
  const services::SettingValues others{{"level", 37}, {"rate", 1}, {"soundState", 1}, {"tapSelect", 1}};
  auto text = [&](const std::string& number) {
    services::SettingValues v = others;
    v["number"] = number;
    v["notes"] = std::string("kept only while there is room");
    return services::SerializeSettings(v);
  };
  while (text(list + ",3,0,5").size() < services::kMaxSettingsBytes - 2) list += ",3,0,5";
  Place(text(list));
  StartAndQuit();
  EXPECT_LE(fs::file_size(path_), services::kMaxSettingsBytes);
  services::SettingValues want = others;
  want["number"] = std::string("3,0,5");
  EXPECT_EQ(Stored(), want);
}

}  // namespace
