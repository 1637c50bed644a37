// Which face the game picks: the one an install put beside the program wins over the system's,
// a folder or a missing file is passed over, and with nothing there the message names every
// place looked in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hosts/desktop/font_search.h"

namespace fs = std::filesystem;

namespace {

class FontSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::temp_directory_path() / ("font-search-" + std::to_string(::getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(prefix_ / "share" / "wordsearch");
  }
  void TearDown() override { fs::remove_all(prefix_); }
  fs::path prefix_;
};

TEST_F(FontSearchTest, TheInstalledFaceComesFirstAndOnlyAsAFile) {
  // SDL's base path ends in a slash.
  const std::string programDir = (prefix_ / "bin").string() + "/";
  const auto candidates = desktop::FontCandidates(programDir, "../share/wordsearch");
  const std::string shipped = (prefix_ / "share" / "wordsearch" / "Roboto-Bold.ttf").string();
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(candidates.front(), shipped);

  // Not there yet: the search goes on to the system's faces.
  EXPECT_NE(desktop::FirstExistingFont(candidates), shipped);
  // A folder of that name is no font.
  fs::create_directory(shipped);
  EXPECT_NE(desktop::FirstExistingFont(candidates), shipped);
  fs::remove(shipped);
  std::ofstream(shipped) << "face";
  EXPECT_EQ(desktop::FirstExistingFont(candidates), shipped);
}

TEST_F(FontSearchTest, WithoutAProgramFolderOnlyTheSystemIsSearched) {
  for (const std::string& path : desktop::FontCandidates("", "../share/wordsearch"))
    EXPECT_EQ(path.rfind("/usr/share/fonts/", 0), 0u) << path;
}

TEST_F(FontSearchTest, NothingFoundNamesEveryPlaceAndWhatToInstall) {
  const std::vector<std::string> candidates = {(prefix_ / "a.ttf").string(), (prefix_ / "b.ttf").string()};
  EXPECT_EQ(desktop::FirstExistingFont(candidates), "");
  const std::string message = desktop::MissingFontMessage(candidates);
  for (const auto& path : candidates) EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find("fonts-roboto-unhinted"), std::string::npos) << message;
}

}  // namespace
