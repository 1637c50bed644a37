// The headless host's program runs and its scripted input.
#include "headless_host.h"

#include <cmath>

HeadlessHost::HeadlessHost(std::uint64_t seed)
    : ads(events, [this] { return time(); }), consent(events, [this] { return time(); }), random(seed) {}

HeadlessHost::~HeadlessHost() { EndRun(); }

HostServices HeadlessHost::services(Session& session) {
  return HostServices{random, store, screen, log, system, ads, consent, events, session};
}

void HeadlessHost::Start() {
  if (run_) return;
  run_ = std::make_unique<Run>();
  run_->screen = AssembleGameScreen(services(run_->session), run_->audio, forcedStyle_);
  run_->screen->runtime().afterFrame = [this] { run_->audio.EndFrame(); };
  // What start-up asked for is heard with the first frame.
  Frame();
}

void HeadlessHost::Frame() {
  if (!run_) return;
  run_->screen->Step(1.0 / double(run_->screen->runtime().clock().rate()));
  if (onFrame) onFrame();
}

void HeadlessHost::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void HeadlessHost::Wait(double seconds) {
  if (!run_) return;
  Frames(int(std::lround(seconds * run_->screen->runtime().clock().rate())));
}

void HeadlessHost::EndRun() {
  run_.reset();
  events.Clear();
  ads.Reset();
}

void HeadlessHost::Restart() {
  store.PersistOnExit();
  EndRun();
  Start();
}

void HeadlessHost::Crash() {
  store.LoseUncommitted();
  EndRun();
  Start();
}

void HeadlessHost::FingerDown(int finger, Vec2 canvas) {
  if (run_) run_->screen->runtime().input().FingerDown(finger, run_->screen->runtime().scene().WorldToScreen(canvas));
}
void HeadlessHost::FingerMove(int finger, Vec2 canvas) {
  if (run_) run_->screen->runtime().input().FingerMove(finger, run_->screen->runtime().scene().WorldToScreen(canvas));
}
void HeadlessHost::FingerUp(int finger) {
  if (run_) run_->screen->runtime().input().FingerUp(finger);
}
void HeadlessHost::FingerCancel(int finger) {
  if (run_) run_->screen->runtime().input().FingerCancel(finger);
}

Vec2 HeadlessHost::CellCentre(int column, int row) { return CellCentreOnCanvas(column, row); }

bool HeadlessHost::Tap(const std::string& control) {
  if (!run_) return false;
  Element* e = run_->screen->control(control);
  if (e == nullptr || !e->IsShownInHierarchy()) return false;
  const Vec2 at = e->CanvasRect().Center();
  FingerDown(0, at);
  Frame();
  FingerUp(0);
  Frame();
  return true;
}

void HeadlessHost::BackKey() {
  if (run_) run_->screen->gamePlay().EscapeButton();
}

void HeadlessHost::ForceIntroStyle(int style) {
  forcedStyle_ = style;
  if (run_) run_->screen->gamePlay().ForceIntroStyle(style);
}

double HeadlessHost::time() const { return run_ && run_->screen ? run_->screen->runtime().clock().time() : 0.0; }
long HeadlessHost::frame() const { return run_ && run_->screen ? run_->screen->runtime().clock().frame() : 0; }
