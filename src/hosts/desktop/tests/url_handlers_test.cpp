// The desktop's check for a handler of a link's scheme.
#include <gtest/gtest.h>

#include "../url_handlers.h"

TEST(UrlHandlers, ASchemeNothingHandlesIsNotTaken) {
  // Whatever the machine has installed, no handler takes a scheme no one has registered.
  EXPECT_FALSE(desktop::DesktopHandles("wordsearch-no-such-scheme://details?id=com.example.wordsearch"));
  EXPECT_FALSE(desktop::DesktopHandles("no scheme at all"));
}
