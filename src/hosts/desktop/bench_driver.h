// The desktop program's measuring mode: plays a scenario as real input events pushed onto SDL's
// event queue, at window positions, while the frame loop reports what it does; then prints the
// figures as one JSON object.
#pragma once

#include <algorithm>
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/vec.h"
#include "script/commands.h"
#include "script/script.h"

namespace desktop {

// Called first thing in main: the wall clock and the CPU time the process has used so far
// (loading and linking the libraries), from which the process's start is reckoned.
void MarkProcessStart();
// Seconds on the loop's clock (SDL's performance counter).
double LoopSeconds();
// operator new calls so far: counted by the game's executable (allocation_hook.cpp), zero
// in a program without the hook.
extern std::atomic<std::uint64_t> allocationCount;

// The scenario commands the measuring mode takes: the commands after start-up (wait, frames,
// down/move/up/cancel, down2/move2/up2, drag, tap). Throws ScriptError for any other, with
// the line number in the file.
std::vector<Command> ParseBenchScript(std::istream& in);

class BenchDriver {
 public:
  // What the driver needs of the game, all in the game's current state.
  struct Target {
    std::function<Vec2(Vec2 canvas)> canvasToWindow;  // window points
    std::function<std::optional<Vec2>(const std::string& control)> controlCentre;  // canvas; none when hidden
    std::function<double()> framePeriod;  // seconds
    Uint32 windowId = 0;
    int windowWidth = 1, windowHeight = 1;  // points, for finger coordinates
  };

  BenchDriver(const std::vector<Command>& script, Target target);

  // Frame loop hooks. `gameNextActivity`: when the game next needs a frame of its own accord
  // (now while it animates; infinity when nothing is scheduled).
  void Pump(double now, double gameNextActivity);
  double nextWake() const;
  void InputTaken(double now);
  void Stepped();
  void Presented(double now);
  // The work left until the first frame was presented (SDL audio, the device and clips, the
  // panels' texts and shapes), one part a turn: each part's CPU time.
  void AfterFirstPresent(double cpuSeconds) {
    afterFirstPresentCpu_ += cpuSeconds;
    afterFirstPresentPart_ = std::max(afterFirstPresentPart_, cpuSeconds);
  }
  // A frame the game had scheduled began `lateSeconds` after it was due (the loop was busy).
  void FrameStarted(double lateSeconds) {
    if (firstFrameMeasured_) latestFrame_ = std::max(latestFrame_, lateSeconds);
  }
  // One loop turn after its wait: its thread CPU time, its wall time (a turn blocked on
  // something shows here, not in its CPU time) and whether it stepped or drew.
  void Turn(double cpuSeconds, double wallSeconds, std::uint64_t allocations, bool didWork);
  // The settings commit after a turn's frame, with its operator new calls (not the frame's).
  void Committed(std::uint64_t allocations) {
    ++commits_;
    commitAllocations_ += allocations;
  }
  bool finished() const { return finished_; }
  std::string Report() const;

 private:
  enum class Kind { Sleep, Pointer, AwaitFrame, Tap };
  class Expander;
  struct Action {
    explicit Action(Kind k) : kind(k) {}
    Kind kind;
    double seconds = 0;  // Sleep
    int frames = 0;      // Sleep counted in frames (frames N)
    PointerPhase pointer = PointerPhase::Down;
    int finger = 0;      // 0 the mouse, 1 a touch-screen finger
    Vec2 canvas{};
    std::string control;  // Tap
  };
  void Expand(const Command& c);
  void PushPointer(const Action& a, double now);
  void StartIdle(double now);
  void EndIdle(double now);

  Target target_;
  std::deque<Action> actions_;
  bool finished_ = false;
  // The action in progress.
  bool inAction_ = false;
  double actionEnd_ = 0;  // Sleep end or AwaitFrame deadline
  long stepsAtPush_ = 0;
  double lastPush_ = -1e9;
  bool fingerHeld_[2] = {false, false};
  Vec2 lastWindow_[2] = {};

  long steps_ = 0, presents_ = 0;
  double firstPresent_ = -1;
  std::vector<double> frameCpu_;      // seconds, turns that did work after the first present
  std::vector<double> frameAllocations_;  // operator new calls in those turns
  long commits_ = 0;
  std::uint64_t commitAllocations_ = 0;
  double firstFrameCpu_ = 0;
  double longestTurn_ = 0;  // wall seconds, after the first present
  double afterFirstPresentCpu_ = 0;
  double afterFirstPresentPart_ = 0;  // the longest turn of that work
  double latestFrame_ = 0;  // seconds, the latest start of a scheduled frame
  bool firstFrameMeasured_ = false;
  std::vector<double> pendingInputs_;  // times inputs were taken, not yet on screen
  long stepsAtInput_ = 0;
  std::vector<double> inputToPresent_;
  long inputsWithoutChange_ = 0;
  bool presentedThisTurn_ = false;

  // The idle stretch in progress and the longest one measured.
  bool idle_ = false;
  double idleStart_ = 0, idleCpuStart_ = 0;
  long idleSwitchesStart_ = 0, idleTurns_ = 0, idlePresentsStart_ = 0;
  struct IdleFigures {
    double seconds = 0, cpuSeconds = 0;
    long switches = 0, turns = 0, presents = 0;
  } idleBest_;
};

}  // namespace desktop
