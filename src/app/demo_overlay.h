// What the demo advert network and the demo consent dialog put over the game: where their
// buttons are, how they are painted, which button a point or the keyboard's focus reaches,
// and what the back key does while one is up. Either service may be absent (a front end that
// plugs in a real network's SDK, whose adverts draw themselves); then nothing of it shows.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "draw/painter.h"
#include "draw/scene_painter.h"
#include "layout/game_screen.h"
#include "services/demo_ads.h"
#include "services/demo_consent.h"

namespace app {

class DemoOverlay {
 public:
  enum class Button { None, Accept, Decline, CloseAdvert };

  DemoOverlay(services::DemoAdNetwork* ads, services::DemoConsent* consent) : ads_(ads), consent_(consent) {}

  // A dialog or a full-screen advert is up: it takes every pointer and key.
  bool open() const { return consentOpen() || advertOpen(); }
  bool consentOpen() const { return consent_ != nullptr && consent_->formOpen(); }
  bool advertOpen() const;
  bool bannerShowing() const { return ads_ != nullptr && ads_->bannerShowing(); }
  bool rectShowing() const { return ads_ != nullptr && ads_->rectShowing(); }

  // The button under a point of the 720 x 1280 design (None where there is none, or while it
  // cannot be pressed yet).
  Button At(Vec2 design) const;
  void Press(Button button);
  // A finger that goes down while the overlay is up is the overlay's until it lifts, and
  // presses the button it went down on if it lifts on the same one. FingerUp says whether the
  // finger was the overlay's.
  void FingerDown(int finger, Vec2 design) { pressed_[finger] = At(design); }
  bool FingerUp(int finger, Vec2 design);
  void FingerCancel(int finger) { pressed_.erase(finger); }
  void CancelFingers() { pressed_.clear(); }
  // The back key while the overlay is up: the dialog waits for an answer, an advert closes
  // once it may. False when nothing is up, so the key is the game's.
  bool Back();
  // The buttons the keyboard's focus may rest on now, in order, into `out`; returns how many.
  int Stops(Button (&out)[2]) const;
  // A button's box on the design.
  static Rect BoxOf(Button button);
  // Where what is up is drawn on the canvas: its offset and its scale (the consent dialog
  // where the panels sit, an advert where the fit makes room for it).
  std::pair<Vec2, float> Place(const ScreenFit& fit) const;

  // Bumped by every change of what the overlay shows.
  unsigned long version() const;
  // Paints what is up, laid out on the design; `backdrop` is what its background covers.
  void Draw(draw::ScenePainter& scene, draw::Painter& painter, Rect backdrop) const;
  // Paints the banner or the rectangle advert into its slot of the screen, when it shows.
  void DrawBanner(draw::ScenePainter& scene, draw::Painter& painter, Rect where) const;
  void DrawRect(draw::ScenePainter& scene, draw::Painter& painter, Rect where) const;

 private:
  services::DemoAdNetwork* ads_;
  services::DemoConsent* consent_;
  std::map<int, Button> pressed_;  // finger to the button it went down on
};

}  // namespace app
