// The app between the game screen and a front end: input routing, the camera, the frame
// policy and the turn (what to draw and how much is the Presenter's).
#include "game_app.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "levels/progress_merge.h"

#include "engine/touch_input.h"
#include "layout/game_screen.h"
#include "demo_overlay.h"
#include "keyboard_focus.h"
#include "presenter.h"

namespace app {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Game time is a sum of frame steps; the engine counts a moment within this of a frame's
// time as reached by it, and so does the question whether a frame is due.
constexpr double kDueSlack = 1e-9;
// The keyboard's Space is a finger of its own, below every id a front end uses.
constexpr int kKeyboardFinger = -1;

}  // namespace

GameApp::GameApp(Platform platform, const Config& config)
    : platform_(std::move(platform)),
      store_(
          platform_.settings, [this] { return now_; },
          [this](const std::string& line) {
            if (platform_.report) platform_.report(line);
          },
          MergeProgress, ProgressOnly),
      random_(config.seed ? *config.seed : config.entropy),
      system_([this](const std::string& url) { return platform_.openLink && platform_.openLink(url); },
              [this](const std::string& line) {
                if (platform_.report) platform_.report(line);
              }) {
  // The SDKs read the game's clock, which runs with the frames' steps.
  auto gameClock = [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; };
  if (platform_.makeAds) {
    ads_ = platform_.makeAds(events_, gameClock);
  } else {
    auto demo = std::make_unique<services::DemoAdNetwork>(events_, gameClock, config.ads);
    demoAds_ = demo.get();
    ads_ = std::move(demo);
  }
  if (platform_.makeConsent) {
    consent_ = platform_.makeConsent(events_, gameClock);
  } else {
    auto demo = std::make_unique<services::DemoConsent>(events_, gameClock, platform_.consentAnswer, config.consent,
                                                        [this](const std::string& line) {
                                                          if (platform_.report) platform_.report(line);
                                                        });
    demoConsent_ = demo.get();
    consent_ = std::move(demo);
  }
  overlay_ = std::make_unique<DemoOverlay>(demoAds_, demoConsent_);
  Random& random = platform_.random != nullptr ? *platform_.random : random_;
  screen_ = AssembleGameScreen(
      HostServices{random, store_, metrics_, platform_.log, system_, *ads_, *consent_, events_, session_},
      platform_.sound, config.introStyle, config.reducedMotion);
  focus_ = std::make_unique<KeyboardFocus>(*screen_, *overlay_);
  presenter_ = std::make_unique<Presenter>(*screen_, *overlay_, *focus_, cursor_, store_);
  SetSurface(surfaceW_, surfaceH_);
}

GameApp::~GameApp() = default;

void GameApp::SetSurface(int widthPx, int heightPx, float pixelRatio, Insets safeArea) {
  surfaceW_ = std::max(widthPx, 1);
  surfaceH_ = std::max(heightPx, 1);
  // The canvas is laid out in device pixels; the ratio is kept for what speaks in points (the
  // accessible mirror's boxes).
  pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
  insets_ = safeArea;
  const float w = float(surfaceW_), h = float(surfaceH_);
  // The canvas covers the whole surface, longer than the design in one direction; the layout
  // fits itself to that shape and the safe area.
  cameraScale_ = CanvasScaleFor(w, h, {float(insets_.left), float(insets_.top), float(insets_.right), float(insets_.bottom)});
  const float s = cameraScale_;
  if (screen_)
    screen_->Fit({w / s, h / s}, {float(insets_.left) / s, float(insets_.top) / s, float(insets_.right) / s,
                                  float(insets_.bottom) / s});
  metrics_.pixels = int(std::lround(kCanvasWidth * s));
  // Insets that reach into the design's column narrow the part the game may rely on.
  const float columnLeft = screen_ ? screen_->fit().topBar.x * s : 0, columnRight = columnLeft + kCanvasWidth * s;
  const float cutLeft = std::max(0.0f, float(insets_.left) - columnLeft);
  const float cutRight = std::max(0.0f, float(insets_.right) - (w - columnRight));
  metrics_.safePixels = std::max(0, metrics_.pixels - int(std::lround(cutLeft + cutRight)));
  // The canvas stands for a phone 360 units wide.
  if (demoAds_ != nullptr) demoAds_->deviceScale = float(metrics_.pixels) / 360.0f;
  if (screen_) screen_->runtime().scene().SetCamera(cameraScale_, {});
  if (presenter_) presenter_->SetSurface(surfaceW_, surfaceH_, cameraScale_);
}

void GameApp::Start(double now) {
  now_ = now;
  lastStep_ = now;
  // What start-up asked for takes effect with the first frame.
  screen_->Step(framePeriod());
}

double GameApp::framePeriod() const { return 1.0 / double(std::max(screen_->runtime().clock().rate(), 1)); }

// ---- input ----

Vec2 GameApp::OverlayPoint(Vec2 px) const {
  const Vec2 world = screen_->runtime().scene().ScreenToWorld(px);
  const auto [at, k] = overlay_->Place(screen_->fit());
  return {(world.x - at.x) / k, (world.y - at.y) / k};
}

// Every pointer, whatever its source, comes through these: an open advert or dialog takes
// it, like a real one on top of the game; otherwise the engine's touches do.
void GameApp::PointerDown(int finger, Vec2 px) {
  inputArrived_ = true;
  if (overlay_->open()) {
    overlay_->FingerDown(finger, OverlayPoint(px));
    return;
  }
  screen_->runtime().input().FingerDown(finger, px);
}

void GameApp::PointerMove(int finger, Vec2 px) {
  inputArrived_ = true;
  screen_->runtime().input().FingerMove(finger, px);
}

void GameApp::PointerUp(int finger, Vec2 px) {
  inputArrived_ = true;
  if (overlay_->FingerUp(finger, OverlayPoint(px))) return;
  screen_->runtime().input().FingerMove(finger, px);
  screen_->runtime().input().FingerUp(finger);
}

void GameApp::PointerCancel(int finger) {
  inputArrived_ = true;
  overlay_->FingerCancel(finger);
  screen_->runtime().input().FingerCancel(finger);
}

void GameApp::CancelAllPointers() {
  // Every finger the engine holds, the keyboard's too: none may leave a press behind.
  screen_->runtime().input().CancelAll();
  overlay_->CancelFingers();
  cursor_.held = false;
}

void GameApp::MouseMoved() {
  inputArrived_ = true;
  if (cursor_.visible && !cursor_.held) {
    cursor_.visible = false;
    presenter_->RedrawAll();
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
  if (!overlay_->Back()) RunInNextFrame([this] { screen_->gamePlay().EscapeButton(); });
}

// Game code a key sets off runs at the start of the next frame, as a tap's handler runs in
// the frame that takes the release: on the game's clock of that frame (a delayed call it
// starts is timed from then, however long the game slept) and with its sounds heard then.
void GameApp::RunInNextFrame(std::function<void()> action) {
  inputArrived_ = true;
  events_.At(-kInf, std::move(action));
}

bool GameApp::SystemBack() {
  inputArrived_ = true;
  const bool open = overlay_->open() || screen_->gamePlay().EscapeCloses();
  if (open) Back();
  return open;
}

std::vector<FocusStop> GameApp::FocusStops() const { return focus_->Stops(); }
FocusStop GameApp::focus() const { return focus_->current(); }

bool GameApp::ShowFocusAt(const FocusStop& stop, int column, int row) {
  if (!focus_->MoveTo(stop)) return false;
  if (stop.grid && column > 0 && row > 0) cursor_.MoveTo(column, row);
  cursor_.visible = true;
  presenter_->RedrawAll();
  return true;
}

void GameApp::MoveFocus(int by) {
  focus_->Move(by);
  cursor_.visible = true;
  presenter_->RedrawAll();
}

void GameApp::PressFocused(const FocusStop& stop) {
  if (stop.overlay != DemoOverlay::Button::None) {
    overlay_->Press(stop.overlay);
  } else if (stop.control != nullptr && stop.control->onTap()) {
    // As a tap would: the handler runs in the next frame.
    RunInNextFrame(stop.control->onTap());
  }
  presenter_->RedrawAll();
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
  focus_->Settle();
  const FocusStop at = focus_->current();
  if (!at.grid) {
    cursor_.visible = true;
    presenter_->RedrawAll();
    if (key == Key::Left || key == Key::Up) MoveFocus(-1);
    if (key == Key::Right || key == Key::Down) MoveFocus(1);
    if ((key == Key::Activate || key == Key::Press) && !repeat) PressFocused(at);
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
    presenter_->RedrawAll();
    return;
  }
  if (key == Key::Press && !repeat && !cursor_.held) {
    cursor_.visible = true;
    cursor_.held = true;
    PointerDown(kKeyboardFinger, CursorPixels());
    presenter_->RedrawAll();
  }
}

void GameApp::KeyUp(Key key) {
  inputArrived_ = true;
  if (key == Key::Press && cursor_.held) {
    cursor_.held = false;
    PointerUp(kKeyboardFinger, CursorPixels());
    presenter_->RedrawAll();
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

void GameApp::Resumed() { presenter_->RedrawAll(); }
void GameApp::SurfaceLost() { presenter_->RedrawAll(); }
void GameApp::SetReducedMotion(bool on) { screen_->runtime().tweens().SetReducedMotion(on); }

bool GameApp::Flush() { return store_.Flush(); }

void GameApp::LinkFailed() {
  inputArrived_ = true;
  RunInNextFrame([this] { screen_->gamePlay().LinkNotOpened(); });
}

// A commit forced now fails as the refused one did, so the store learns of it as of any other.
void GameApp::StoreRefused() {
  if (store_.saving()) store_.Save();
}

void GameApp::HoldStore(const std::string& why) { store_.HoldWrites(why); }


// ---- frames ----

double GameApp::NextFrameDue() const {
  Runtime& rt = screen_->runtime();
  if (rt.busyNextFrame()) return lastStep_;
  // Game time runs with the steps; its next due moment, on the front end's clock.
  return lastStep_ + (rt.nextDue() - rt.clock().time());
}

double GameApp::NextWake() const {
  if (presenter_->redrawPending()) return 0.0;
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
  // Whether anything is due is asked on the game's clock, as the step will reckon it.
  Runtime& rt = screen_->runtime();
  const bool due = rt.busyNextFrame() || rt.clock().time() + (now - lastStep_) + kDueSlack >= rt.nextDue();
  if (inputDue || (now >= lastStep_ + period && (due || frameRequested_))) {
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

// ---- the turn ----

TurnResult GameApp::Turn(double now, FrameTarget& target, TurnObserver* observer) {
  TurnResult turn;
  turn.stepped = Tick(now);
  if (turn.stepped && observer != nullptr) observer->Stepped();
  if (NeedsDraw() || drawRequested_) {
    drawRequested_ = false;
    if (observer != nullptr) observer->Drawing();
    draw::Painter& painter = target.BeginFrame();
    target.Present(Draw(painter));
    if (observer != nullptr) observer->Presented();
    turn.drew = true;
  }
  // What the frame wrote is committed once it is on screen, so a kill a moment later keeps it.
  if (store_.dirty() && store_.saving()) {
    if (observer != nullptr) observer->Committing();
    store_.Flush();
    if (observer != nullptr) observer->Committed();
  }
  turn.nextWake = NextWake();
  return turn;
}

// ---- drawing ----

bool GameApp::NeedsDraw() const { return presenter_->NeedsDraw(); }
const DrawnFrame& GameApp::Draw(draw::Painter& painter) { return presenter_->Draw(painter); }
void GameApp::DrawWhole(draw::Painter& painter) { presenter_->DrawWhole(painter); }
void GameApp::DrawEveryElement(draw::Painter& painter) { presenter_->DrawEveryElement(painter); }

}  // namespace app
