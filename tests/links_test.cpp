// Only the two links the game builds are handed to the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store_links.h"
#include "services/links.h"

// Tests the link rule by itself on a table of accepted and near-miss addresses, then through the
// object that applies it before calling an opener. That second test passes in two recording
// callbacks, one for opening and one for reporting, so a refused link and a failed open can be
// told apart.
TEST(GameLinks, OpensOnlyTheRateAndMoreGamesLinks) {
  const struct {
    std::string url;
    bool allowed;
  } cases[] = {
      {RateLink(services::kApplicationIdentifier), true},
      {kMoreGamesLink, true},
      {"market://details?id=org.example.game_2", true},
      {"market://details?id=", false},
      {"market://details?id=nodots", false},
      {"market://details?id=com..example", false},
      {"market://details?id=com.example.", false},
      {"market://details?id=1com.example", false},
      {"market://details?id=com.example&referrer=x", false},
      {"market://details?id=com.example;rm -rf ~", false},
      {"market://search?q=com.example.wordsearch", false},
      {std::string(kMoreGamesLink) + "&x=1", false},
      {"http" + std::string(kMoreGamesLink).substr(5), false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(services::IsGameLink(c.url), c.allowed) << c.url;
}

TEST(GameLinks, RefusedLinksNeverReachTheSystem) {
  std::vector<std::string> opened, reported;
  services::CheckedLinks system(
      [&](const std::string& url) {
        // Recorded before the result is decided, so a failed attempt still counts as having
        // reached the system.
        opened.push_back(url);
        return url != kMoreGamesLink;  // the system fails to open this one
      },
      [&](const std::string& line) { reported.push_back(line); });
  EXPECT_FALSE(system.OpenURL("javascript:alert(1)"));
  EXPECT_TRUE(system.OpenURL(RateLink(system.applicationIdentifier())));
  EXPECT_FALSE(system.OpenURL(kMoreGamesLink));
  // Three calls leave two entries: the javascript one never arrives. The literal identifier also
  // pins what applicationIdentifier() returns.
  EXPECT_EQ(opened, (std::vector<std::string>{RateLink("com.example.wordsearch"), kMoreGamesLink}));
  // Stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[0].find("refused"), std::string::npos);
  EXPECT_NE(reported[1].find("could not open"), std::string::npos);
}
