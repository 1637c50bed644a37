// The advert start-up and the consent flow in front of it, run as scenario scripts.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads_support.h"

namespace {

// What the start-up asks of the SDK, all from the High floor: rewarded video, banner (shown at
// once), rectangle, interstitial.
std::vector<std::string> StartUpCalls(bool replacing) {
  const AdUnitIds& ids = ShippedAdUnits();
  std::vector<std::string> calls{"init"};
  if (replacing) calls.push_back("destroy rewarded");
  calls.push_back("load rewarded " + ids.rewarded.High);
  if (replacing) calls.push_back("destroy banner");
  calls.insert(calls.end(),
               {"new banner " + ids.banner.High, "load banner " + ids.banner.High, "hide banner", "show banner"});
  if (replacing) calls.push_back("destroy rect");
  calls.insert(calls.end(), {"new rect " + ids.rect.High, "load rect " + ids.rect.High, "hide rect"});
  if (replacing) calls.push_back("destroy interstitial");
  calls.push_back("load interstitial " + ids.interstitial.High);
  return calls;
}

TEST(AdStartUp, NothingIsHeldBeforeTheSdkHasStarted) {
  Scenario s;
  s.Do("start\nwait 0.3");
  const Json d = s.Dump();
  EXPECT_EQ(Calls(d), std::vector<std::string>{"init"});
  const AdmobControl& admob = s.host().game().admob();
  EXPECT_EQ(admob.heldInterstitial(), nullptr);
  EXPECT_EQ(admob.heldRewarded(), nullptr);
  EXPECT_EQ(admob.banner(), nullptr);
  EXPECT_EQ(admob.rectangle(), nullptr);
  EXPECT_FALSE(admob.hasInads());
  EXPECT_FALSE(admob.isRewardedVideoLoaded());
}

TEST(AdStartUp, LoadsTheFourFormatsInOrderWithTheBannerShown) {
  const std::vector<Json> dumps = RunScenario("start\nwait 0.6\ndump\nwait 1\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Calls(dumps[0]), StartUpCalls(false));
  EXPECT_TRUE(dumps[0]["ads"]["banner"]["visible"].get<bool>());
  EXPECT_FALSE(dumps[0]["ads"]["rect"]["visible"].get<bool>());
  // Loaded: still the same four, the banner still shown, nothing requested again.
  EXPECT_TRUE(Calls(dumps[1]).empty());
  EXPECT_EQ(dumps[1]["ads"]["interstitial"], "ready");
  EXPECT_EQ(dumps[1]["ads"]["rewarded"], "ready");
  EXPECT_TRUE(dumps[1]["ads"]["banner"]["visible"].get<bool>());
  EXPECT_FALSE(dumps[1]["ads"]["rect"]["visible"].get<bool>());
}

// ---- Consent flow ----

// The consent SDK's record after the flow: each of the start-up's four requests asks the
// consent gate once more.
std::vector<std::string> WithGateQuestions(std::vector<std::string> flow, bool startUp) {
  if (startUp) flow.insert(flow.end(), 4, "can request ads");
  return flow;
}

TEST(ConsentFlow, StartUpRunsOnlyWhenRefreshAndFormSucceedAndAdsAreAllowed) {
  struct Case {
    std::string consent;
    std::vector<std::string> log;
    std::vector<std::string> consentCalls;
    bool startUp;
  };
  const std::string update = "update under-age=false";
  // The banner request's own line: the only one when the flow succeeds.
  const std::string width = "info: requesting width: 411";
  const std::vector<Case> cases = {
      {"consent form=none", {width}, {update, "form if required", "can request ads"}, true},
      {"consent form=shown", {width}, {update, "form if required", "can request ads"}, true},
      // A failed refresh stops the run even where an earlier run stored consent.
      {"consent refresh=error ads=allow", {"error: consent information could not be refreshed"}, {update}, false},
      {"consent form=error", {"error: consent form could not be shown"}, {update, "form if required"}, false},
      {"consent ads=deny", {}, {update, "form if required", "can request ads"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.consent);
    Scenario s;
    s.Do(c.consent + "\nstart\n" + kSettle);
    const Json d = s.Dump();
    EXPECT_EQ(d["log"].get<std::vector<std::string>>(), c.log);
    EXPECT_EQ(s.host().consent.TakeCalls(), WithGateQuestions(c.consentCalls, c.startUp));
    const auto calls = Calls(d);
    if (c.startUp)
      EXPECT_EQ(Matching(calls, "init"), std::vector<std::string>{"init"});
    else
      EXPECT_TRUE(calls.empty()) << d["ads"]["calls"].dump();
  }
}

TEST(ConsentFlow, AShownFormHoldsTheStartUpUntilThePlayerAnswers) {
  Scenario s;
  s.Do("consent form=shown\nstart\nwait 0.9");
  EXPECT_EQ(s.host().consent.formsShown(), 1);
  EXPECT_TRUE(Calls(s.Dump()).empty());
  s.Do("wait 0.2");
  EXPECT_EQ(Calls(s.Dump()), std::vector<std::string>{"init"});
}

TEST(ConsentFlow, ReShowUmpClearsConsentThenRequestsEverythingAnewFromHigh) {
  const FloorIds& inads = IdsOf("interstitial");
  Scenario s;
  // The first run ends with the Medium interstitial held.
  s.Do("consent form=shown\nads interstitial High fail\nstart\n" + std::string(kSettle));
  ASSERT_EQ(ScriptedAds::IdOf(*s.host().game().admob().heldInterstitial()), inads.Medium);
  s.Dump();
  s.host().consent.TakeCalls();
  s.host().ads.script.outcomes.erase(inads.High);

  s.host().game().ump().ReShowUMP();
  s.Do(kSettle);
  EXPECT_EQ(s.host().consent.TakeCalls(),
            WithGateQuestions({"reset", "update under-age=false", "form if required", "can request ads"}, true));
  EXPECT_EQ(s.host().consent.formsShown(), 2);
  const Json d = s.Dump();
  EXPECT_EQ(Calls(d), StartUpCalls(true));
  EXPECT_EQ(ScriptedAds::IdOf(*s.host().game().admob().heldInterstitial()), inads.High);
  EXPECT_TRUE(d["ads"]["banner"]["visible"].get<bool>());
}

TEST(ConsentFlow, DecliningInPrivacyOptionsDropsTheAdvertsAlreadyHeld) {
  Scenario s;
  s.Do(std::string("style 3\nstart\n") + kSettle);
  Json d = s.Dump();
  ASSERT_TRUE(d["ads"]["banner"]["visible"].get<bool>());
  ASSERT_EQ(d["ads"]["interstitial"], "ready");

  s.Do("consent form=shown ads=deny\ntap settings\ntap privacy\nwait 1.5\n");
  d = s.Dump();
  EXPECT_TRUE(d["ads"]["banner"].is_null());
  EXPECT_TRUE(d["ads"]["rect"].is_null());
  EXPECT_EQ(d["ads"]["interstitial"], "none");
  EXPECT_EQ(d["ads"]["rewarded"], "none");
  const auto calls = Calls(d);
  for (const char* call : {"hide banner", "destroy banner", "destroy rect", "destroy interstitial", "destroy rewarded"})
    EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 1) << call;

  // The level's end goes straight to the win panel: no interstitial, no rectangle, no load.
  s.Do("tap close\n");
  for (int k = 0; k < 6; ++k) s.Do(DragWord(1, k));
  s.Do("wait 2.2\n");
  d = s.Dump();
  EXPECT_TRUE(d["shown"]["winPanel"].get<bool>());
  EXPECT_TRUE(d["ads"]["rect"].is_null());
  for (const auto& call : Calls(d)) EXPECT_EQ(call.rfind("show ", 0), std::string::npos) << call;
}

}  // namespace
