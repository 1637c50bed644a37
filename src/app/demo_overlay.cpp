// The demo overlay's buttons, its back key and its painting.
#include "demo_overlay.h"

#include "draw/overlays.h"

namespace app {

bool DemoOverlay::FingerUp(int finger, Vec2 design) {
  auto it = pressed_.find(finger);
  // A finger that went down before the overlay opened has no entry here; false lets
  // GameApp::PointerUp pass its release on to the engine.
  if (it == pressed_.end()) return false;
  const Button button = it->second;
  pressed_.erase(it);
  // Both ends must name the same button. A finger put down on the close box before the advert was
  // closable was stored as None, so lifting it there later presses nothing.
  if (button != Button::None && At(design) == button) Press(button);
  return true;
}

using Kind = services::DemoAdNetwork::FullScreenKind;

bool DemoOverlay::advertOpen() const { return ads_ != nullptr && ads_->fullScreen().kind != Kind::None; }

DemoOverlay::Button DemoOverlay::At(Vec2 c) const {
  // The dialog is asked first because Draw paints it over an advert; while it is open, the
  // advert's close box cannot be hit.
  if (consentOpen()) {
    if (services::DemoConsent::AcceptButton().Contains(c)) return Button::Accept;
    if (services::DemoConsent::DeclineButton().Contains(c)) return Button::Decline;
    return Button::None;
  }
  if (advertOpen() && ads_->fullScreen().closable && services::DemoAdNetwork::CloseButton().Contains(c))
    return Button::CloseAdvert;
  return Button::None;
}

void DemoOverlay::Press(Button button) {
  if (button == Button::Accept && consent_ != nullptr) consent_->Choose(true);
  if (button == Button::Decline && consent_ != nullptr) consent_->Choose(false);
  if (button == Button::CloseAdvert && ads_ != nullptr) ads_->Close();
}

// True means the key is used up, even when nothing closes, so GameApp::Back does not pass it to
// the game.
bool DemoOverlay::Back() {
  if (consentOpen()) return true;
  if (!advertOpen()) return false;
  ads_->Close();
  return true;
}

// Slots of `out` past the returned count are left unwritten.
int DemoOverlay::Stops(Button (&out)[2]) const {
  if (consentOpen()) {
    out[0] = Button::Accept;
    out[1] = Button::Decline;
    return 2;
  }
  if (advertOpen() && ads_->fullScreen().closable) {
    out[0] = Button::CloseAdvert;
    return 1;
  }
  return 0;
}

Rect DemoOverlay::BoxOf(Button button) {
  switch (button) {
    case Button::Accept:
      return services::DemoConsent::AcceptButton();
    case Button::Decline:
      return services::DemoConsent::DeclineButton();
    case Button::CloseAdvert:
      return services::DemoAdNetwork::CloseButton();
    case Button::None:
      break;
  }
  return {};
}

// GameApp::OverlayPoint undoes this by subtracting the offset and dividing by the scale, so the
// scale must not be zero. With offset (100, 50) and scale 0.5, canvas point (200, 200) is design
// point (200, 300).
std::pair<Vec2, float> DemoOverlay::Place(const ScreenFit& fit) const {
  if (consentOpen()) return {fit.panels, 1.0f};
  return {fit.advert, fit.advertScale};
}

unsigned long DemoOverlay::version() const {
  // While neither count goes down, a bump of either raises the sum: counts 2 and 3 give 34 + 21 =
  // 55, and one more advert change gives 72.
  return (ads_ != nullptr ? ads_->version() * 17 : 0) + (consent_ != nullptr ? consent_->version() * 7 : 0);
}

void DemoOverlay::Draw(draw::ScenePainter& scene, draw::Painter& painter, Rect backdrop) const {
  if (advertOpen()) draw::DrawFullScreenAdvert(scene, painter, ads_->fullScreen(), backdrop);
  if (consentOpen()) draw::DrawConsentDialog(scene, painter, backdrop);
}

void DemoOverlay::DrawBanner(draw::ScenePainter& scene, draw::Painter& painter, Rect where) const {
  if (bannerShowing()) draw::DrawBannerAdvert(scene, painter, where);
}

void DemoOverlay::DrawRect(draw::ScenePainter& scene, draw::Painter& painter, Rect where) const {
  if (rectShowing()) draw::DrawRectAdvert(scene, painter, where);
}

}  // namespace app
