// The real-adverts variant's SDKs for the app: the ad server and the consent platform of the
// page, sharing one bridge and what the consent side and the front end tell the advert side.
#pragma once

#include <memory>

#include "app/game_app.h"
#include "gpt_ads.h"
#include "page_sdk_bridge.h"
#include "tcf_consent.h"

namespace web {

struct PageAdverts {
  RealAdsSettings settings;
  std::shared_ptr<PageSdkBridge> bridge;

  PageSdkBridge& Bridge(EventQueue& events, std::function<double()> now) {
    if (!bridge) bridge = std::make_shared<PageSdkBridge>(events, std::move(now));
    return *bridge;
  }
  app::Platform Use(app::Platform platform) {
    platform.makeAds = [this](EventQueue& events, std::function<double()> now) -> std::shared_ptr<ads::AdsSdk> {
      Bridge(events, std::move(now));
      return std::make_shared<GptAds>(bridge, settings);
    };
    platform.makeConsent = [this](EventQueue& events, std::function<double()> now) -> std::shared_ptr<consent::ConsentSdk> {
      Bridge(events, std::move(now));
      return std::make_shared<TcfConsent>(bridge, settings);
    };
    return platform;
  }
  // The banner boxes follow every fit of the layout, in page points.
  void Place(app::GameApp& app) {
    const app::AppView& view = app.view();
    settings.pixelRatio = view.pixelRatio();
    const float k = view.cameraScale() / view.pixelRatio();
    const Rect b = view.AdSlot("banner").value_or(Rect{}), r = view.AdSlot("rect").value_or(Rect{});
    ws_ad_boxes(b.x * k, b.y * k, b.w * k, b.h * k, r.x * k, r.y * k, r.w * k, r.h * k);
  }
};

}  // namespace web
