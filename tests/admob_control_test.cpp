// The advert controller: floor fall-back, the consent gate, banner width and visibility, and
// what showing the two full-screen formats leads to.
#include <gtest/gtest.h>

#include "ads_support.h"

namespace {

// Which id the controller holds for a format now ("" when nothing).
std::string HeldId(Scenario& s, const std::string& format) {
  const AdmobControl& admob = s.host().game().admob();
  auto full = [](const ads::FullScreenAd* ad) { return ad != nullptr ? ScriptedAds::IdOf(*ad) : std::string(); };
  auto view = [](const ads::BannerView* v) { return v != nullptr ? ScriptedAds::Describe(*v).id : std::string(); };
  if (format == "interstitial") return full(admob.heldInterstitial());
  if (format == "rewarded") return full(admob.heldRewarded());
  return view(format == "banner" ? admob.banner() : admob.rectangle());
}

// ---- Floor fall-back ----

struct FallBackCase {
  std::vector<std::string> failing;  // floors scripted to fail
  std::vector<std::string> loaded;   // floors loaded, in order
  std::string held;                  // the floor held at the end; "AllPrices-failed" when every floor failed
};

TEST(FloorFallBack, EachFormatWalksDownOnlyAsFarAsTheFirstFill) {
  const std::vector<FallBackCase> cases = {
      {{}, {"High"}, "High"},
      {{"High"}, {"High", "Medium"}, "Medium"},
      {{"High", "Medium"}, {"High", "Medium", "AllPrices"}, "AllPrices"},
      // After AllPrices nothing more is tried; a failed banner view stays in place, a failed
      // full-screen load leaves nothing held.
      {{"High", "Medium", "AllPrices"}, {"High", "Medium", "AllPrices"}, "AllPrices-failed"},
  };
  for (const std::string format : {"interstitial", "rewarded", "banner", "rect"}) {
    const FloorIds& ids = IdsOf(format);
    auto idOf = [&](const std::string& floor) {
      return floor == "High" ? ids.High : floor == "Medium" ? ids.Medium : ids.AllPrices;
    };
    for (const FallBackCase& c : cases) {
      SCOPED_TRACE(format + " failing " + std::to_string(c.failing.size()));
      Scenario s;
      std::string script;
      for (const auto& floor : c.failing) script += "ads " + format + " " + floor + " fail\n";
      s.Do(script + "start\n" + kSettle);
      std::vector<std::string> want;
      for (const auto& floor : c.loaded) want.push_back(idOf(floor));
      EXPECT_EQ(Matching(Calls(s.Dump()), "load " + format + " "), Loads(format, want));

      const bool fullScreen = format == "interstitial" || format == "rewarded";
      if (c.held == "AllPrices-failed")
        EXPECT_EQ(HeldId(s, format), fullScreen ? "" : ids.AllPrices);
      else
        EXPECT_EQ(HeldId(s, format), idOf(c.held));

      // Nothing retries on its own later.
      s.Do("wait 20");
      EXPECT_TRUE(Matching(Calls(s.Dump()), "load ").empty());
    }
  }
}

TEST(FloorFallBack, AnErrorThatComesWithAnAdvertIsAFailure) {
  for (const std::string format : {"interstitial", "rewarded"}) {
    SCOPED_TRACE(format);
    const FloorIds& ids = IdsOf(format);
    Scenario s;
    s.host().ads.script.outcomes[ids.High] = AdOutcome::ErrorWithAd;
    s.Do(std::string("start\n") + kSettle);
    EXPECT_EQ(Matching(Calls(s.Dump()), "load " + format + " "), Loads(format, {ids.High, ids.Medium}));
    EXPECT_EQ(HeldId(s, format), ids.Medium);
  }
}

// The chain continues from the floor it was entered at, and ends at an id that is neither of
// the upper two floors of its format.
TEST(FloorFallBack, ADirectRequestContinuesDownFromItsOwnFloor) {
  const FloorIds& ids = IdsOf("interstitial");
  struct Case {
    std::string entry;
    std::vector<std::string> loads;
  };
  const std::vector<Case> cases = {
      {ids.Medium, {ids.Medium, ids.AllPrices}},
      {ids.AllPrices, {ids.AllPrices}},
      {"demo/interstitial/other", {"demo/interstitial/other"}},
      // Another format's High id is not this format's High floor.
      {IdsOf("rewarded").High, {IdsOf("rewarded").High}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Scenario s;
    s.Do("consent ads=deny\nstart\nwait 1");
    for (const auto& id : c.loads) s.host().ads.script.outcomes[id] = AdOutcome::Fail;
    s.Do("consent ads=allow");
    s.Dump();
    s.host().game().admob().RequestInterstitial(c.entry);
    s.Do(kSettle);
    EXPECT_EQ(Matching(Calls(s.Dump()), "load interstitial "), Loads("interstitial", c.loads));
  }
}

TEST(FloorFallBack, ACompletionOfAReplacedRequestIsDropped) {
  const FloorIds& ids = IdsOf("interstitial");
  Scenario s;
  s.Do("ads interstitial High fail\nstart\nwait 0.6");
  // The start-up's High load is in flight; a second request replaces it.
  ASSERT_EQ(Matching(Calls(s.Dump()), "load interstitial "), Loads("interstitial", {ids.High}));
  s.host().game().admob().RequestInterstitial_3Floors();
  s.Do(kSettle);
  // One chain: the replaced load's failure starts no second Medium load.
  EXPECT_EQ(Matching(Calls(s.Dump()), "load interstitial "), Loads("interstitial", {ids.High, ids.Medium}));
}

// ---- Consent gate ----

// Every way into a request: the entry points, a floor entered directly, and the level flow's
// board creation at an even win count.
void RequestEverything(Scenario& s) {
  AdmobControl& admob = s.host().game().admob();
  admob.RequestInterstitial_3Floors();
  admob.RequestInterstitial(IdsOf("interstitial").Medium);
  admob.RequestBanner_3Floors();
  admob.RequestBanner(IdsOf("banner").AllPrices);
  admob.requestRetancleBanner_3Floors();
  admob.requestRetancleBanner(IdsOf("rect").Medium);
  admob.RequestRewardBasedVideo_3Floors();
  admob.SetRVideo();
  admob.countWin = 2;
  s.game().CreatBoard(1, false);
}

TEST(ConsentGate, WhileDeniedNothingLoadsAndNoViewIsMade) {
  Scenario s;
  s.Do("consent ads=deny\nstart\nwait 1");
  s.Dump();
  RequestEverything(s);
  s.Do(kSettle);
  const Json d = s.Dump();
  EXPECT_TRUE(Calls(d).empty()) << d["ads"]["calls"].dump();
  EXPECT_EQ(d["ads"]["interstitial"], "none");
  EXPECT_EQ(d["ads"]["rewarded"], "none");
  EXPECT_TRUE(d["ads"]["banner"].is_null());
  EXPECT_TRUE(d["ads"]["rect"].is_null());
}

TEST(ConsentGate, WhatIsHeldStaysWhenConsentIsWithdrawn) {
  Scenario s;
  s.Do(std::string("start\n") + kSettle);
  s.Dump();
  s.Do("consent ads=deny");
  RequestEverything(s);
  s.Do(kSettle);
  const Json d = s.Dump();
  // Only showing and hiding of the views that exist: no destroy, no new view, no load.
  for (const auto& call : Calls(d)) EXPECT_TRUE(call.rfind("show ", 0) == 0 || call.rfind("hide ", 0) == 0) << call;
  EXPECT_EQ(d["ads"]["interstitial"], "ready");
  EXPECT_EQ(d["ads"]["rewarded"], "ready");
  EXPECT_EQ(d["ads"]["banner"]["id"], IdsOf("banner").High);
  EXPECT_EQ(d["ads"]["rect"]["id"], IdsOf("rect").High);
}

TEST(ConsentGate, TheFallBackAsksAgainAtEveryFloor) {
  Scenario s;
  s.Do("ads interstitial High fail\nads banner High fail\nstart\nwait 0.7");
  // The High loads have started; consent goes before they fail.
  s.Do("consent ads=deny");
  s.Do(kSettle);
  const auto calls = Calls(s.Dump());
  EXPECT_EQ(Matching(calls, "load interstitial "), Loads("interstitial", {IdsOf("interstitial").High}));
  EXPECT_EQ(Matching(calls, "load banner "), Loads("banner", {IdsOf("banner").High}));
}

// ---- Banner width and views ----

TEST(BannerWidth, SafeAreaOrScreenWidthOverDeviceScaleTruncated) {
  struct Case {
    int screen, safe;
    std::string scale;
    int width;
  };
  const std::vector<Case> cases = {
      {1080, 720, "1.75", 411},    // the safe area, not the screen
      {800, 0, "2", 400},          // no safe area: the whole screen
      {1000, 999, "2", 499},       // 499.5 truncated, not rounded
      {1080, 1080, "2.625", 411},  // the default screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + std::to_string(c.safe) + " " + c.scale);
    Scenario s;
    s.Do("screen " + std::to_string(c.screen) + " " + std::to_string(c.safe) + " " + c.scale + "\nstart\n" + kSettle);
    const Json d = s.Dump();
    // One line for the banner; the rectangle writes none.
    EXPECT_EQ(d["log"], Json::array({"info: requesting width: " + std::to_string(c.width)}));
    const auto banner = ScriptedAds::Describe(*s.host().game().admob().banner());
    EXPECT_EQ(banner.size.width, c.width);
    const auto rect = ScriptedAds::Describe(*s.host().game().admob().rectangle());
    EXPECT_EQ(rect.size.width, 300);
    EXPECT_EQ(rect.size.height, 250);
  }
}

TEST(BannerViews, EveryNewViewIsHiddenRightAfterItsLoadStarts) {
  for (const std::string format : {"banner", "rect"}) {
    SCOPED_TRACE(format);
    const FloorIds& ids = IdsOf(format);
    Scenario s;
    s.Do(std::string("start\n") + kSettle);
    AdmobControl& admob = s.host().game().admob();
    // Make the current view visible first.
    if (format == "banner") {
      admob.ShowBanner();
    } else {
      admob.ShowRetangcleBanner();
      s.Do("frames 1");
    }
    ASSERT_TRUE(s.Dump()["ads"][format]["visible"].get<bool>());

    s.host().ads.script.outcomes[ids.High] = AdOutcome::Fail;
    if (format == "banner")
      admob.RequestBanner_3Floors();
    else
      admob.requestRetancleBanner_3Floors();
    Json d = s.Dump();
    EXPECT_EQ(Calls(d), (std::vector<std::string>{"destroy " + format, "new " + format + " " + ids.High,
                                                  "load " + format + " " + ids.High, "hide " + format}));
    EXPECT_FALSE(d["ads"][format]["visible"].get<bool>());

    // The failed High view is replaced by a Medium one, hidden the same way.
    s.Do("wait 1");
    d = s.Dump();
    EXPECT_EQ(Calls(d), (std::vector<std::string>{"destroy " + format, "new " + format + " " + ids.Medium,
                                                  "load " + format + " " + ids.Medium, "hide " + format}));
    EXPECT_EQ(d["ads"][format]["id"], ids.Medium);
    EXPECT_FALSE(d["ads"][format]["visible"].get<bool>());
  }
}

TEST(BannerViews, ShowAndHideActOnlyOnAViewThatExists) {
  Scenario s;
  s.Do("consent ads=deny\nstart\nwait 1");
  s.Dump();
  AdmobControl& admob = s.host().game().admob();
  admob.ShowBanner();
  admob.HideBanner();
  admob.HideRetancleBanner();
  admob.ShowRetangcleBanner();
  s.Do("frames 2");
  EXPECT_TRUE(Calls(s.Dump()).empty());
}

// ---- End of the level-complete advert step ----

TEST(AfterShowInads, HidesBoardAndBannerAtOnceAndShowsTheRectangleAFrameLater) {
  Scenario s;
  s.Do(std::string("start\n") + kSettle);
  s.Dump();
  s.host().game().admob().AfterShowInads();
  Json d = s.Dump();
  EXPECT_FALSE(d["shown"]["board"].get<bool>());
  EXPECT_FALSE(d["ads"]["banner"]["visible"].get<bool>());
  EXPECT_FALSE(d["ads"]["rect"]["visible"].get<bool>());
  EXPECT_EQ(Calls(d), std::vector<std::string>{"hide banner"});
  s.Do("frames 1");
  d = s.Dump();
  EXPECT_TRUE(d["ads"]["rect"]["visible"].get<bool>());
  // It asks for no new interstitial: that waits for the next level.
  EXPECT_EQ(Calls(d), std::vector<std::string>{"show rect"});
}

TEST(AfterShowInads, WithoutBannerViewsOnlyTheBoardIsHidden) {
  Scenario s;
  s.Do("consent ads=deny\nstart\nwait 1");
  s.Dump();
  s.host().game().admob().AfterShowInads();
  s.Do("frames 2");
  const Json d = s.Dump();
  EXPECT_FALSE(d["shown"]["board"].get<bool>());
  EXPECT_TRUE(Calls(d).empty());
}

// ---- Showing the full-screen formats ----

// A shown interstitial ends the advert step when the player closes it; one that fails to show
// ends it on the next frame instead, so the level flow never waits for a close that cannot come.
TEST(Interstitial, TheAdvertStepEndsOnCloseOrOnAFailedShow) {
  struct Case {
    std::string outcome;
    int framesUntilEnd;  // at 120 frames a second; the player closes after 1 s
  };
  for (const Case& c : {Case{"fill", 120}, Case{"noshow", 1}}) {
    SCOPED_TRACE(c.outcome);
    Scenario s;
    s.Do("ads interstitial High " + c.outcome + "\nstart\n" + kSettle);
    s.Dump();
    AdmobControl& admob = s.host().game().admob();
    ASSERT_TRUE(admob.hasInads());
    admob.ShowInads();
    Json d = s.Dump();
    EXPECT_EQ(Calls(d), (std::vector<std::string>{"hide banner", "show interstitial"}));
    EXPECT_TRUE(d["shown"]["board"].get<bool>());

    s.Do("frames " + std::to_string(c.framesUntilEnd - 1));
    EXPECT_TRUE(s.Dump()["shown"]["board"].get<bool>()) << "ended early";
    s.Do("frames 1");
    d = s.Dump();
    EXPECT_FALSE(d["shown"]["board"].get<bool>());
    EXPECT_EQ(Calls(d), std::vector<std::string>{"hide banner"});

    // Exactly once: no late close after a failed show, nothing more after a close.
    s.Do("wait 3");
    EXPECT_EQ(Calls(s.Dump()), std::vector<std::string>{"show rect"});
  }
}

TEST(Rewarded, TheNextVideoLoadsFromHighAfterCloseOrAFailedShow) {
  const FloorIds& ids = IdsOf("rewarded");
  struct Case {
    std::string script;
    int framesUntilReload;  // at 120 frames a second; the player closes after 1 s
  };
  const std::vector<Case> cases = {
      {"adplayer reward=earn", 120},
      {"adplayer reward=skip", 120},
      {"ads rewarded Medium noshow", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Scenario s;
    // A Medium video is held, so the reload is seen to start again at High.
    s.Do(c.script + "\nads rewarded High fail\nstart\n" + kSettle);
    s.Dump();
    s.host().ads.script.outcomes.erase(ids.High);
    AdmobControl& admob = s.host().game().admob();
    ASSERT_TRUE(admob.isRewardedVideoLoaded());
    ASSERT_EQ(HeldId(s, "rewarded"), ids.Medium);
    admob.ShowRewardedVideo();
    EXPECT_EQ(Calls(s.Dump()), std::vector<std::string>{"show rewarded"});
    s.Do("frames " + std::to_string(c.framesUntilReload - 1));
    EXPECT_TRUE(Calls(s.Dump()).empty()) << "reloaded early";
    s.Do("frames 1");
    // An earned reward also brings the banner back (the hint's reward step).
    std::vector<std::string> want{"destroy rewarded", "load rewarded " + ids.High};
    if (c.script == "adplayer reward=earn") want.insert(want.begin(), "show banner");
    EXPECT_EQ(Calls(s.Dump()), want);
    s.Do("wait 1");
    EXPECT_EQ(HeldId(s, "rewarded"), ids.High);
  }
}

TEST(Rewarded, NothingHeldMeansNothingShown) {
  Scenario s;
  s.Do("start\nwait 0.3");
  AdmobControl& admob = s.host().game().admob();
  EXPECT_FALSE(admob.isRewardedVideoLoaded());
  EXPECT_FALSE(admob.hasInads());
  s.Dump();
  admob.ShowRewardedVideo();
  EXPECT_TRUE(Calls(s.Dump()).empty());
}

}  // namespace
