// What only the shipped routing does, played through the scenario runner on the app's own
// demo advert network and consent dialog: the back key goes to what is on top first, the
// dialog waits for an answer, and the keyboard's focus reaches every control a player needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenario.h"

namespace {

bool Heard(const Json& d, const std::string& clip) {
  return std::find(d["sounds"].begin(), d["sounds"].end(), clip) != d["sounds"].end();
}

TEST(ShippedRouting, BackWaitsOnTheDialogAndTheAdvertAndFocusReachesNext) {
  Scenario s;
  s.Do("demo ads=fill consent=ask\nstyle 3\nstart\nwait 1\n");
  Json d = s.Dump();
  ASSERT_TRUE(d["overlay"]["consent"]) << "a first start asks for consent";
  EXPECT_EQ(d["focus"], nullptr);

  // The dialog waits for an answer: the back key neither closes it nor reaches the game.
  s.Do("key back\nwait 0.5\n");
  d = s.Dump();
  EXPECT_TRUE(d["overlay"]["consent"]);
  EXPECT_FALSE(Heard(d, "click")) << "the game took the back key under the dialog";

  // Only the dialog's buttons take the focus; Enter on the first accepts.
  s.Do("key next\n");
  EXPECT_EQ(s.Dump()["focus"], "accept");
  s.Do("key activate\nwait 3\n");
  d = s.Dump();
  ASSERT_FALSE(d["overlay"]["consent"]);
  EXPECT_EQ(d["ads"]["interstitial"], "ready");

  // The sixth word, then the interstitial 2 s later: it cannot be closed for a second.
  s.Do(DragAllWords(1) + "wait 2.1\n");
  d = s.Dump();
  ASSERT_EQ(d["overlay"]["advert"], "interstitial");
  ASSERT_FALSE(d["overlay"]["closable"]);
  s.Do("key back\n");
  d = s.Dump();
  EXPECT_EQ(d["overlay"]["advert"], "interstitial") << "back closed an advert that may not close yet";
  EXPECT_FALSE(Heard(d, "click")) << "the game took the back key under the advert";
  EXPECT_FALSE(d["shown"]["winPanel"]);

  // Once it may close, back closes it, and the win panel follows.
  s.Do("wait 1\n");
  ASSERT_TRUE(s.Dump()["overlay"]["closable"]);
  s.Do("key back\nwait 1\n");
  d = s.Dump();
  EXPECT_EQ(d["overlay"]["advert"], "none");
  ASSERT_TRUE(d["shown"]["winPanel"]);
  ASSERT_TRUE(d["shown"]["nextButton"]);

  // Tab reaches Next, and Enter on it opens level 2.
  for (int i = 0; i < 20 && s.Dump()["focus"] != "next"; ++i) s.Do("key next\n");
  ASSERT_EQ(s.Dump()["focus"], "next");
  s.Do("key activate\nwait 3\n");
  d = s.Dump();
  EXPECT_EQ(d["level"], 2);
  EXPECT_FALSE(d["shown"]["winPanel"]);
}

// Enter on a control runs its handler in the next frame, on that frame's clock: the notice the
// hint shows with no video lasts its 1.5 s, however long the game slept before the key.
TEST(ShippedRouting, AKeyAfterALongIdleTimesItsDelayedCallFromThen) {
  Scenario s;
  s.Do("ads rewarded High fail\nads rewarded Medium fail\nads rewarded AllPrices fail\nstyle 3\nstart\nwait 8\n");
  for (int i = 0; i < 20 && s.Dump()["focus"] != "hint"; ++i) s.Do("key next\n");
  ASSERT_EQ(s.Dump()["focus"], "hint");
  s.Do("key activate\n");
  ASSERT_TRUE(s.Dump()["shown"]["hintBoard"]);
  for (int i = 0; i < 20 && s.Dump()["focus"] != "hint-yes"; ++i) s.Do("key next\n");
  ASSERT_EQ(s.Dump()["focus"], "hint-yes");
  s.Do("wait 5\nkey activate\n");
  EXPECT_TRUE(s.Dump()["shown"]["noAdsNotice"]);
  s.Do("wait 1.3\n");
  EXPECT_TRUE(s.Dump()["shown"]["noAdsNotice"]) << "the notice's 1.5 s were counted from before the key";
  s.Do("wait 0.3\n");
  EXPECT_FALSE(s.Dump()["shown"]["noAdsNotice"]);
}

}  // namespace
