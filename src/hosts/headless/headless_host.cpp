// The headless host's program runs, its clock and its scripted input.
#include "headless_host.h"

#include <cmath>

HeadlessHost::HeadlessHost(std::uint64_t seed) : random(seed), seed_(seed) {}

HeadlessHost::~HeadlessHost() { EndRun(); }

void HeadlessHost::UseDemoServices(services::AdsMode adsMode, services::ConsentMode consentMode) {
  demo_ = true;
  demoConfig_.ads = adsMode;
  demoConfig_.consent = consentMode;
}

void HeadlessHost::Start() {
  if (run_) return;
  run_ = std::make_unique<Run>();
  app::Platform platform{store,
                         consentBlob,
                         run_->audio,
                         log,
                         [this](const std::string& url) { return system.OpenURL(url); },
                         [this](const std::string& line) { reports.push_back(line); }};
  if (!demo_) {
    // The scripted SDKs outlive the run: the app gets them without owning them. They time
    // their answers on the host's clock, which the game's equals at every frame, so a call a
    // test makes between frames is timed from when it was made.
    platform.makeAds = [this](EventQueue& events, std::function<double()>) {
      ads.Attach(events, [this] { return now_; });
      return std::shared_ptr<ads::AdsSdk>(std::shared_ptr<void>(), &ads);
    };
    platform.makeConsent = [this](EventQueue& events, std::function<double()>) {
      consent.Attach(events, [this] { return now_; });
      return std::shared_ptr<consent::ConsentSdk>(std::shared_ptr<void>(), &consent);
    };
  }
  platform.random = &random;
  app::Config config = demo_ ? demoConfig_ : app::Config{};
  config.seed = seed_;
  config.introStyle = forcedStyle_;
  now_ = 0;  // the screen is made and started at the program's first moment
  run_->app = std::make_unique<app::GameApp>(std::move(platform), config);
  store.Attach(&run_->app->store());
  ApplyScreen();
  run_->app->screen().runtime().afterFrame = [this] { run_->audio.EndFrame(); };
  // The host's clock reads as the game's: the first frame is one period long.
  now_ = run_->app->view().framePeriod();
  frames_ = 1;
  run_->app->Start(now_);
  if (onFrame) onFrame();
}

void HeadlessHost::ApplyScreen() {
  if (!run_) return;
  // A surface of the design's shape at that width, so the layout stays where it was drawn;
  // the part outside the safe area is split between the two sides.
  const int w = std::max(screen.width_, 1);
  const int h = int(std::ceil(double(w) * double(kCanvasHeight) / double(kCanvasWidth)));
  const int cut = screen.safeWidth_ > 0 ? std::max(0, w - screen.safeWidth_) : w;
  run_->app->SetSurface(w, h, 1, app::Insets{cut / 2, 0, cut - cut / 2, 0});
}

void HeadlessHost::SetScreen(int width, int safeWidth, float deviceScale) {
  screen.width_ = width;
  screen.safeWidth_ = safeWidth;
  ads.deviceScale = deviceScale;
  ApplyScreen();
}

void HeadlessHost::Frame() {
  if (!run_) return;
  now_ += run_->app->view().framePeriod();
  // The turn as every front end makes it, drawn through a painter that draws nothing.
  run_->app->Turn(now_, frameTarget_);
  ++frames_;
  if (onFrame) onFrame();
}

void HeadlessHost::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void HeadlessHost::Wait(double seconds) {
  if (!run_) return;
  Frames(int(std::lround(seconds * game().runtime().clock().rate())));
}

void HeadlessHost::EndRun() {
  store.Attach(nullptr);
  run_.reset();
  ads.Reset();
}

void HeadlessHost::Restart() {
  if (run_) run_->app->Flush();
  EndRun();
  Start();
}

void HeadlessHost::Crash() {
  // Nothing is flushed: the blob keeps only what it had committed.
  EndRun();
  Start();
}

void HeadlessHost::FingerDown(int finger, Vec2 canvas) {
  if (!run_) return;
  const Vec2 px = game().runtime().scene().WorldToScreen(canvas);
  lastAt_[finger] = px;
  app().PointerDown(finger, px);
}

void HeadlessHost::FingerMove(int finger, Vec2 canvas) {
  if (!run_) return;
  const Vec2 px = game().runtime().scene().WorldToScreen(canvas);
  lastAt_[finger] = px;
  app().PointerMove(finger, px);
}

void HeadlessHost::FingerUp(int finger) {
  if (run_) app().PointerUp(finger, lastAt_[finger]);
}

void HeadlessHost::FingerCancel(int finger) {
  if (run_) app().PointerCancel(finger);
}

Vec2 HeadlessHost::CellCentre(int column, int row) { return CellCentreOnCanvas(column, row); }

bool HeadlessHost::Tap(const std::string& control) {
  if (!run_) return false;
  Element* e = game().control(control);
  if (e == nullptr || !e->IsShownInHierarchy()) return false;
  const Vec2 at = e->CanvasRect().Center();
  FingerDown(0, at);
  Frame();
  FingerUp(0);
  Frame();
  return true;
}

void HeadlessHost::BackKey() {
  if (!run_) return;
  app().KeyDown(app::Key::Back);
  app().KeyUp(app::Key::Back);
}

void HeadlessHost::Key(app::Key key) {
  if (!run_) return;
  app().KeyDown(key);
  app().KeyUp(key);
  Frame();
}

void HeadlessHost::ForceIntroStyle(int style) {
  forcedStyle_ = style;
  if (run_) game().gamePlay().ForceIntroStyle(style);
}

double HeadlessHost::time() const { return run_ ? now_ : 0.0; }
long HeadlessHost::frame() const { return run_ ? frames_ : 0; }
