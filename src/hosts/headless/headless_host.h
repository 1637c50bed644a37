// The deterministic headless host: a null front end of the app that ships. A virtual clock
// ticks the app at the game's frame rate, fingers and keys go in through the app's own calls,
// the settings live in a blob, sounds, log lines and links are recorded, and the SDKs are
// scripted (or the app's demo ones). Drives every test and the scenario runner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/keyboard_focus.h"
#include "layout/game_screen.h"
#include "draw/null_painter.h"
#include "headless_store.h"
#include "recorders.h"
#include "scripted_ads.h"

class HeadlessHost {
 public:
  explicit HeadlessHost(std::uint64_t seed = 1);
  ~HeadlessHost();

  // Outside the program: they outlive restarts.
  services::MemoryBlob settingsBlob, consentBlob;
  HeadlessStore store{settingsBlob};
  ScriptedAds ads;
  ScriptedConsent consent;
  SeededRandom random;
  RecordingLog log;
  RecordingSystem system;
  std::vector<std::string> reports;  // lines for the player's terminal
  // The screen in device pixels: its width, the safe area's width (0: none), applied at start.
  struct Shape {
    int width_ = 1080;
    int safeWidth_ = 1080;
  } screen;

  // Before start: the settings live in `blob` (a host's own file, say) instead of memory.
  void UseSettings(services::Blob& blob) { store.Use(blob); }
  // Before start: the app's own demo advert network and consent dialog instead of the
  // scripted SDKs, drawn and answered as a player meets them.
  void UseDemoServices(services::AdsMode ads, services::ConsentMode consent);
  bool demoServices() const { return demo_; }

  // Makes the app and starts it: its first frame runs.
  void Start();
  bool started() const { return run_ != nullptr; }
  // One frame of the display: the app's Tick a frame period after the last.
  void Frame();
  void Frames(int n);
  // Frames at the requested rate for `seconds`.
  void Wait(double seconds);
  // The program ends normally (the store commits what it holds) and starts again.
  void Restart();
  // The program ends abruptly (only what the blob committed survives) and starts again.
  void Crash();
  // The screen changes shape (width and safe width in pixels, the advert SDK's device scale).
  void SetScreen(int width, int safeWidth, float deviceScale);

  // Finger events at canvas points; they take effect at the next frame.
  void FingerDown(int finger, Vec2 canvas);
  void FingerMove(int finger, Vec2 canvas);
  void FingerUp(int finger);
  void FingerCancel(int finger);
  // The centre of the cell in column c, row r (1-based); outside the grid it is a point off
  // the board.
  static Vec2 CellCentre(int column, int row);
  // A tap on a named control through the touch path: down, a frame, up, a frame. A control
  // that is not shown takes no tap (returns false, no frame runs).
  bool Tap(const std::string& control);
  // The device's back key: whatever is on top takes it first (an advert, the consent dialog),
  // then the game, which closes panels.
  void BackKey();
  // A key pressed and let go, then a frame.
  void Key(app::Key key);
  // Forces the intro style of later boards (0: random).
  void ForceIntroStyle(int style);

  // Called after every frame (tests check invariants here).
  std::function<void()> onFrame;

  app::GameApp& app() { return *run_->app; }
  GameScreen& game() { return run_->app->screen(); }
  RecordingAudio& audio() { return run_->audio; }
  // Seconds and frames since the program started (the first frame is frame 1).
  double time() const;
  long frame() const;

 private:
  // One program run: the audio it hears and the app.
  struct Run {
    RecordingAudio audio;
    std::unique_ptr<app::GameApp> app;
  };
  void EndRun();
  void ApplyScreen();

  std::unique_ptr<Run> run_;
  std::uint64_t seed_;
  int forcedStyle_ = 0;
  bool demo_ = false;
  app::Config demoConfig_;
  double now_ = 0;  // the host's clock, on which the app is ticked
  long frames_ = 0;
  std::map<int, Vec2> lastAt_;  // each finger's last place, in surface pixels
  draw::NullPainter painter_;
  app::PainterOnly frameTarget_{painter_};
};
