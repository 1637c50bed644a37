// The demo advert network and consent service: answers come on a later frame, the modes do
// what they say, and the full-screen adverts keep the player until they may be closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_units.h"
#include "services/demo_ads.h"
#include "services/demo_consent.h"

using services::AdsMode;
using services::DemoAdNetwork;

namespace {

struct Net {
  explicit Net(AdsMode mode) : ads(events, [this] { return now; }, mode) {}
  void Advance(double to) {
    now = to;
    events.Deliver(now);
  }
  double now = 0;
  EventQueue events;
  DemoAdNetwork ads;
};

// Loads an interstitial for `id`; the result once delivered.
struct Loaded {
  bool done = false;
  std::shared_ptr<ads::InterstitialAd> ad;
  bool failed = false;
};

void LoadInto(Net& n, const std::string& id, Loaded& out) {
  n.ads.LoadInterstitial(id, {}, [&out](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> err) {
    out.done = true;
    out.ad = std::move(ad);
    out.failed = err.has_value();
  });
}

}  // namespace

TEST(DemoAdNetwork, LoadsCompleteLaterAndFollowTheMode) {
  const FloorIds& ids = ShippedAdUnits().interstitial;
  const struct {
    AdsMode mode;
    bool highFills, mediumFills, shows;
  } cases[] = {
      {AdsMode::Fill, true, true, true},
      {AdsMode::FailHigh, false, true, true},
      {AdsMode::FailAll, false, false, false},
      {AdsMode::NoShow, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Net n(c.mode);
    Loaded high, medium;
    LoadInto(n, ids.High, high);
    LoadInto(n, ids.Medium, medium);
    EXPECT_FALSE(high.done);  // never inside the call
    n.Advance(DemoAdNetwork::kLoadDelay / 2);
    EXPECT_FALSE(high.done);
    n.Advance(DemoAdNetwork::kLoadDelay);
    ASSERT_TRUE(high.done && medium.done);
    EXPECT_EQ(!high.failed && high.ad != nullptr, c.highFills);
    EXPECT_EQ(!medium.failed && medium.ad != nullptr, c.mediumFills);
    if (medium.ad) {
      EXPECT_EQ(medium.ad->CanShowAd(), c.shows);
    }
  }
}

TEST(DemoAdNetwork, InterstitialClosesOnlyAfterASecondAndTellsTheGameNextFrame) {
  Net n(AdsMode::Fill);
  Loaded l;
  LoadInto(n, "any", l);
  n.Advance(1);
  int closed = 0;
  l.ad->onClosed = [&] { ++closed; };
  l.ad->Show();
  EXPECT_EQ(n.ads.fullScreen().kind, DemoAdNetwork::FullScreenKind::Interstitial);
  EXPECT_FALSE(n.ads.Close());
  n.Advance(1 + DemoAdNetwork::kInterstitialCloseAfter);
  EXPECT_TRUE(n.ads.fullScreen().closable);
  EXPECT_TRUE(n.ads.Close());
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(n.ads.fullScreen().kind, DemoAdNetwork::FullScreenKind::None);
  n.Advance(2.01);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(l.ad->CanShowAd());  // an advert shows once
}

TEST(DemoAdNetwork, RewardedVideoClosedDuringItsCountdownEarnsNothing) {
  for (double closeAt : {1.0, 3.5, 5.9}) {
    SCOPED_TRACE(closeAt);
    Net n(AdsMode::Fill);
    std::shared_ptr<ads::RewardedAd> ad;
    n.ads.LoadRewarded("any", {}, [&](std::shared_ptr<ads::RewardedAd> a, std::optional<ads::AdError>) { ad = a; });
    n.Advance(1);
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> order;
    ad->onClosed = [&] { order.push_back("closed"); };
    ad->Show([&](const ads::Reward&) { order.push_back("earned"); });
    n.Advance(closeAt);
    EXPECT_TRUE(n.ads.fullScreen().closable);
    EXPECT_TRUE(n.ads.Close());
    n.Advance(closeAt + 0.01);
    // Well past the end of the countdown, and another video shown in the meantime.
    std::shared_ptr<ads::RewardedAd> next;
    n.ads.LoadRewarded("any", {}, [&](std::shared_ptr<ads::RewardedAd> a, std::optional<ads::AdError>) { next = a; });
    n.Advance(closeAt + 1);
    ASSERT_NE(next, nullptr);
    next->Show([&](const ads::Reward&) { order.push_back("earned later"); });
    // Past the first video's end (at 6), before the second's.
    n.Advance(std::max(6.5, closeAt + 1.5));
    EXPECT_EQ(order, std::vector<std::string>{"closed"});
    // The second is closed too: an advert on the screen holds on to the network's state.
    EXPECT_TRUE(n.ads.Close());
  }
}

TEST(DemoAdNetwork, RewardedVideoCountsDownEarnsThenCloses) {
  Net n(AdsMode::Fill);
  std::shared_ptr<ads::RewardedAd> ad;
  n.ads.LoadRewarded("any", {}, [&](std::shared_ptr<ads::RewardedAd> a, std::optional<ads::AdError>) { ad = a; });
  n.Advance(1);
  ASSERT_NE(ad, nullptr);
  std::vector<std::string> order;
  ad->onClosed = [&] { order.push_back("closed"); };
  ad->Show([&](const ads::Reward&) { order.push_back("earned"); });
  EXPECT_EQ(n.ads.fullScreen().secondsLeft, DemoAdNetwork::kRewardedSeconds);
  n.Advance(3.5);
  EXPECT_EQ(n.ads.fullScreen().secondsLeft, 3);
  n.Advance(1 + DemoAdNetwork::kRewardedSeconds);
  EXPECT_EQ(order, std::vector<std::string>{"earned"});
  EXPECT_TRUE(n.ads.Close());
  n.Advance(6.01);
  EXPECT_EQ(order, (std::vector<std::string>{"earned", "closed"}));
}

TEST(DemoAdNetwork, AShowThatCannotCoverTheScreenIsReportedAsFailed) {
  Net n(AdsMode::Fill);
  Loaded first, second;
  LoadInto(n, "a", first);
  LoadInto(n, "b", second);
  std::shared_ptr<ads::RewardedAd> video;
  n.ads.LoadRewarded("c", {}, [&](std::shared_ptr<ads::RewardedAd> a, std::optional<ads::AdError>) { video = a; });
  n.Advance(1);
  ASSERT_TRUE(first.ad && second.ad && video);
  int failed = 0, closed = 0;
  for (ads::FullScreenAd* ad : {static_cast<ads::FullScreenAd*>(first.ad.get()),
                                static_cast<ads::FullScreenAd*>(second.ad.get()),
                                static_cast<ads::FullScreenAd*>(video.get())}) {
    ad->onShowFailed = [&] { ++failed; };
    ad->onClosed = [&] { ++closed; };
  }
  first.ad->Show();
  // Another advert is on the screen: both are refused, and each refusal is heard next frame.
  second.ad->Show();
  video->Show([](const ads::Reward&) {});
  EXPECT_EQ(failed, 0);
  n.Advance(1.01);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(n.ads.fullScreen().kind, DemoAdNetwork::FullScreenKind::Interstitial);
  // Showing the same advert again is refused too.
  first.ad->Show();
  n.Advance(1.02);
  EXPECT_EQ(failed, 3);
  EXPECT_EQ(closed, 0);
  // The one on the screen closes as usual.
  n.Advance(3);
  EXPECT_TRUE(n.ads.Close());
  n.Advance(3.01);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(failed, 3);
}

TEST(DemoAdNetwork, BannersShowOnlyWhenLoadedAndShown) {
  for (auto mode : {AdsMode::Fill, AdsMode::FailAll}) {
    Net n(mode);
    auto strip = n.ads.CreateBanner("b", {360, 50}, ads::AdPosition::Bottom);
    auto rect = n.ads.CreateBanner("r", n.ads.MediumRectangle(), ads::AdPosition::Bottom);
    int failures = 0;
    strip->onLoadFailed = [&](const ads::AdError&) { ++failures; };
    strip->LoadAd({});
    rect->LoadAd({});
    strip->Show();
    EXPECT_FALSE(n.ads.bannerShowing());  // nothing to show until it has loaded
    n.Advance(1);
    EXPECT_EQ(n.ads.bannerShowing(), mode == AdsMode::Fill);
    EXPECT_EQ(failures, mode == AdsMode::Fill ? 0 : 1);
    EXPECT_FALSE(n.ads.rectShowing());  // loaded but still hidden
    rect->Show();
    EXPECT_EQ(n.ads.rectShowing(), mode == AdsMode::Fill);
    strip->Destroy();
    EXPECT_FALSE(n.ads.bannerShowing());
  }
}

TEST(DemoConsent, AsksOnceAndRemembersTheAnswer) {
  services::MemoryBlob kept;  // the answer outlives each service, as a file would
  double now = 0;
  EventQueue events;
  std::vector<std::string> reports;
  auto make = [&](services::ConsentMode mode) {
    return std::make_unique<services::DemoConsent>(events, [&] { return now; }, kept, mode,
                                                  [&](const std::string& l) { reports.push_back(l); });
  };
  int dismissed = 0;
  {
    auto c = make(services::ConsentMode::Ask);
    c->LoadAndShowConsentFormIfRequired([&](std::optional<consent::FormError>) { ++dismissed; });
    EXPECT_TRUE(c->formOpen());
    EXPECT_FALSE(c->CanRequestAds());
    c->Choose(true);
    EXPECT_EQ(dismissed, 0);  // the game hears on a later frame
    events.Deliver(now);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(c->CanRequestAds());
  }
  {
    auto c = make(services::ConsentMode::Ask);  // the next start: no dialog
    EXPECT_TRUE(c->CanRequestAds());
    c->LoadAndShowConsentFormIfRequired([&](std::optional<consent::FormError>) { ++dismissed; });
    EXPECT_FALSE(c->formOpen());
    events.Deliver(now);
    EXPECT_EQ(dismissed, 2);
    c->Reset();  // privacy options: ask again
    EXPECT_FALSE(c->CanRequestAds());
  }
  {
    auto c = make(services::ConsentMode::Decline);
    c->Update({}, [](std::optional<consent::FormError>) {});
    EXPECT_FALSE(c->CanRequestAds());
    c->LoadAndShowConsentFormIfRequired([](std::optional<consent::FormError>) {});
    EXPECT_FALSE(c->formOpen());
  }
  EXPECT_FALSE(make(services::ConsentMode::Ask)->CanRequestAds());  // the decline was remembered
  EXPECT_TRUE(reports.empty());
}
