// The advert controller: four advert formats, each requested from the High price floor down,
// behind the consent gate; the banners shown and hidden; the interstitial between levels and
// the rewarded video of the hint.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/behaviour.h"
#include "platform/sequence.h"
#include "platform/services.h"
#include "platform/session.h"

class GamePlay;

class AdmobControl : public Behaviour {
 public:
  explicit AdmobControl(const Services& services) : countWin(services.session.levelsWon), services_(services) {}

  // Wired when the screen is assembled.
  GamePlay* gamePlay = nullptr;

  // Levels completed since the program started; counted by the win step, kept by the
  // program's session.
  int& countWin;

  // Sets the ad unit ids.
  void Awake() override;

  void RequestInterstitial_3Floors();
  void RequestInterstitial(const std::string& _adUnitId);
  bool hasInads() const;
  void ShowInads();
  void AfterShowInads();

  void RequestBanner_3Floors();
  void RequestBanner(const std::string& _adUnitId);
  void ShowBanner();
  void HideBanner();

  void requestRetancleBanner_3Floors();
  void requestRetancleBanner(const std::string& _adUnitId);
  void HideRetancleBanner();
  void ShowRetangcleBanner();

  // Adverts are no longer allowed: the banners are hidden and everything held is destroyed at
  // once; loads still on their way are dropped when they arrive.
  void DropAdverts();

  void RequestRewardBasedVideo_3Floors();
  void SetRVideo();
  void ShowRewardedVideo();
  bool isRewardedVideoLoaded() const;

  // For hosts and tests.
  const ads::InterstitialAd* heldInterstitial() const { return interstitial.get(); }
  const ads::RewardedAd* heldRewarded() const { return rewardedAd.get(); }
  const ads::BannerView* banner() const { return bannerAds.get(); }
  const ads::BannerView* rectangle() const { return bannerRectangcle.get(); }
  // 0 High, 1 Medium, 2 AllPrices.
  const std::string& interstitialId(int floor) const;

 private:
  void RequestRewardBasedVideo(const std::string& _adUnitId);
  void RegisterEventHandlers(ads::RewardedAd& ad);
  void RegisterEventHandlers(ads::InterstitialAd& ad);
  Sequence ShowRecBanner();
  bool ConsentAllows() const;
  // One full-screen load for `id`, behind the consent gate: what `held` holds is released
  // first; the advert is held on success, `fallBack` runs on failure.
  template <class Ad>
  void LoadFullScreen(std::shared_ptr<Ad>& held, long& requests, const std::string& id,
                      void (ads::AdsSdk::*load)(const std::string&, const ads::AdRequest&, ads::LoadCompletion<Ad>),
                      std::function<void()> fallBack);
  // Replaces the view in `slot` by a new, hidden one for `id` and loads it; a failed load of
  // that view calls `fallBack`.
  void ReplaceBannerView(std::shared_ptr<ads::BannerView>& slot, const std::string& id, ads::AdSize size,
                         std::function<void()> fallBack);

  const Services& services_;

  std::string InadsID_Medium, InadsID_High, InadsID_AllPrices;
  std::string BannersID_Medium, BannersID_High, BannersID_AllPrices;
  std::string RetancleBannerID_Medium, RetancleBannerID_High, RetancleBannerID_AllPrices;
  std::string rewardedID_Medium, rewardedID_High, rewardedID_AllPrices;
  std::string InadsID_ios, BannersID_ios, RetancleBannerID_ios, rewardedID_ios;

  std::shared_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::BannerView> bannerAds;
  std::shared_ptr<ads::BannerView> bannerRectangcle;
  std::shared_ptr<ads::RewardedAd> rewardedAd;

  // Counts the loads started per full-screen format, so that a completion of a load that a
  // newer request replaced is dropped instead of starting a second fall-back chain.
  long interstitialRequests_ = 0;
  long rewardedRequests_ = 0;
};
