// The default data folder by the XDG rules, for the values of the two variables that the game
// under a virtual display does not try (data_home_test.sh runs those).
#include <gtest/gtest.h>

#include "hosts/desktop/data_home.h"

TEST(XdgDataFolder, EmptyOrRelativeValuesCountAsUnset) {
  const struct {
    const char* xdg;
    const char* home;
    const char* folder;  // nullptr: no usable home
  } cases[] = {
      {"/data", "/home/p", "/data/example/wordsearch"},
      {"/data/", "/home/p", "/data/example/wordsearch"},
      {"", "/home/p", "/home/p/.local/share/example/wordsearch"},
      {"data", "/home/p/", "/home/p/.local/share/example/wordsearch"},
      {nullptr, "/", "/.local/share/example/wordsearch"},
      {"/", nullptr, "/example/wordsearch"},
      {nullptr, nullptr, nullptr},
      {"", "", nullptr},
      {"./data", "home", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
    const auto folder = desktop::XdgDataFolder(c.xdg, c.home);
    if (c.folder == nullptr) {
      EXPECT_FALSE(folder.has_value()) << *folder;
    } else {
      EXPECT_EQ(folder.value_or("(none)"), c.folder);
    }
  }
}
