// The app's read-only view, over the app's own state.
#include "app_view.h"

#include "layout/game_screen.h"
#include "game_app.h"
#include "keyboard_focus.h"

namespace app {

// Goes through the scene's camera, which GameApp::SetSurface sets again on each call, so a point
// worked out before a resize is stale after it.
Vec2 AppView::CanvasToSurface(Vec2 canvas) const { return app_.screen_->runtime().scene().WorldToScreen(canvas); }

std::optional<Rect> AppView::ShownControl(const std::string& name) const {
  const Element* e = app_.screen_->control(name);
  // An unknown name and a control that is not shown give the same empty answer; a caller cannot
  // tell them apart.
  if (e == nullptr || !e->IsShownInHierarchy()) return std::nullopt;
  return e->CanvasRect();
}

std::optional<Rect> AppView::AdSlot(const std::string& name) const {
  // Unlike ShownControl, this does not ask whether the slot is shown, so a box does not mean that
  // an advert is up.
  const Element* e = app_.screen_->adSlot(name);
  if (e == nullptr) return std::nullopt;
  return e->CanvasRect();
}

const ScreenFit& AppView::fit() const { return app_.screen_->fit(); }
float AppView::cameraScale() const { return app_.cameraScale(); }
float AppView::pixelRatio() const { return app_.pixelRatio(); }
double AppView::framePeriod() const { return app_.framePeriod(); }
// While the runtime is busy this is the time of the last step, so it can lie in the past.
double AppView::NextFrameDue() const { return app_.NextFrameDue(); }
double AppView::NextCommitDue() const { return app_.store_.nextFlushDue(); }
int AppView::tweensBetween() const { return int(app_.screen_->runtime().tweens().between()); }
std::vector<FocusStop> AppView::FocusStops() const { return app_.FocusStops(); }
FocusStop AppView::focus() const { return app_.focus(); }
const KeyboardCursor& AppView::cursor() const { return app_.cursor_; }
const services::WriteBehindStore& AppView::store() const { return app_.store_; }
const services::DemoAdNetwork* AppView::demoAds() const { return app_.demoAds_; }
const services::DemoConsent* AppView::demoConsent() const { return app_.demoConsent_; }
bool AppView::consentUnsaved() const { return app_.demoConsent_ != nullptr && app_.demoConsent_->unsaved(); }

}  // namespace app
