// Tween curves and the per-frame update of tweens and delayed calls.
#include "tween_runner.h"

#include <algorithm>
#include <limits>

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::OutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

void TweenRunner::ScaleTo(Element& element, Vec3 to, float duration, Ease ease) {
  if (reducedMotion_) {
    // An older tween of the same value would write over the jump on the next frame.
    std::erase_if(tweens_, [&](const Tween& tw) { return tw.element == &element && tw.property == Property::Scale; });
    element.SetScale(to);
  }
  // A jump still lasts its duration, holding its end value: the frames come as they would
  // with motion, so nothing paced by them (the one-by-one intro, the typed text) runs faster.
  tweens_.push_back({&element, Property::Scale, element.scale(), to, time_, duration, ease, reducedMotion_});
}

void TweenRunner::MoveAnchoredTo(Element& element, Vec3 to, float duration, Ease ease) {
  if (reducedMotion_) {
    std::erase_if(tweens_, [&](const Tween& tw) { return tw.element == &element && tw.property == Property::Anchored; });
    element.SetAnchoredPosition(to);
  }
  tweens_.push_back({&element, Property::Anchored, element.anchoredPosition(), to, time_, duration, ease, reducedMotion_});
}

void TweenRunner::DelayedCall(float seconds, std::function<void()> action) {
  calls_.push_back({time_ + double(seconds), std::move(action)});
}

void TweenRunner::Tick() {
  // Tweens first, in the order they were made, so the newest one's value stands.
  for (auto& tw : tweens_) {
    const float t = tw.duration <= 0 ? 1.0f : std::clamp(float((time_ - tw.start) / double(tw.duration)), 0.0f, 1.0f);
    const float k = t >= 1 || tw.jump ? 1.0f : Evaluate(tw.ease, t);
    const Vec3 v{tw.from.x + (tw.to.x - tw.from.x) * k, tw.from.y + (tw.to.y - tw.from.y) * k,
                 tw.from.z + (tw.to.z - tw.from.z) * k};
    if (tw.property == Property::Scale)
      tw.element->SetScale(v);
    else
      tw.element->SetAnchoredPosition(v);
  }
  std::erase_if(tweens_, [&](const Tween& tw) { return time_ + 1e-9 >= tw.start + double(tw.duration); });

  // Delayed calls that are due, in the order they were made; calls made while these run wait
  // for a later frame.
  if (calls_.empty()) return;
  due_.clear();
  std::erase_if(calls_, [&](Call& c) {
    if (time_ + 1e-9 < c.due) return false;
    due_.push_back(std::move(c));
    return true;
  });
  for (std::size_t i = 0; i < due_.size(); ++i) {
    auto action = std::move(due_[i].action);
    action();
  }
  due_.clear();
}

void TweenRunner::Clear() {
  tweens_.clear();
  calls_.clear();
}

double TweenRunner::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& c : calls_) next = std::min(next, c.due);
  return next;
}

std::size_t TweenRunner::between() const {
  return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& tw) {
    return !tw.jump && time_ + 1e-9 < tw.start + double(tw.duration);
  }));
}
