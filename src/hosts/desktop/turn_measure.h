// The measuring mode's watch over the loop's turns: each turn's thread CPU and wall time and
// operator new calls, the frame's apart from the settings commit after it, and how late a
// frame the game had asked for began. The loop itself knows none of it.
#pragma once

#include <cmath>
#include <cstdint>
#include <ctime>

#include "app/turn.h"
#include "bench_driver.h"

namespace desktop {

class TurnMeasure : public app::TurnObserver {
 public:
  explicit TurnMeasure(BenchDriver& bench) : bench_(bench) {}

  // The wait is over; `askedWake` is the moment the game asked to be woken for.
  void Begin(double askedWake) {
    askedWake_ = askedWake;
    cpuStart_ = ThreadCpuSeconds();
    wallStart_ = LoopSeconds();
    allocStart_ = Allocations();
    frameAllocations_ = -1;
  }
  void Stepped() override { bench_.Stepped(); }
  // The turn's clock, once the events are taken: its frame begins then.
  void At(double now) { turnNow_ = now; }
  void Drawing() override {
    if (askedWake_ > 0 && !std::isinf(askedWake_)) bench_.FrameStarted(turnNow_ - askedWake_);
  }
  void Committing() override { frameAllocations_ = std::int64_t(Allocations() - allocStart_); }
  void Committed() override { bench_.Committed(Allocations() - allocStart_ - std::uint64_t(frameAllocations_)); }
  // The turn is over: it stepped or drew (`worked`) or only woke.
  void End(bool worked) {
    const std::uint64_t frame = frameAllocations_ >= 0 ? std::uint64_t(frameAllocations_) : Allocations() - allocStart_;
    bench_.Turn(ThreadCpuSeconds() - cpuStart_, LoopSeconds() - wallStart_, frame, worked);
  }

  static double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
  }

 private:
  static std::uint64_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }

  BenchDriver& bench_;
  double askedWake_ = 0, turnNow_ = 0, cpuStart_ = 0, wallStart_ = 0;
  std::uint64_t allocStart_ = 0;
  std::int64_t frameAllocations_ = -1;  // none yet: no commit this turn
};

}  // namespace desktop
