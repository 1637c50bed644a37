// The animation-of-values library: tweens of scale and anchored position with the standard
// curves, and delayed calls, advanced by the frame loop.
#pragma once

#include <functional>
#include <vector>

#include "platform/tween.h"

// The standard curves, t from 0 to 1.
float Evaluate(Ease ease, float t);

class TweenRunner : public Tweens {
 public:
  // Room for a board's worth of tweens at once (the intro scales every cell) and the calls a
  // screen schedules, so the frame that starts them allocates nothing; more still fit, grown.
  TweenRunner() {
    tweens_.reserve(128);
    calls_.reserve(32);
    due_.reserve(32);
  }
  void SetNow(double time) { time_ = time; }
  void ScaleTo(Element& element, Vec3 to, float duration, Ease ease) override;
  void MoveAnchoredTo(Element& element, Vec3 to, float duration, Ease ease) override;
  void DelayedCall(float seconds, std::function<void()> action) override;
  // Writes every tween's value for now and runs the delayed calls that are due.
  void Tick();
  void Clear();
  // The player asked for less motion: a tween jumps to its end value the moment it would
  // start. Delayed calls keep their times.
  void SetReducedMotion(bool on) { reducedMotion_ = on; }
  bool reducedMotion() const { return reducedMotion_; }
  // Tweens whose element is on its way between two values now.
  std::size_t between() const;

  bool animating() const { return !tweens_.empty(); }
  double NextDue() const;

 private:
  enum class Property { Scale, Anchored };
  struct Tween {
    Element* element;
    Property property;
    Vec3 from, to;
    double start;
    float duration;
    Ease ease;
    bool jump;  // holds its end value from the start
  };
  struct Call {
    double due;
    std::function<void()> action;
  };
  std::vector<Tween> tweens_;
  std::vector<Call> calls_;
  std::vector<Call> due_;  // scratch, kept to spare a steady frame its allocations
  double time_ = 0;
  bool reducedMotion_ = false;
};
