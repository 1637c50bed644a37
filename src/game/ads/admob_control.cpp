// The advert controller: ad unit ids, the consent gate, the two full-screen formats and the
// end of the level-complete advert step. The banners are in admob_banners.cpp.
#include "admob_control.h"

#include "board/game_play.h"
#include "platform/consent_sdk.h"
#include "ad_units.h"
#include "floors.h"

namespace {
void SetFloors(const FloorIds& ids, std::string& high, std::string& medium, std::string& allPrices) {
  high = ids.High;
  medium = ids.Medium;
  allPrices = ids.AllPrices;
}
}  // namespace

void AdmobControl::Awake() {
  const AdUnitIds& ids = ShippedAdUnits();
  SetFloors(ids.interstitial, InadsID_High, InadsID_Medium, InadsID_AllPrices);
  SetFloors(ids.banner, BannersID_High, BannersID_Medium, BannersID_AllPrices);
  SetFloors(ids.rect, RetancleBannerID_High, RetancleBannerID_Medium, RetancleBannerID_AllPrices);
  SetFloors(ids.rewarded, rewardedID_High, rewardedID_Medium, rewardedID_AllPrices);
  // The game ships on one mobile platform only.
  InadsID_ios.clear();
  BannersID_ios.clear();
  RetancleBannerID_ios.clear();
  rewardedID_ios.clear();
}

const std::string& AdmobControl::interstitialId(int floor) const {
  return floor == 0 ? InadsID_High : floor == 1 ? InadsID_Medium : InadsID_AllPrices;
}

bool AdmobControl::ConsentAllows() const { return services_.consent.CanRequestAds(); }

template <class Ad>
void AdmobControl::LoadFullScreen(std::shared_ptr<Ad>& held, long& requests, const std::string& id,
                                  void (ads::AdsSdk::*load)(const std::string&, const ads::AdRequest&,
                                                            ads::LoadCompletion<Ad>),
                                  std::function<void()> fallBack) {
  if (!ConsentAllows()) return;
  floors::Release(held);
  const long request = ++requests;
  (services_.ads.*load)(
      id, ads::AdRequest{},
      [this, &held, &requests, request, fallBack](std::shared_ptr<Ad> ad, std::optional<ads::AdError> error) {
        // A load that a newer request replaced is dropped, so only one
        // fall-back chain runs per format.
        if (request != requests) return;
        // An error counts as a failure even when an advert comes with it.
        if (error.has_value() || ad == nullptr) {
          fallBack();
          return;
        }
        held = std::move(ad);
        RegisterEventHandlers(*held);
      });
}

// ---- Interstitial ----

void AdmobControl::RequestInterstitial_3Floors() { RequestInterstitial(InadsID_High); }

void AdmobControl::RequestInterstitial(const std::string& _adUnitId) {
  LoadFullScreen(interstitial, interstitialRequests_, _adUnitId, &ads::AdsSdk::LoadInterstitial, [this, _adUnitId] {
    if (auto next = floors::Below(_adUnitId, InadsID_High, InadsID_Medium, InadsID_AllPrices))
      RequestInterstitial(*next);
  });
}

void AdmobControl::RegisterEventHandlers(ads::InterstitialAd& ad) {
  ad.onClosed = [this] { AfterShowInads(); };
  // A show that fails raises no closing event; the level flow goes on as if it had closed.
  ad.onShowFailed = [this] { AfterShowInads(); };
}

bool AdmobControl::hasInads() const { return interstitial != nullptr && interstitial->CanShowAd(); }

void AdmobControl::ShowInads() {
  HideBanner();
  // Callers ask hasInads() first; should nothing be held, the flow still reaches the win panel.
  if (interstitial == nullptr) {
    AfterShowInads();
    return;
  }
  interstitial->Show();
}

void AdmobControl::AfterShowInads() {
  gamePlay->AfterAd();
  gamePlay->board->Hide();
  services_.sequences.StartSequence(ShowRecBanner());
  gamePlay->ShowNextBt();
}

// ---- All formats ----

void AdmobControl::DropAdverts() {
  ++interstitialRequests_;
  ++rewardedRequests_;
  HideBanner();
  HideRetancleBanner();
  floors::Release(bannerAds);
  floors::Release(bannerRectangcle);
  floors::Release(interstitial);
  floors::Release(rewardedAd);
}

// ---- Rewarded video ----

void AdmobControl::RequestRewardBasedVideo_3Floors() { RequestRewardBasedVideo(rewardedID_High); }

void AdmobControl::SetRVideo() { RequestRewardBasedVideo_3Floors(); }

void AdmobControl::RequestRewardBasedVideo(const std::string& _adUnitId) {
  LoadFullScreen(rewardedAd, rewardedRequests_, _adUnitId, &ads::AdsSdk::LoadRewarded, [this, _adUnitId] {
    if (auto next = floors::Below(_adUnitId, rewardedID_High, rewardedID_Medium, rewardedID_AllPrices))
      RequestRewardBasedVideo(*next);
  });
}

void AdmobControl::RegisterEventHandlers(ads::RewardedAd& ad) {
  // Closed with or without the reward, or failed to show: the next video loads from the top.
  ad.onClosed = [this] { RequestRewardBasedVideo_3Floors(); };
  ad.onShowFailed = [this] { RequestRewardBasedVideo_3Floors(); };
}

bool AdmobControl::isRewardedVideoLoaded() const { return rewardedAd != nullptr && rewardedAd->CanShowAd(); }

void AdmobControl::ShowRewardedVideo() {
  if (!isRewardedVideoLoaded()) return;
  // The reward's kind and amount do not matter: one reward is one hint.
  rewardedAd->Show([this](const ads::Reward&) { gamePlay->RewardAds(); });
}
