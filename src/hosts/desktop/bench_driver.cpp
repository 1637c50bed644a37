// Turning scenario commands into SDL input events, and the figures of the measuring mode.
#include "bench_driver.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <limits>
#include <numeric>
#include <sstream>

#include "layout/game_screen.h"
#include "script/commands.h"

namespace desktop {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Readings taken by MarkProcessStart; Report subtracts the second from the first to estimate when
// the process began.
double startWall = 0, startCpuBeforeMain = 0;

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

long ContextSwitches() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Voluntary and forced switches of the whole process, so other threads count as well; Report
  // gives them as wakeups per second of idle time.
  return u.ru_nvcsw + u.ru_nivcsw;
}

// Nearest-rank percentile of an unsorted list (0 for none).
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // For p = 50 and five values, the rank is ceil(2.5) = 3, so the middle one, v[2], is returned.
  // The clamp keeps p = 0 on the first value, and p = 100 gives the maximum.
  const std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

}  // namespace

std::atomic<std::uint64_t> allocationCount{0};

double LoopSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void MarkProcessStart() {
  startWall = LoopSeconds();
  startCpuBeforeMain = ProcessCpuSeconds();
}

std::vector<Command> ParseBenchScript(std::istream& in) {
  // The scenario reader checks every argument; the game is started already, so the file is
  // read as if it followed a `start` line.
  std::stringstream whole;
  whole << "start\n" << in.rdbuf();
  std::vector<Command> script;
  try {
    script = ParseScript(whole);
  } catch (const ScriptError& e) {
    throw ScriptError(e.line - 1, e.what());
  }
  std::vector<Command> out;
  for (Command& c : script) {
    --c.line;
    if (c.line == 0) continue;  // the added start
    if (!IsInputCommand(c.name)) throw ScriptError(c.line, Quoted(c.name) + " is not taken in --bench (the game is started already)");
    out.push_back(std::move(c));
  }
  return out;
}

// The whole scenario becomes actions here, before any frame runs. Control positions and window
// coordinates are left until an action is played, because they depend on the game's state at that
// moment.
BenchDriver::BenchDriver(const std::vector<Command>& script, Target target) : target_(std::move(target)) {
  for (const Command& c : script) Expand(c);
  // The figures' own lists are grown before the session, so the allocations counted in a
  // frame are the game's, not the measuring's.
  constexpr std::size_t kTurns = 1 << 14;
  frameCpu_.reserve(kTurns);
  frameAllocations_.reserve(kTurns);
  pendingInputs_.reserve(256);
  inputToPresent_.reserve(kTurns);
}

// The input commands as the actions the frame loop plays: each pointer event waits for the
// frame that takes it.
class BenchDriver::Expander : public InputPlayer {
 public:
  explicit Expander(std::deque<Action>& actions) : actions_(actions) {}
  void Frames(int n) override {
    Action act{Kind::Sleep};
    act.frames = n;
    actions_.push_back(act);
  }
  void Wait(double seconds) override {
    Action act{Kind::Sleep};
    act.seconds = seconds;
    actions_.push_back(act);
  }
  // The cell becomes a canvas point now; PushPointer maps it to the window only when the event is
  // sent.
  void Pointer(PointerPhase phase, int finger, int column, int row) override {
    Action act{Kind::Pointer};
    act.pointer = phase;
    act.finger = finger;
    act.canvas = CellCentreOnCanvas(column, row);
    actions_.push_back(act);
    actions_.push_back(Action{Kind::AwaitFrame});
  }
  // Only the name is queued. Pump looks up the control when the tap's turn comes, since earlier
  // actions may move, show or hide it.
  void Tap(const std::string& control) override {
    Action act{Kind::Tap};
    act.control = control;
    actions_.push_back(act);
  }

 private:
  std::deque<Action>& actions_;
};

void BenchDriver::Expand(const Command& c) {
  Expander expander(actions_);
  PlayInputCommand(c, expander);
}

void BenchDriver::PushPointer(const Action& a, double now) {
  SDL_Event ev{};
  const Uint32 ticks = SDL_GetTicks();
  const int f = a.finger;
  // A release happens where the pointer was last sent, so an Up needs no position of its own; the
  // Up that Pump makes for a tap relies on this.
  Vec2 at = lastWindow_[f];
  if (a.pointer == PointerPhase::Down || a.pointer == PointerPhase::Move) at = target_.canvasToWindow(a.canvas);
  if (a.pointer == PointerPhase::Cancel) {
    // The system takes the touches away when the window loses the focus.
    ev.type = SDL_WINDOWEVENT;
    ev.window = SDL_WindowEvent{SDL_WINDOWEVENT, ticks, target_.windowId, SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, 0, 0, 0};
    SDL_PushEvent(&ev);
    // Focus is given back at once, so that the rest of the scenario plays in a focused window.
    ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&ev);
    fingerHeld_[0] = fingerHeld_[1] = false;
  } else if (f == 0) {
    const Sint32 x = Sint32(std::lround(at.x)), y = Sint32(std::lround(at.y));
    if (a.pointer == PointerPhase::Move) {
      ev.type = SDL_MOUSEMOTION;
      // The previous position is rounded before subtracting, as the new one is, so the relative
      // steps add up exactly to the change in the whole-number positions.
      const Sint32 px = Sint32(std::lround(lastWindow_[0].x)), py = Sint32(std::lround(lastWindow_[0].y));
      ev.motion = SDL_MouseMotionEvent{SDL_MOUSEMOTION, ticks, target_.windowId, 0,
                                       fingerHeld_[0] ? Uint32(SDL_BUTTON_LMASK) : 0u, x, y, x - px, y - py};
    } else {
      const bool down = a.pointer == PointerPhase::Down;
      ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button = SDL_MouseButtonEvent{ev.type, ticks, target_.windowId, 0, SDL_BUTTON_LEFT,
                                       Uint8(down ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
      // Later mouse motions take their button mask from this, which makes a move after a press a
      // drag.
      fingerHeld_[0] = down;
    }
    SDL_PushEvent(&ev);
  } else {
    const Uint32 type = a.pointer == PointerPhase::Down ? SDL_FINGERDOWN : a.pointer == PointerPhase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    ev.type = type;
    // SDL's finger coordinates are fractions of the window: x = 100 in a window 400 points wide is
    // sent as 0.25.
    ev.tfinger = SDL_TouchFingerEvent{type, ticks, 1, 7, at.x / float(target_.windowWidth), at.y / float(target_.windowHeight),
                                      0, 0, 1.0f, target_.windowId};
    SDL_PushEvent(&ev);
    fingerHeld_[1] = a.pointer != PointerPhase::Up;
  }
  lastWindow_[f] = at;
  // Pump spaces the next input from this time, and the AwaitFrame that follows ends when the step
  // count has moved on from the one noted here.
  lastPush_ = now;
  stepsAtPush_ = steps_;
}

// Plays actions from the front of the queue until one has to wait, then returns; the next call
// takes up that same action. Actions that finish at once, such as a tap on a hidden control, let
// the loop go on to the next in the same call.
void BenchDriver::Pump(double now, double gameNextActivity) {
  const double period = target_.framePeriod();
  while (!finished_) {
    if (actions_.empty()) {
      finished_ = true;
      return;
    }
    Action& a = actions_.front();
    if (a.kind == Kind::Sleep) {
      if (!inAction_) {
        inAction_ = true;
        // The end is fixed when the action is first reached, so later calls do not push it back.
        // Ten frames at a period of 0.02 s end 0.2 s after that moment.
        actionEnd_ = now + (a.frames > 0 ? a.frames * period : a.seconds);
      }
      // The stretch is idle from the first moment nothing is scheduled before its end.
      if (!idle_ && gameNextActivity >= actionEnd_ && now < actionEnd_) StartIdle(now);
      // The game has scheduled a frame before the end, so the idle stretch closes here. Another
      // can start within the same sleep once the game is quiet again.
      if (idle_ && gameNextActivity < actionEnd_) EndIdle(now);
      if (now < actionEnd_) return;
      // Closes the stretch before the next action sends input, whose work would otherwise count as
      // idle.
      if (idle_) EndIdle(now);
    } else if (a.kind == Kind::Pointer || a.kind == Kind::Tap) {
      // Input arrives at most once a frame period, as a finger sampled at the frame rate.
      if (now < lastPush_ + period) return;
      if (a.kind == Kind::Tap) {
        const std::optional<Vec2> centre = target_.controlCentre(a.control);
        // Copied because pop_front destroys the action that a refers to.
        const std::string control = a.control;
        actions_.pop_front();
        if (control == "close") {
          SDL_Event ev{};
          ev.type = SDL_KEYDOWN;
          ev.key.windowID = target_.windowId;
          ev.key.state = SDL_PRESSED;
          ev.key.keysym.sym = SDLK_ESCAPE;
          ev.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
          SDL_PushEvent(&ev);
          ev.type = SDL_KEYUP;
          ev.key.state = SDL_RELEASED;
          SDL_PushEvent(&ev);
          // The key events do not go through PushPointer, so the marks for the spacing and for
          // AwaitFrame are set here.
          lastPush_ = now;
          stepsAtPush_ = steps_;
          actions_.push_front(Action{Kind::AwaitFrame});
        } else if (centre) {
          // Down on the control's centre, a frame, up, a frame.
          Action down{Kind::Pointer}, up{Kind::Pointer};
          down.pointer = PointerPhase::Down;
          down.canvas = *centre;
          up.pointer = PointerPhase::Up;
          // Put at the front so that the tap is complete before the actions queued after it.
          actions_.insert(actions_.begin(), {down, Action{Kind::AwaitFrame}, up, Action{Kind::AwaitFrame}});
        }
        // The tap has already left the queue; falling through to the pop below would remove the
        // action that took its place.
        continue;
      }
      PushPointer(a, now);
    } else if (a.kind == Kind::AwaitFrame) {
      // Done once a frame has run with the input; an input the game takes without a frame
      // (an open advert's button) is given a few periods.
      if (!inAction_) {
        inAction_ = true;
        // Counted from the push, not from now: with a period of 0.02 s the wait is given up 0.08 s
        // after the input was sent.
        actionEnd_ = lastPush_ + 4 * period;
      }
      if (steps_ == stepsAtPush_ && now < actionEnd_) return;
    }
    // Cleared so that the next Sleep or AwaitFrame sets its own end instead of taking over this
    // one.
    inAction_ = false;
    actions_.pop_front();
  }
}

// The time at which Pump can next make progress, or 0 when the driver has none to give: it is
// finished, or the front action has not begun. A waiting input is due one frame period after the
// last push.
double BenchDriver::nextWake() const {
  if (finished_ || actions_.empty()) return 0;
  const Action& a = actions_.front();
  if (a.kind == Kind::Sleep || a.kind == Kind::AwaitFrame) return inAction_ ? actionEnd_ : 0;
  return lastPush_ + target_.framePeriod();
}

void BenchDriver::InputTaken(double now) {
  pendingInputs_.push_back(now);
  // One mark serves all the pending inputs, so a newer input makes the older ones wait for a step
  // after it as well.
  stepsAtInput_ = steps_;
}

void BenchDriver::Stepped() { ++steps_; }

void BenchDriver::Presented(double now) {
  ++presents_;
  presentedThisTurn_ = true;
  if (firstPresent_ < 0) firstPresent_ = now;
  // Inputs whose frame has run are on screen now.
  if (steps_ > stepsAtInput_) {
    for (double t : pendingInputs_) inputToPresent_.push_back(now - t);
    pendingInputs_.clear();
  }
}

void BenchDriver::Turn(double cpuSeconds, double wallSeconds, std::uint64_t allocations, bool didWork) {
  const bool presented = presentedThisTurn_;
  // Tested before the flag is set below, so the turn with the first frame is left out of the
  // longest turn.
  if (firstFrameMeasured_) longestTurn_ = std::max(longestTurn_, wallSeconds);
  presentedThisTurn_ = false;
  if (idle_) ++idleTurns_;
  // Inputs whose frame ran and changed nothing on screen have no present to wait for.
  if (!presented && !pendingInputs_.empty() && steps_ > stepsAtInput_) {
    inputsWithoutChange_ += long(pendingInputs_.size());
    pendingInputs_.clear();
  }
  if (!didWork) return;
  // The first turn that did work is reported on its own, so the cost of starting up does not
  // distort the percentiles.
  if (!firstFrameMeasured_) {
    firstFrameMeasured_ = true;
    firstFrameCpu_ = cpuSeconds;
    return;
  }
  frameCpu_.push_back(cpuSeconds);
  frameAllocations_.push_back(double(allocations));
}

// Notes the running totals at the start of the stretch; EndIdle takes the differences. Only the
// turn count is reset, as nothing else uses it.
void BenchDriver::StartIdle(double now) {
  idle_ = true;
  idleStart_ = now;
  idleCpuStart_ = ProcessCpuSeconds();
  idleSwitchesStart_ = ContextSwitches();
  idleTurns_ = 0;
  idlePresentsStart_ = presents_;
}

void BenchDriver::EndIdle(double now) {
  idle_ = false;
  const IdleFigures f{now - idleStart_, ProcessCpuSeconds() - idleCpuStart_, ContextSwitches() - idleSwitchesStart_,
                      idleTurns_, presents_ - idlePresentsStart_};
  // Only the longest stretch is kept, so short pauses between inputs do not dilute the idle
  // figures.
  if (f.seconds > idleBest_.seconds) idleBest_ = f;
}

std::string BenchDriver::Report() const {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // CPU time stands in for the wall time spent before main. Marked at 10.00 s with 0.03 s used,
  // the start is 9.97 s, and a first present at 10.20 s gives 230 ms.
  const double processStart = startWall - startCpuBeforeMain;
  auto ms = [](double s) { return s * 1e3; };
  auto us = [](double s) { return s * 1e6; };
  const IdleFigures& idle = idleBest_;
  // With no idle stretch measured, this keeps the rates below at 0 instead of dividing by zero.
  const double idleSeconds = std::max(idle.seconds, 1e-9);
  char buf[1600];
  std::snprintf(buf, sizeof buf,
                "{\"startup_ms\": %.2f, \"frames\": %ld, \"presents\": %ld, "
                "\"first_frame_cpu_us\": %.1f, \"after_first_present_cpu_us\": %.1f, \"after_first_present_part_us\": %.1f, "
                "\"frame_cpu_us\": {\"p50\": %.1f, \"p99\": %.1f, \"max\": %.1f, \"count\": %zu}, "
                "\"input_to_present_ms\": {\"p50\": %.3f, \"p99\": %.3f, \"max\": %.3f, \"count\": %zu}, "
                "\"inputs_without_change\": %ld, \"longest_turn_ms\": %.3f, \"frame_late_max_ms\": %.3f, "
                "\"frame_allocations\": {\"p50\": %.0f, \"max\": %.0f, \"total\": %.0f}, "
                "\"commit_allocations\": {\"commits\": %ld, \"total\": %llu}, "
                "\"idle_seconds\": %.3f, \"idle_presents\": %ld, \"idle_wakeups_per_s\": %.3f, "
                "\"idle_loop_turns_per_s\": %.3f, \"idle_cpu_pct\": %.4f, \"peak_rss_mb\": %.2f}",
                firstPresent_ >= 0 ? ms(firstPresent_ - processStart) : -1.0, steps_, presents_, us(firstFrameCpu_), us(afterFirstPresentCpu_), us(afterFirstPresentPart_),
                us(Percentile(frameCpu_, 50)), us(Percentile(frameCpu_, 99)), us(Percentile(frameCpu_, 100)), frameCpu_.size(),
                ms(Percentile(inputToPresent_, 50)), ms(Percentile(inputToPresent_, 99)), ms(Percentile(inputToPresent_, 100)),
                inputToPresent_.size(), inputsWithoutChange_, ms(longestTurn_), ms(latestFrame_), Percentile(frameAllocations_, 50),
                Percentile(frameAllocations_, 100), std::accumulate(frameAllocations_.begin(), frameAllocations_.end(), 0.0),
                commits_, static_cast<unsigned long long>(commitAllocations_), idle.seconds, idle.presents, double(idle.switches) / idleSeconds,
                double(idle.turns) / idleSeconds, 100.0 * idle.cpuSeconds / idleSeconds, double(u.ru_maxrss) / 1024.0);
  return buf;
}

}  // namespace desktop
