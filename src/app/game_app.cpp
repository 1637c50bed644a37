// The app between the game screen and a front end: input routing, the camera, the frame
// policy and the redraw policy.
#include "game_app.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "../draw/overlays.h"
#include "../engine/touch_input.h"

namespace app {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The keyboard's Space is a finger of its own; front ends use any other id.
constexpr int kKeyboardFinger = 1;
// What shows under everything drawn.
constexpr Color kBackground{6 / 255.0f, 9 / 255.0f, 16 / 255.0f, 1};

}  // namespace

GameApp::GameApp(Platform platform, const Config& config)
    : platform_(std::move(platform)),
      store_(platform_.settings, [this] { return now_; },
             [this](const std::string& line) {
               if (platform_.report) platform_.report(line);
             }),
      random_(config.seed ? *config.seed : config.entropy),
      system_([this](const std::string& url) { return platform_.openLink && platform_.openLink(url); },
              [this](const std::string& line) {
                if (platform_.report) platform_.report(line);
              }),
      ads_(events_, [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; }, config.ads),
      consent_(events_, [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; }, platform_.consentAnswer,
               config.consent,
               [this](const std::string& line) {
                 if (platform_.report) platform_.report(line);
               }) {
  screen_ = AssembleGameScreen(
      HostServices{random_, store_, metrics_, platform_.log, system_, ads_, consent_, events_, session_}, platform_.sound,
      config.introStyle, config.reducedMotion);
  SetSurface(surfaceW_, surfaceH_);
}

GameApp::~GameApp() = default;

void GameApp::SetSurface(int widthPx, int heightPx, float pixelRatio, Insets safeArea) {
  surfaceW_ = std::max(widthPx, 1);
  surfaceH_ = std::max(heightPx, 1);
  pixelRatio_ = pixelRatio;
  insets_ = safeArea;
  const float w = float(surfaceW_), h = float(surfaceH_);
  // The canvas covers the whole surface, longer than the design in one direction; the layout
  // fits itself to that shape and the safe area.
  cameraScale_ = CanvasScaleFor(w, h, {float(insets_.left), float(insets_.top), float(insets_.right), float(insets_.bottom)});
  cameraOffset_ = {};
  const float s = cameraScale_;
  if (screen_)
    screen_->Fit({w / s, h / s}, {float(insets_.left) / s, float(insets_.top) / s, float(insets_.right) / s,
                                  float(insets_.bottom) / s});
  if (scenePainter_) scenePainter_->ForgetMeasures();
  if (overlayScene_) overlayScene_->ForgetMeasures();
  metrics_.pixels = int(std::lround(kCanvasWidth * s));
  // Insets that reach into the design's column narrow the part the game may rely on.
  const float columnLeft = screen_ ? screen_->fit().topBar.x * s : 0, columnRight = columnLeft + kCanvasWidth * s;
  const float cutLeft = std::max(0.0f, float(insets_.left) - columnLeft);
  const float cutRight = std::max(0.0f, float(insets_.right) - (w - columnRight));
  metrics_.safePixels = std::max(0, metrics_.pixels - int(std::lround(cutLeft + cutRight)));
  // The canvas stands for a phone 360 units wide.
  ads_.deviceScale = float(metrics_.pixels) / 360.0f;
  if (screen_) screen_->runtime().scene().SetCamera(cameraScale_, cameraOffset_);
  redraw_ = true;
}

void GameApp::Start(double now) {
  now_ = now;
  lastStep_ = now;
  // What start-up asked for takes effect with the first frame.
  screen_->Step(framePeriod());
}

double GameApp::framePeriod() const { return 1.0 / double(std::max(screen_->runtime().clock().rate(), 1)); }

// ---- input ----

bool GameApp::OverlayOpen() const {
  return consent_.formOpen() || ads_.fullScreen().kind != services::DemoAdNetwork::FullScreenKind::None;
}

int GameApp::OverlayControlAt(Vec2 c) const {
  if (consent_.formOpen()) {
    if (services::DemoConsent::AcceptButton().Contains(c)) return 1;
    if (services::DemoConsent::DeclineButton().Contains(c)) return 2;
    return 0;
  }
  if (ads_.fullScreen().closable && services::DemoAdNetwork::CloseButton().Contains(c)) return 3;
  return 0;
}

void GameApp::PressOverlay(int control) {
  if (control == 1) consent_.Choose(true);
  if (control == 2) consent_.Choose(false);
  if (control == 3) ads_.Close();
}

Vec2 GameApp::OverlayPoint(Vec2 px) const {
  const Vec2 world = screen_->runtime().scene().ScreenToWorld(px);
  const auto [at, k] = OverlayPlace();
  return {(world.x - at.x) / k, (world.y - at.y) / k};
}

std::pair<Vec2, float> GameApp::OverlayPlace() const {
  // The consent dialog sits where the panels do; an advert where the fit makes room for it.
  const ScreenFit& fit = screen_->fit();
  if (consent_.formOpen()) return {fit.panels, 1.0f};
  return {fit.advert, fit.advertScale};
}

// Every pointer, whatever its source, comes through these: an open advert or dialog takes
// it, like a real one on top of the game; otherwise the engine's touches do.
void GameApp::PointerDown(int finger, Vec2 px) {
  inputArrived_ = true;
  if (OverlayOpen()) {
    overlayPress_[finger] = OverlayControlAt(OverlayPoint(px));
    return;
  }
  if (std::find(fingersDown_.begin(), fingersDown_.end(), finger) == fingersDown_.end()) fingersDown_.push_back(finger);
  screen_->runtime().input().FingerDown(finger, px);
}

void GameApp::PointerMove(int finger, Vec2 px) {
  inputArrived_ = true;
  screen_->runtime().input().FingerMove(finger, px);
}

void GameApp::PointerUp(int finger, Vec2 px) {
  inputArrived_ = true;
  auto it = overlayPress_.find(finger);
  if (it != overlayPress_.end()) {
    const int control = it->second;
    overlayPress_.erase(it);
    if (control != 0 && OverlayControlAt(OverlayPoint(px)) == control) PressOverlay(control);
    return;
  }
  fingersDown_.erase(std::remove(fingersDown_.begin(), fingersDown_.end(), finger), fingersDown_.end());
  screen_->runtime().input().FingerMove(finger, px);
  screen_->runtime().input().FingerUp(finger);
}

void GameApp::PointerCancel(int finger) {
  inputArrived_ = true;
  overlayPress_.erase(finger);
  fingersDown_.erase(std::remove(fingersDown_.begin(), fingersDown_.end(), finger), fingersDown_.end());
  screen_->runtime().input().FingerCancel(finger);
}

void GameApp::CancelAllPointers() {
  // Every finger the engine holds, the keyboard's too: none may leave a press behind.
  screen_->runtime().input().CancelAll();
  fingersDown_.clear();
  overlayPress_.clear();
  cursor_.held = false;
}

void GameApp::MouseMoved() {
  inputArrived_ = true;
  if (cursor_.visible && !cursor_.held) {
    cursor_.visible = false;
    redraw_ = true;
  }
}

Vec2 GameApp::CursorPixels() const {
  const Element* board = screen_->root().Child("board");
  return screen_->runtime().scene().WorldToScreen(cursor_.CellBox(*board).Center());
}

// The back key goes to what is on top, as a touch would: an open consent dialog waits for an
// answer, a full-screen advert closes once it may (and keeps the key until then); only with
// neither does the game see it.
void GameApp::Back() {
  if (consent_.formOpen()) return;
  if (ads_.fullScreen().kind != services::DemoAdNetwork::FullScreenKind::None) {
    ads_.Close();
    return;
  }
  screen_->gamePlay().EscapeButton();
}

bool GameApp::SystemBack() {
  inputArrived_ = true;
  const GamePlay& g = screen_->gamePlay();
  const bool open = OverlayOpen() || g.settingBoard->IsShown() || g.hintBoard->IsShown() || g.rateBoard->IsShown();
  if (open) Back();
  return open;
}

std::vector<GameApp::FocusStop> GameApp::FocusStops() const { return CollectFocusStops(); }

const std::vector<GameApp::FocusStop>& GameApp::CollectFocusStops() const {
  // Into one list kept across calls: every drawn frame asks where the focus is, and a list
  // made afresh each time was that frame's allocation.
  std::vector<FocusStop>& stops = focusStops_;
  stops.clear();
  if (consent_.formOpen()) {
    stops.push_back({nullptr, 1, false});
    stops.push_back({nullptr, 2, false});
    return stops;
  }
  const auto advert = ads_.fullScreen();
  if (advert.kind != services::DemoAdNetwork::FullScreenKind::None) {
    if (advert.closable) stops.push_back({nullptr, 3, false});
    return stops;
  }
  Element& root = screen_->root();
  const Element* board = root.Child("board");
  // A control is a stop when a tap on its middle would reach it: nothing covers it.
  auto collect = [&](auto& self, Element& e) -> void {
    if (!e.IsShown()) return;
    if (e.onTap() && TapTarget(root, e.CanvasRect().Center()) == &e) stops.push_back({&e, 0, false});
    for (const auto& child : e.children()) self(self, *child);
  };
  const auto& tops = root.children();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Element& top = **it;
    if (&top != board) {
      collect(collect, top);
      continue;
    }
    // The grid, unless a panel or the intro's blocker lies over it.
    bool covered = !board->IsShownInHierarchy();
    for (auto above = it.base(); above != tops.end() && !covered; ++above)
      covered = (*above)->IsShown() && (*above)->blocksTaps() && (*above)->CanvasRect().Contains(board->CanvasRect().Center());
    if (!covered) stops.push_back({nullptr, 0, true});
  }
  return stops;
}

GameApp::FocusStop GameApp::focus() const {
  const auto& stops = CollectFocusStops();
  if (stops.empty() || std::find(stops.begin(), stops.end(), focus_) != stops.end()) return focus_;
  return stops.front();
}

void GameApp::MoveFocus(int by) {
  const auto stops = CollectFocusStops();
  if (stops.empty()) return;
  const auto it = std::find(stops.begin(), stops.end(), focus_);
  const int n = int(stops.size());
  const int at = it == stops.end() ? (by > 0 ? -1 : 0) : int(it - stops.begin());
  focus_ = stops[std::size_t(((at + by) % n + n) % n)];
  cursor_.visible = true;
  redraw_ = true;
}

void GameApp::PressFocused(const FocusStop& stop) {
  if (stop.overlay != 0) {
    PressOverlay(stop.overlay);
  } else if (stop.control != nullptr && stop.control->onTap()) {
    // As a tap would: the handler runs, and a frame follows to show what it did.
    const auto handler = stop.control->onTap();
    handler();
    frameRequested_ = true;
  }
  redraw_ = true;
}

Rect GameApp::BoxOf(const FocusStop& stop) const {
  if (stop.overlay == 1) return services::DemoConsent::AcceptButton();
  if (stop.overlay == 2) return services::DemoConsent::DeclineButton();
  if (stop.overlay == 3) return services::DemoAdNetwork::CloseButton();
  if (stop.control != nullptr) return stop.control->CanvasRect();
  const Element* board = screen_->root().Child("board");
  return board != nullptr ? cursor_.CellBox(*board) : Rect{};
}

void GameApp::KeyDown(Key key, bool repeat) {
  inputArrived_ = true;
  if (key == Key::Back) {
    Back();
    return;
  }
  if (key == Key::Next || key == Key::Previous) {
    MoveFocus(key == Key::Next ? 1 : -1);
    return;
  }
  // A focus whose control has gone (a panel closed, the board hidden) passes to the first stop.
  focus_ = focus();
  if (!focus_.grid) {
    cursor_.visible = true;
    redraw_ = true;
    if (key == Key::Left || key == Key::Up) MoveFocus(-1);
    if (key == Key::Right || key == Key::Down) MoveFocus(1);
    if ((key == Key::Activate || key == Key::Press) && !repeat) PressFocused(focus_);
    return;
  }
  int dx = 0, dy = 0;
  if (key == Key::Left) dx = -1;
  if (key == Key::Right) dx = 1;
  if (key == Key::Up) dy = -1;
  if (key == Key::Down) dy = 1;
  if (dx != 0 || dy != 0) {
    cursor_.visible = true;
    if (cursor_.Move(dx, dy) && cursor_.held) PointerMove(kKeyboardFinger, CursorPixels());
    redraw_ = true;
    return;
  }
  if (key == Key::Press && !repeat && !cursor_.held) {
    cursor_.visible = true;
    cursor_.held = true;
    PointerDown(kKeyboardFinger, CursorPixels());
    redraw_ = true;
  }
}

void GameApp::KeyUp(Key key) {
  inputArrived_ = true;
  if (key == Key::Press && cursor_.held) {
    cursor_.held = false;
    PointerUp(kKeyboardFinger, CursorPixels());
    redraw_ = true;
  }
}

// ---- lifecycle ----

void GameApp::FocusLost() {
  CancelAllPointers();
  store_.Flush();
}

void GameApp::Paused() {
  CancelAllPointers();
  store_.Flush();
}

void GameApp::Resumed() { redraw_ = true; }

bool GameApp::Flush() { return store_.Flush(); }

// ---- frames ----

double GameApp::NextFrameDue() const {
  Runtime& rt = screen_->runtime();
  if (rt.busyNextFrame()) return lastStep_;
  // Game time runs with the steps; its next due moment, on the front end's clock.
  return lastStep_ + (rt.nextDue() - rt.clock().time());
}

double GameApp::NextWake() const {
  if (redraw_) return 0.0;
  const double period = framePeriod();
  // A frame is due a period after the last while something moves, else at the next timer.
  const double stepAt = std::max(NextFrameDue(), lastStep_ + period);
  // Input that came too soon after the last frame is taken a quarter period after it, not a
  // whole period.
  const double inputAt =
      inputArrived_ && screen_->runtime().input().pendingEvents() ? lastStep_ + period / 4 : kInf;
  const double requested = frameRequested_ ? lastStep_ + period : kInf;
  return std::min({stepAt, inputAt, requested, store_.nextFlushDue(), platform_.sound.quietAt()});
}

bool GameApp::Tick(double now) {
  now_ = now;
  const double period = framePeriod();
  // Input is taken in the frame it arrives (no waiting out the rest of a period), but frames
  // run at most four times a period however fast events come.
  const bool inputDue = inputArrived_ && screen_->runtime().input().pendingEvents() && now >= lastStep_ + period / 4;
  bool stepped = false;
  if (inputDue || (now >= lastStep_ + period && (now >= NextFrameDue() || frameRequested_))) {
    screen_->Step(now - lastStep_);
    lastStep_ = now;
    inputArrived_ = false;
    frameRequested_ = false;
    stepped = true;
  }
  store_.FlushIfDue();
  platform_.sound.PauseWhenQuiet(now);
  return stepped;
}

// ---- drawing ----

unsigned long GameApp::DrawState() const {
  // Anything drawn that may change: the tree, the adverts, the dialog, the cursor.
  return screen_->runtime().scene().changes() * 31 + ads_.version() * 17 + consent_.version() * 7 +
         (store_.saving() ? 0 : 1);
}

unsigned long GameApp::OverlayState() const {
  // What the app draws over the tree: adverts, the dialog, the focus ring, the notice.
  const Element* board = screen_->root().Child("board");
  const bool ring = cursor_.visible && board != nullptr && board->IsShownInHierarchy();
  // Where the focus is, so that moving it draws again.
  const FocusStop f = focus();
  const unsigned long at = f.grid ? 0 : f.overlay != 0 ? 1000UL + unsigned(f.overlay) : std::hash<const void*>{}(f.control);
  return ads_.version() * 17 + consent_.version() * 7 + (ring ? 3 : 0) + (store_.saving() ? 0 : 1) +
         (cursor_.visible ? at * 131 : 0);
}

bool GameApp::NeedsDraw() const { return redraw_ || DrawState() != drawnState_; }

draw::ScenePainter& GameApp::SceneFor(draw::Painter& painter) {
  if (!scenePainter_ || scenePainterFor_ != &painter) {
    scenePainter_ = std::make_unique<draw::ScenePainter>(painter);
    scenePainterFor_ = &painter;
    scenePainter_->drawAdSlot = [this, &painter](const Element& slot, Rect where) {
      if (&slot == screen_->adSlot("banner") && ads_.bannerShowing())
        draw::DrawBannerAdvert(*scenePainter_, painter, where);
      if (&slot == screen_->adSlot("rect") && ads_.rectShowing()) draw::DrawRectAdvert(*scenePainter_, painter, where);
    };
    overlayPainter_ = std::make_unique<draw::OffsetPainter>(painter);
    overlayScene_ = std::make_unique<draw::ScenePainter>(*overlayPainter_);
  }
  return *scenePainter_;
}

bool GameApp::CanvasCovered() const {
  const Element* bg = screen_->root().Child("background");
  if (bg == nullptr || !bg->IsShownInHierarchy() || bg->kind() != ElementKind::Image) return false;
  const Rect r = bg->CanvasRect();
  const Vec2 canvas = screen_->fit().canvas;
  if (r.x > 0 || r.y > 0 || r.x + r.w < canvas.x || r.y + r.h < canvas.y || bg->scale().x != 1 ||
      bg->scale().y != 1)
    return false;
  if (const Picture* pic = bg->picture()) return pic->top.a >= 1 && pic->bottom.a >= 1;
  return bg->fill().a >= 1;
}

void GameApp::DrawEveryElement(draw::Painter& painter) { SceneFor(painter).DrawEvery(screen_->root()); }

void GameApp::DrawWhole(draw::Painter& painter) {
  draw::ScenePainter& scene = SceneFor(painter);
  // Under an opaque background only what the canvas leaves of the surface is cleared:
  // filling the canvas first would paint every pixel twice.
  const ScreenFit& fit = screen_->fit();
  if (!CanvasCovered()) {
    painter.ClearSurface(kBackground);
  } else {
    const draw::PixelBox c = ToSurfacePixels({0, 0, fit.canvas.x, fit.canvas.y});
    const draw::PixelBox bars[4] = {{0, 0, surfaceW_, c.y},
                                    {0, c.y + c.h, surfaceW_, surfaceH_ - c.y - c.h},
                                    {0, c.y, c.x, c.h},
                                    {c.x + c.w, c.y, surfaceW_ - c.x - c.w, c.h}};
    for (const draw::PixelBox& bar : bars)
      if (bar.w > 0 && bar.h > 0) painter.FillSurface(bar, kBackground);
  }
  const Rect canvas{0, 0, fit.canvas.x, fit.canvas.y};
  painter.Clip(&canvas);
  scene.Draw(screen_->root());
  const Element* board = screen_->root().Child("board");
  if (cursor_.visible && focus().grid && board != nullptr && board->IsShownInHierarchy())
    draw::DrawFocusRing(painter, cursor_.CellBox(*board), cursor_.held);
  if (OverlayOpen()) {
    // Laid out on the design, placed where the fit puts them; their backdrop the whole canvas.
    const auto [at, k] = OverlayPlace();
    overlayPainter_->SetOffset(at, k);
    const Rect backdrop{-at.x / k, -at.y / k, fit.canvas.x / k, fit.canvas.y / k};
    draw::DrawFullScreenAdvert(*overlayScene_, *overlayPainter_, ads_.fullScreen(), backdrop);
    if (consent_.formOpen()) draw::DrawConsentDialog(*overlayScene_, *overlayPainter_, backdrop);
  }
  if (!store_.saving()) {
    // Over the title, wherever the top bar sits on this screen.
    overlayPainter_->SetOffset(fit.topBar);
    draw::DrawNotice(*overlayScene_, *overlayPainter_, "Progress is not being saved");
  }
  // The focus on a control or an overlay's button: over everything, so it is never hidden.
  // Overlays are laid out on the design and placed where the panels sit; controls are in the
  // tree's own canvas.
  const FocusStop f = focus();
  if (cursor_.visible && !f.grid) {
    if (f.overlay != 0) {
      const auto [at, k] = OverlayPlace();
      overlayPainter_->SetOffset(at, k);
      draw::DrawFocusRing(*overlayPainter_, BoxOf(f), false);
    } else {
      draw::DrawFocusRing(painter, BoxOf(f), false);
    }
  }
  painter.Clip(nullptr);
}

draw::PixelBox GameApp::ToSurfacePixels(Rect r) const {
  // Out to whole surface pixels, inside the canvas.
  const Vec2 size = screen_->fit().canvas;
  const int x0 = int(std::floor(std::max(r.x, 0.0f) * cameraScale_ + cameraOffset_.x));
  const int y0 = int(std::floor(std::max(r.y, 0.0f) * cameraScale_ + cameraOffset_.y));
  const int x1 = int(std::ceil(std::min(r.x + r.w, size.x) * cameraScale_ + cameraOffset_.x));
  const int y1 = int(std::ceil(std::min(r.y + r.h, size.y) * cameraScale_ + cameraOffset_.y));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void GameApp::DrawChanged(draw::Painter& painter) {
  draw::ScenePainter& scene = SceneFor(painter);
  const bool covered = CanvasCovered();
  frame_.changed.clear();
  for (Rect r : dirty_) {
    // The clip and the background cover the same whole pixels; `px` is the box in canvas units.
    const draw::PixelBox o = ToSurfacePixels(r);
    if (o.w <= 0 || o.h <= 0) continue;
    frame_.changed.push_back(o);
    const Rect px{(float(o.x) - cameraOffset_.x) / cameraScale_, (float(o.y) - cameraOffset_.y) / cameraScale_,
                  float(o.w) / cameraScale_, float(o.h) / cameraScale_};
    painter.ClipSurface(&o);
    if (!covered) painter.FillSurface(o, kBackground);
    // Everything that may touch a pixel of the clip is drawn again, in order.
    const float slack = 2 / cameraScale_;
    scene.Draw({px.x - slack, px.y - slack, px.w + 2 * slack, px.h + 2 * slack}, survey_);
  }
  painter.ClipSurface(nullptr);
}

const DrawnFrame& GameApp::Draw(draw::Painter& painter) {
  // Only what changed is drawn again. The first frame, a new size and the overlays draw
  // everything.
  SceneFor(painter).Survey(screen_->root(), survey_);
  // The notice and a ring on a control are drawn over everything, so while either shows every
  // frame is drawn whole.
  const bool overlaysOpen =
      OverlayState() != drawnOverlays_ || OverlayOpen() || !store_.saving() || (cursor_.visible && !focus().grid);
  bool whole = redraw_ || overlaysOpen;
  if (!whole && !Changes(drawnSurvey_, survey_, dirty_)) whole = true;
  frame_.whole = whole;
  if (whole) {
    frame_.changed.assign(1, draw::PixelBox{0, 0, surfaceW_, surfaceH_});
    DrawWhole(painter);
  } else {
    DrawChanged(painter);
  }
  drawnState_ = DrawState();
  drawnOverlays_ = OverlayState();
  std::swap(drawnSurvey_, survey_);
  redraw_ = false;
  return frame_;
}

}  // namespace app
