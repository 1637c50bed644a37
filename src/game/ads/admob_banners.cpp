// The advert controller's two banners: the adaptive banner under the board and the medium
// rectangle on the win panel.
#include <string>

#include "platform/log.h"
#include "platform/screen.h"
#include "admob_control.h"
#include "floors.h"

void AdmobControl::ReplaceBannerView(std::shared_ptr<ads::BannerView>& slot, const std::string& id, ads::AdSize size,
                                     std::function<void()> fallBack) {
  floors::Release(slot);
  slot = services_.ads.CreateBanner(id, size, ads::AdPosition::Bottom);
  ads::BannerView* view = slot.get();
  slot->onLoadFailed = [&slot, view, fallBack](const ads::AdError&) {
    // A view that was replaced meanwhile has nothing left to fall back from.
    if (slot.get() != view) return;
    // The fall-back replaces the view that owns this handler: run it from a copy.
    const std::function<void()> next = fallBack;
    next();
  };
  slot->LoadAd(ads::AdRequest{});
  // A new view starts hidden, even where the one it replaces was shown.
  slot->Hide();
}

// ---- Banner ----

void AdmobControl::RequestBanner_3Floors() { RequestBanner(BannersID_High); }

void AdmobControl::RequestBanner(const std::string& _adUnitId) {
  if (!ConsentAllows()) return;
  const int pixels = services_.screen.safeAreaWidth() > 0 ? services_.screen.safeAreaWidth() : services_.screen.width();
  const int width = static_cast<int>(static_cast<float>(pixels) / services_.ads.DeviceScale());
  services_.log.Info("requesting width: " + std::to_string(width));
  ReplaceBannerView(bannerAds, _adUnitId, services_.ads.AnchoredAdaptiveSize(width), [this, _adUnitId] {
    if (auto next = floors::Below(_adUnitId, BannersID_High, BannersID_Medium, BannersID_AllPrices))
      RequestBanner(*next);
  });
}

void AdmobControl::ShowBanner() {
  if (bannerAds != nullptr) bannerAds->Show();
}

void AdmobControl::HideBanner() {
  if (bannerAds != nullptr) bannerAds->Hide();
}

// ---- Rectangle banner ----

void AdmobControl::requestRetancleBanner_3Floors() { requestRetancleBanner(RetancleBannerID_High); }

void AdmobControl::requestRetancleBanner(const std::string& _adUnitId) {
  if (!ConsentAllows()) return;
  ReplaceBannerView(bannerRectangcle, _adUnitId, services_.ads.MediumRectangle(), [this, _adUnitId] {
    if (auto next =
            floors::Below(_adUnitId, RetancleBannerID_High, RetancleBannerID_Medium, RetancleBannerID_AllPrices))
      requestRetancleBanner(*next);
  });
}

void AdmobControl::HideRetancleBanner() {
  if (bannerRectangcle != nullptr) bannerRectangcle->Hide();
}

void AdmobControl::ShowRetangcleBanner() { services_.sequences.StartSequence(ShowRecBanner()); }

Sequence AdmobControl::ShowRecBanner() {
  HideBanner();
  // The rectangle appears on a later frame, never inside the call that started the sequence.
  co_await WaitSeconds{0};
  if (bannerRectangcle != nullptr) bannerRectangcle->Show();
}
