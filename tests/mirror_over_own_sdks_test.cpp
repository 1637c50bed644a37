// The accessible tree over a front end's own advertising and consent SDKs (the headless
// scripted ones here): it has no demo overlay to show, builds all the same, and a level plays
// through it alone, the hint's video included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/screen_mirror.h"
#include "hosts/headless/headless_host.h"

namespace {

const app::MirrorNode* Find(const app::ScreenMirror& m, const std::string& id) {
  const auto it = std::find_if(m.nodes().begin(), m.nodes().end(), [&](const app::MirrorNode& n) { return n.id == id; });
  return it == m.nodes().end() ? nullptr : &*it;
}

bool Found(const app::ScreenMirror& m, int k) {
  const app::MirrorNode* word = Find(m, "word-" + std::to_string(k));
  return word != nullptr && word->name.ends_with(", found");
}

TEST(MirrorOverOwnSdks, ALevelPlaysThroughTheMirrorAlone) {
  HeadlessHost host;
  host.consent.script.form = ConsentScript::Form::Shown;  // the platform's own form, drawn outside the game
  host.Start();
  ASSERT_EQ(host.app().view().demoAds(), nullptr);
  ASSERT_EQ(host.app().view().demoConsent(), nullptr);
  app::ScreenMirror mirror{host.app()};
  const auto turn = [&](double seconds) {
    host.Wait(seconds);
    mirror.Update();
  };
  const auto activate = [&](const std::string& id) {
    const bool done = mirror.Activate(id);
    turn(0.1);
    return done;
  };
  turn(3);
  EXPECT_EQ(mirror.modal(), "") << "a consent form of the SDK's own is no dialog of the game's";
  EXPECT_EQ(Find(mirror, "consent-accept"), nullptr);
  EXPECT_FALSE(activate("consent-accept"));
  EXPECT_FALSE(activate("advert-close"));

  // The hint's video: the scripted SDK closes it on its own, with the reward.
  GamePlay& g = host.game().gamePlay();
  ASSERT_TRUE(host.game().admob().isRewardedVideoLoaded());
  ASSERT_TRUE(activate("hint"));
  ASSERT_TRUE(activate("hint-yes"));
  turn(2);
  EXPECT_TRUE(Found(mirror, 0)) << "the watched video revealed no word";

  for (int k = 1; k < 6; ++k) {
    const CellList& cells = *g.wordCells()[std::size_t(k)];
    ASSERT_FALSE(Found(mirror, k));
    ASSERT_TRUE(activate("cell-" + std::to_string(cells.front()->index())));
    ASSERT_TRUE(activate("cell-" + std::to_string(cells.back()->index())));
    EXPECT_TRUE(Found(mirror, k));
  }
  ASSERT_EQ(g.state(), "win");
  turn(2.5 + 1.5);  // the win pause, then the scripted interstitial until it closes
  EXPECT_EQ(mirror.modal(), "winPanel");
  turn(3);
  ASSERT_TRUE(activate("next"));
  turn(3);
  EXPECT_EQ(host.app().store().GetInt("level", 0), 2);
  const auto said = mirror.TakeAnnouncements();
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const app::Announcement& a) {
    return a.text.rfind("Complete: 1/100 Levels", 0) == 0;
  }));
}

}  // namespace
