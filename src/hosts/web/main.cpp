// The browser host: the game on a canvas, driven by the page. The page calls in for input,
// size changes, visibility and frames; a frame runs only when one is due (something moves,
// input arrived, a timer is up), draws only what changed, and says when the next is wanted.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "../../draw/overlays.h"
#include "../../draw/scene_painter.h"
#include "../../engine/seeded_random.h"
#include "../../layout/game_screen.h"
#include "../../services/demo_ads.h"
#include "../../services/demo_consent.h"
#include "../../services/links.h"
#include "../../services/settings_store.h"
#include "canvas_painter.h"
#include "indexeddb_blob.h"
#include "js_bridge.h"
#include "web_audio.h"

namespace web {
namespace {

const Color kPageColour = ColorFromHex("#060910");

double Seconds() { return ws_now_ms() / 1000.0; }
void Say(const std::string& line) { ws_log(line.c_str(), 0); }

class ConsoleLog : public Log {
 public:
  void Info(const std::string& line) override { ws_log(line.c_str(), 0); }
  void Error(const std::string& line) override { ws_log(line.c_str(), 1); }
};

class CanvasMetrics : public ScreenMetrics {
 public:
  int width() const override { return pixels; }
  int safeAreaWidth() const override { return pixels; }
  int pixels = int(kCanvasWidth);
};

class WebGame {
 public:
  explicit WebGame(unsigned seed);
  // The canvas's size in device pixels, and the safe area's box inside it.
  void Resize(int width, int height, Rect safe);
  // Runs a frame if one is due; the milliseconds until the next is wanted (-1: none).
  double Frame(double now);
  void Pointer(int phase, int finger, float x, float y);
  void Back() {
    screen_->gamePlay().EscapeButton();
    inputArrived_ = true;
  }
  void Hidden();
  void Shown() { redraw_ = true; }
  void AudioUnlocked(int rate) { audio_.Unlocked(rate); }

 private:
  bool OverlayOpen() const {
    return consent_.formOpen() || ads_.fullScreen().kind != services::DemoAdNetwork::FullScreenKind::None;
  }
  int OverlayControlAt(Vec2 canvas) const;
  void CancelAllFingers();
  unsigned long DrawState() const;
  unsigned long OverlayState() const { return ads_.version() * 17 + consent_.version() * 7; }
  double NextActivity(double lastStep) const;
  void Render();
  void DrawWhole();
  void DrawChanged();

  EventQueue events_;
  IndexedDbBlob settingsBlob_{"settings"}, consentBlob_{"consent"};
  services::WriteBehindStore store_;
  SeededRandom random_;
  ConsoleLog log_;
  services::CheckedLinks system_;
  CanvasMetrics metrics_;
  services::DemoAdNetwork ads_;
  services::DemoConsent consent_;
  WebAudio audio_;
  std::unique_ptr<GameScreen> screen_;
  CanvasPainter painter_;
  draw::ScenePainter scenePainter_{painter_};
  std::vector<int> overlayPress_ = std::vector<int>(16, -1);
  std::vector<int> fingersDown_;
  int width_ = 1, height_ = 1;
  float scale_ = 1;
  Vec2 offset_{};
  bool redraw_ = true;
  bool inputArrived_ = false;
  double lastStep_ = 0;
  unsigned long drawnState_ = 0, drawnOverlays_ = 0;
  std::vector<draw::Footprint> survey_, drawnSurvey_;
  draw::DirtyRegion dirty_;
};

WebGame::WebGame(unsigned seed)
    : store_(settingsBlob_, Seconds, Say),
      random_(seed),
      system_([](const std::string& url) { ws_open_url(url.c_str()); return true; }, Say),
      ads_(events_, [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; }, services::AdsMode::Fill),
      consent_(events_, [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; }, consentBlob_,
               services::ConsentMode::Ask, Say) {
  if (!IndexedDbBlob::Available()) ws_notice("This browser is not keeping data for this page: progress will not be saved.");
  screen_ = std::make_unique<GameScreen>(HostServices{random_, store_, metrics_, log_, system_, ads_, consent_}, audio_);
  Runtime& rt = screen_->runtime();
  rt.beforeFrame = [this] { events_.Deliver(screen_->runtime().clock().time()); };
  scenePainter_.drawAdSlot = [this](const Element& slot, Rect where) {
    if (&slot == screen_->adSlot("banner") && ads_.bannerShowing()) draw::DrawBannerAdvert(scenePainter_, painter_, where);
    if (&slot == screen_->adSlot("rect") && ads_.rectShowing()) draw::DrawRectAdvert(scenePainter_, painter_, where);
  };
  screen_->Boot();
  lastStep_ = Seconds();
  screen_->Step(1.0 / double(rt.clock().rate()));
}

void WebGame::Resize(int width, int height, Rect safe) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The canvas covers the whole screen; the layout fits itself to the screen's shape.
  scale_ = CanvasScaleFor(float(width_), float(height_));
  offset_ = {};
  const SafeInsets insets{std::max(safe.x, 0.0f) / scale_, std::max(safe.y, 0.0f) / scale_,
                          std::max(float(width_) - safe.x - safe.w, 0.0f) / scale_,
                          std::max(float(height_) - safe.y - safe.h, 0.0f) / scale_};
  screen_->Fit({float(width_) / scale_, float(height_) / scale_}, insets);
  const ScreenFit& f = screen_->fit();
  ws_fit(f.topBar.x, f.topBar.y, f.play.x, f.play.y, f.panels.x, f.panels.y, f.canvas.x, f.canvas.y);
  painter_.SetCamera(scale_, offset_);
  scenePainter_.ForgetMeasures();
  metrics_.pixels = int(std::lround(kCanvasWidth * scale_));
  ads_.deviceScale = float(metrics_.pixels) / 360.0f;
  screen_->runtime().scene().SetCamera(scale_, offset_);
  redraw_ = true;
}

int WebGame::OverlayControlAt(Vec2 c) const {
  if (consent_.formOpen()) {
    if (services::DemoConsent::AcceptButton().Contains(c)) return 1;
    if (services::DemoConsent::DeclineButton().Contains(c)) return 2;
    return 0;
  }
  if (ads_.fullScreen().closable && services::DemoAdNetwork::CloseButton().Contains(c)) return 3;
  return 0;
}

void WebGame::Pointer(int phase, int finger, float x, float y) {
  if (finger < 0 || finger >= int(overlayPress_.size())) return;
  inputArrived_ = true;
  TouchInput& in = screen_->runtime().input();
  const Vec2 px{x, y};
  // The overlays are laid out on the design, placed where the fit puts the panels.
  const Vec2 world = screen_->runtime().scene().ScreenToWorld(px), at = screen_->fit().panels;
  const Vec2 canvas{world.x - at.x, world.y - at.y};
  auto forget = [&] { fingersDown_.erase(std::remove(fingersDown_.begin(), fingersDown_.end(), finger), fingersDown_.end()); };
  switch (phase) {
    case 0:  // down: an open advert or dialog takes it, like a real one on top of the game
      if (OverlayOpen()) {
        overlayPress_[std::size_t(finger)] = OverlayControlAt(canvas);
        return;
      }
      fingersDown_.push_back(finger);
      in.FingerDown(finger, px);
      return;
    case 1:
      if (overlayPress_[std::size_t(finger)] < 0) in.FingerMove(finger, px);
      return;
    case 2: {
      const int control = overlayPress_[std::size_t(finger)];
      if (control >= 0) {
        overlayPress_[std::size_t(finger)] = -1;
        if (control == 1) consent_.Choose(true);
        if (control == 2) consent_.Choose(false);
        if (control == 3 && OverlayControlAt(canvas) == 3) ads_.Close();
        return;
      }
      forget();
      in.FingerMove(finger, px);
      in.FingerUp(finger);
      return;
    }
    default:
      overlayPress_[std::size_t(finger)] = -1;
      forget();
      in.FingerCancel(finger);
      return;
  }
}

void WebGame::CancelAllFingers() {
  for (int f : fingersDown_) screen_->runtime().input().FingerCancel(f);
  fingersDown_.clear();
  std::fill(overlayPress_.begin(), overlayPress_.end(), -1);
}

void WebGame::Hidden() {
  CancelAllFingers();
  inputArrived_ = true;
  store_.Flush();
}

unsigned long WebGame::DrawState() const { return screen_->runtime().scene().changes() * 31 + OverlayState(); }

double WebGame::NextActivity(double lastStep) const {
  Runtime& rt = screen_->runtime();
  if (rt.busyNextFrame()) return lastStep;
  return lastStep + (std::min(rt.nextDue(), events_.NextDue()) - rt.clock().time());
}

double WebGame::Frame(double nowMs) {
  Runtime& rt = screen_->runtime();
  const double now = nowMs / 1000.0;
  const double period = 1.0 / double(std::max(rt.clock().rate(), 1));
  const bool inputDue = inputArrived_ && rt.input().pendingEvents();
  // Frames from the page come once a display refresh; a step is taken when input waits or
  // when the game's next activity is due (within half a refresh, not to miss it by one).
  if (inputDue || now + period / 2 >= NextActivity(lastStep_)) {
    rt.Step(std::max(now - lastStep_, 0.0));
    lastStep_ = now;
  }
  inputArrived_ = false;
  // A commit costs little and a tab can be killed at any moment: what a frame wrote goes now.
  store_.Flush();
  if (redraw_ || DrawState() != drawnState_) Render();
  const double next = NextActivity(lastStep_);
  if (next <= now + period) return 0;
  if (std::isinf(next)) return -1;
  return (next - now) * 1000.0;
}

void WebGame::DrawWhole() {
  painter_.ClipDevice(nullptr);
  painter_.FillDevice(0, 0, float(width_), float(height_), kPageColour);
  scenePainter_.Draw(screen_->root());
  if (OverlayOpen()) {
    // The overlays' design moved to where the panels sit; their backdrop still the whole screen.
    const Vec2 at = screen_->fit().panels, size = screen_->fit().canvas;
    const Rect backdrop{-at.x, -at.y, size.x, size.y};
    painter_.SetCamera(scale_, {offset_.x + at.x * scale_, offset_.y + at.y * scale_});
    draw::DrawFullScreenAdvert(scenePainter_, painter_, ads_.fullScreen(), backdrop);
    if (consent_.formOpen()) draw::DrawConsentDialog(scenePainter_, painter_, backdrop);
    painter_.SetCamera(scale_, offset_);
  }
}

void WebGame::DrawChanged() {
  for (Rect r : dirty_) {
    // Whole device pixels inside the canvas; the clip and the background cover the same ones.
    const float x0 = std::floor(std::max(r.x, 0.0f) * scale_ + offset_.x);
    const float y0 = std::floor(std::max(r.y, 0.0f) * scale_ + offset_.y);
    const Vec2 size = screen_->fit().canvas;
    const float x1 = std::ceil(std::min(r.x + r.w, size.x) * scale_ + offset_.x);
    const float y1 = std::ceil(std::min(r.y + r.h, size.y) * scale_ + offset_.y);
    if (x1 <= x0 || y1 <= y0) continue;
    const float box[4] = {x0, y0, x1 - x0, y1 - y0};
    painter_.ClipDevice(box);
    painter_.FillDevice(box[0], box[1], box[2], box[3], kPageColour);
    const float slack = 2 / scale_;
    const Rect area{(x0 - offset_.x) / scale_ - slack, (y0 - offset_.y) / scale_ - slack,
                    (x1 - x0) / scale_ + 2 * slack, (y1 - y0) / scale_ + 2 * slack};
    scenePainter_.Draw(area, survey_);
  }
  painter_.ClipDevice(nullptr);
}

void WebGame::Render() {
  scenePainter_.Survey(screen_->root(), survey_);
  bool whole = redraw_ || OverlayState() != drawnOverlays_ || OverlayOpen();
  if (!whole && !Changes(drawnSurvey_, survey_, dirty_)) whole = true;
  if (whole) {
    DrawWhole();
  } else {
    DrawChanged();
  }
  drawnState_ = DrawState();
  drawnOverlays_ = OverlayState();
  std::swap(drawnSurvey_, survey_);
  redraw_ = false;
}

std::unique_ptr<WebGame> game;

}  // namespace
}  // namespace web

extern "C" {
EMSCRIPTEN_KEEPALIVE void ws_start(unsigned seed, int width, int height, float sx, float sy, float sw, float sh) {
  web::game = std::make_unique<web::WebGame>(seed);
  web::game->Resize(width, height, {sx, sy, sw, sh});
}
EMSCRIPTEN_KEEPALIVE void ws_resize(int width, int height, float sx, float sy, float sw, float sh) {
  web::game->Resize(width, height, {sx, sy, sw, sh});
}
EMSCRIPTEN_KEEPALIVE double ws_frame(double nowMs) { return web::game->Frame(nowMs); }
EMSCRIPTEN_KEEPALIVE void ws_pointer(int phase, int finger, float x, float y) { web::game->Pointer(phase, finger, x, y); }
EMSCRIPTEN_KEEPALIVE void ws_back() { web::game->Back(); }
EMSCRIPTEN_KEEPALIVE void ws_hidden() { web::game->Hidden(); }
EMSCRIPTEN_KEEPALIVE void ws_shown() { web::game->Shown(); }
EMSCRIPTEN_KEEPALIVE void ws_audio_unlocked(int rate) { web::game->AudioUnlocked(rate); }
}
