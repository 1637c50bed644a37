// The engine core every host shares: the scene, the touches, the tweens and delayed calls, the
// timed sequences and the frame loop that drives the screen's components.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/frame_loop.h"
#include "platform/services.h"
#include "event_queue.h"
#include "scene_graph.h"
#include "sequence_runner.h"
#include "touch_input.h"
#include "tween_runner.h"

// The services a host brings of its own.
struct HostServices {
  Random& random;
  SettingsStore& store;
  ScreenMetrics& screen;
  Log& log;
  SystemServices& system;
  ads::AdsSdk& ads;
  consent::ConsentSdk& consent;
  // Where the SDKs above post their answers; the runtime delivers them at the start of a frame.
  EventQueue& sdkEvents;
  // What lives as long as the program.
  Session& session;
};

class FrameClock : public FrameLoop {
 public:
  void SetTargetFrameRate(int fps) override { rate_ = fps; }
  double time() const override { return time_; }
  int rate() const { return rate_; }
  long frame() const { return frame_; }
  void Advance(double dt) {
    ++frame_;
    time_ += dt;
  }

 private:
  int rate_ = 60;
  long frame_ = 0;
  double time_ = 0;
};

class Runtime {
 public:
  Runtime(const HostServices& host, std::unique_ptr<Element> root);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  const Services& services() const { return services_; }
  SceneGraph& scene() { return scene_; }
  TouchInput& input() { return input_; }
  TweenRunner& tweens() { return tweens_; }
  SequenceRunner& sequences() { return sequences_; }
  FrameClock& clock() { return clock_; }

  // Components get Awake, then Start, then Update, in the order they were added.
  void AddBehaviour(Behaviour& b) { behaviours_.push_back(&b); }
  void Boot();
  // One frame, `dt` seconds after the last.
  void Step(double dt);

  // Host hook after the frame's logic (the headless audio counts what was heard).
  std::function<void()> afterFrame;

  // Whether the next frame would do anything when no input arrives before it.
  bool busyNextFrame() const;
  // The time of the next delayed call, sequence wake-up or SDK answer (infinity when none).
  double nextDue() const;
  // Presses waiting for their release: one for each finger down, never one more.
  int heldPresses() const { return int(pressed_.size()); }

 private:
  void RouteTaps();

  EventQueue& sdkEvents_;

  FrameClock clock_;
  SceneGraph scene_;
  TouchInput input_;
  TweenRunner tweens_;
  SequenceRunner sequences_;
  Services services_;
  std::vector<Behaviour*> behaviours_;
  std::vector<std::pair<int, Element*>> pressed_;  // finger id, control it went down on
};
