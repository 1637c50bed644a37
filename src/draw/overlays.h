// What the app draws over the shared screen: the demo network's adverts, the consent dialog
// and the keyboard's focus ring. Drawn through the Painter, so every host shows the same.
#pragma once

#include <string>

#include "services/demo_ads.h"
#include "scene_painter.h"

namespace draw {

// The words the overlays show, for the accessible mirror too.
inline constexpr const char* kConsentTitle = "Your privacy";
inline constexpr const char* kConsentText =
    "Adverts keep this game free. May the advert service use data from this device to choose them? "
    "If you decline, this demo shows no adverts.";
inline constexpr const char* kAdvertText = "Shown by the offline demo network. No real advert, no data sent.";

void DrawBannerAdvert(draw::ScenePainter& scene, draw::Painter& p, Rect slot);
void DrawRectAdvert(draw::ScenePainter& scene, draw::Painter& p, Rect slot);
// Both are laid out on the 720 x 1280 design; `backdrop` is what their background covers (the
// whole screen, when the canvas is longer than the design).
inline constexpr Rect kDesignCanvas{0, 0, 720, 1280};
void DrawFullScreenAdvert(draw::ScenePainter& scene, draw::Painter& p, const services::DemoAdNetwork::FullScreen& ad,
                          Rect backdrop = kDesignCanvas);
void DrawConsentDialog(draw::ScenePainter& scene, draw::Painter& p, Rect backdrop = kDesignCanvas);
void DrawFocusRing(draw::Painter& p, Rect cell, bool pressed);
// A strip at the top of the screen, for as long as something the player should know holds
// (progress not being saved).
void DrawNotice(draw::ScenePainter& scene, draw::Painter& p, const std::string& text);

}  // namespace draw
