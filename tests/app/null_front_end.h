// A front end with no platform at all, for tests of the app: memory blobs, a painter that
// draws nothing, silent sound, and a loop that sleeps until the app's NextWake().
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/keyboard_focus.h"
#include "layout/game_screen.h"
#include "draw/null_painter.h"

namespace null_front_end {

using NullPainter = draw::NullPainter;

class SilentSound : public app::SoundOutput {
 public:
  void PlayOneShot(const AudioClip& clip, float) override {
    if (on) played.push_back(clip.name);
  }
  void SetEnabled(bool enabled) override { on = enabled; }
  bool enabled() const override { return on; }
  void PauseWhenQuiet(double) override {}
  double quietAt() const override { return std::numeric_limits<double>::infinity(); }

  bool on = true;
  std::vector<std::string> played;
};

class NullLog : public Log {
 public:
  void Info(const std::string&) override {}
  void Error(const std::string& line) override { errors.push_back(line); }
  std::vector<std::string> errors;
};

struct NullFrontEnd {
  static app::Config Fixed(bool reducedMotion = false) {
    app::Config c;
    c.reducedMotion = reducedMotion;
    c.seed = 7;
    c.introStyle = 3;  // letters come in one by one, at their own scale
    return c;
  }

  bool reduced = false;  // set before the app is made: the first board obeys it
  services::AdsMode adsMode = services::AdsMode::Fill;  // likewise: what the demo network answers
  services::MemoryBlob settings, consentAnswer;
  SilentSound sound;
  NullLog log;
  std::vector<std::string> links, reports;
  NullPainter painter;
  app::GameApp app{app::Platform{settings, consentAnswer, sound, log,
                                 [this](const std::string& url) {
                                   links.push_back(url);
                                   return true;
                                 },
                                 [this](const std::string& line) { reports.push_back(line); }},
                   WithAds(Fixed(reduced), adsMode)};
  double now = 100;  // the front end's clock need not start at zero
  long draws = 0, wholeDraws = 0;

  static app::Config WithAds(app::Config c, services::AdsMode ads) {
    c.ads = ads;
    return c;
  }

  explicit NullFrontEnd(bool reducedMotion = false, services::AdsMode ads = services::AdsMode::Fill)
      : reduced(reducedMotion), adsMode(ads) {
    app.SetSurface(1080, 1920);  // a phone held upright: the canvas drawn at 1.5 times
    app.Start(now);
    Turn();
  }

  // Counts the frames the turns drew, and how many of them whole.
  struct CountingTarget : app::FrameTarget {
    explicit CountingTarget(NullFrontEnd& f) : f(f) {}
    draw::Painter& BeginFrame() override { return f.painter; }
    void Present(const app::DrawnFrame& frame) override {
      if (frame.whole) ++f.wholeDraws;
      ++f.draws;
    }
    NullFrontEnd& f;
  } target{*this};

  bool Turn() { return app.Turn(now, target).stepped; }

  // The front end's loop for `seconds`: sleep until the app's wake (or the end), tick, draw.
  void Run(double seconds) {
    const double end = now + seconds;
    for (int turns = 0; turns < 100000; ++turns) {
      const double wake = app.NextWake();
      if (wake > end) break;
      now = std::max(wake, now);
      const bool stepped = Turn();
      if (!stepped && app.NextWake() <= now) now += 1e-4;  // a wake that had no work: move on
    }
    now = end;
    Turn();
  }

  Vec2 Pixels(Vec2 canvas) { return app.screen().runtime().scene().WorldToScreen(canvas); }
  void Tap(Vec2 canvas) {
    app.PointerDown(3, Pixels(canvas));
    Run(0.05);
    app.PointerUp(3, Pixels(canvas));
    Run(0.05);
  }
  Vec2 At(const ItemScr* cell) { return Pixels(CellCentreOnCanvas(int(cell->GetPos().x), int(cell->GetPos().y))); }
  // A straight drag over the cells of one word, a frame between cells.
  void Drag(const CellList& cells) {
    auto at = [&](const ItemScr* c) { return At(c); };
    app.PointerDown(2, at(cells.front()));
    Run(0.05);
    for (const ItemScr* c : cells) {
      app.PointerMove(2, at(c));
      Run(0.02);
    }
    app.PointerUp(2, at(cells.back()));
    Run(0.1);
  }
  // Consent given, and the first level's letters in.
  void AcceptAndOpenLevelOne() {
    Run(1);
    Tap(services::DemoConsent::AcceptButton().Center());
    Run(3);
  }
  bool advertOpen() const {
    return app.view().demoAds()->fullScreen().kind != services::DemoAdNetwork::FullScreenKind::None;
  }
};

}  // namespace null_front_end
