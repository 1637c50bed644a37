// What the app draws over the shared screen: the demo network's adverts, the consent dialog
// and the keyboard's focus ring. Drawn through the Painter, so every host shows the same.
#pragma once

#include "../services/demo_ads.h"
#include "scene_painter.h"

namespace draw {

void DrawBannerAdvert(draw::ScenePainter& scene, draw::Painter& p, Rect slot);
void DrawRectAdvert(draw::ScenePainter& scene, draw::Painter& p, Rect slot);
void DrawFullScreenAdvert(draw::ScenePainter& scene, draw::Painter& p, const services::DemoAdNetwork::FullScreen& ad);
void DrawConsentDialog(draw::ScenePainter& scene, draw::Painter& p);
void DrawFocusRing(draw::Painter& p, Rect cell, bool pressed);

}  // namespace draw
