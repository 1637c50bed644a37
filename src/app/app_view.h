// What tests and a measuring mode may read of the app, and nothing they could change it by:
// where the canvas lies on the surface, the controls' boxes, the frame rate and when the next
// frame and commit are due, the keyboard's focus, the demo services' state and the store's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vec.h"
#include "layout/screen_fit.h"
#include "services/demo_ads.h"
#include "services/demo_consent.h"
#include "services/settings_store.h"
#include "keyboard_cursor.h"

namespace app {

class GameApp;
struct FocusStop;

class AppView {
 public:
  explicit AppView(const GameApp& app) : app_(app) {}
  AppView(const AppView&) = delete;
  AppView& operator=(const AppView&) = delete;

  // A canvas point in surface pixels.
  Vec2 CanvasToSurface(Vec2 canvas) const;
  // The canvas box of a control by its layout name; none while it is not shown.
  std::optional<Rect> ShownControl(const std::string& name) const;
  // The canvas box of an advert's slot by its layout name ("banner", "rect"); none where the
  // layout has no such slot.
  std::optional<Rect> AdSlot(const std::string& name) const;
  const ScreenFit& fit() const;
  // Canvas units to surface pixels; device pixels per layout point.
  float cameraScale() const;
  float pixelRatio() const;

  double framePeriod() const;
  // When the game next needs a frame of its own accord, and when the store next commits, on
  // the front end's clock (infinity: nothing scheduled).
  double NextFrameDue() const;
  double NextCommitDue() const;
  // Tweens that ran between two frames: none, when the frames keep up.
  int tweensBetween() const;

  // Every stop that can be pressed now, topmost first: an open overlay's controls alone, else
  // the open panels' controls, then the screen's, with the grid as one stop where it lies.
  std::vector<FocusStop> FocusStops() const;
  // The stop that has the focus, moved to the first stop when it is no longer one.
  FocusStop focus() const;
  const KeyboardCursor& cursor() const;

  const services::WriteBehindStore& store() const;
  // The demo services, where the app made them (null where the front end gave its own SDK).
  const services::DemoAdNetwork* demoAds() const;
  const services::DemoConsent* demoConsent() const;
  // The demo consent dialog's answer could not be stored.
  bool consentUnsaved() const;

 private:
  const GameApp& app_;
};

}  // namespace app
