// The deterministic headless host: a virtual clock at the requested frame rate, seeded
// random, scripted touches, an in-memory store and scripted SDKs. Drives every test and the
// scenario runner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "../../layout/game_screen.h"
#include "memory_store.h"
#include "recorders.h"
#include "scripted_ads.h"

class HeadlessHost {
 public:
  explicit HeadlessHost(std::uint64_t seed = 1);
  ~HeadlessHost();

  // Outside the program: they outlive restarts.
  MemoryStore store;
  EventQueue events;
  ScriptedAds ads;
  ScriptedConsent consent;
  SeededRandom random;
  RecordingLog log;
  RecordingSystem system;
  FixedScreen screen;

  // Creates and starts the screen, then runs its first frame.
  void Start();
  bool started() const { return run_ != nullptr; }
  void Frame();
  void Frames(int n);
  // Frames at the requested rate for `seconds`.
  void Wait(double seconds);
  // The program ends normally (the store persists what it holds) and starts again.
  void Restart();
  // The program ends abruptly (only committed writes survive) and starts again.
  void Crash();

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
  // The device's back key, which closes panels.
  void BackKey();
  // Forces the intro style of later boards (0: random).
  void ForceIntroStyle(int style);

  // Called after every frame (tests check invariants here).
  std::function<void()> onFrame;

  GameScreen& game() { return *run_->screen; }
  RecordingAudio& audio() { return run_->audio; }
  double time() const;
  long frame() const;

 private:
  // One program run: what lives as long as it (the session), the audio it hears, its screen.
  struct Run {
    Session session;
    RecordingAudio audio;
    std::unique_ptr<GameScreen> screen;
  };
  void EndRun();
  HostServices services(Session& session);

  std::unique_ptr<Run> run_;
  int forcedStyle_ = 0;
};
