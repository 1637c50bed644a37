// The animation-of-values library: scale and move tweens with the standard curves, and
// delayed calls. Tweens on the same element do not cancel each other; each writes its value
// every frame, the newest last.
#pragma once

#include <functional>

#include "element.h"
#include "vec.h"

enum class Ease { Linear, OutBack, OutBounce };

class Tweens {
 public:
  virtual ~Tweens() = default;
  virtual void ScaleTo(Element& element, Vec3 to, float duration, Ease ease) = 0;
  // Animates the anchored position from where it is now to `to`.
  virtual void MoveAnchoredTo(Element& element, Vec3 to, float duration, Ease ease) = 0;
  // Runs `action` once, `seconds` after now.
  virtual void DelayedCall(float seconds, std::function<void()> action) = 0;
};
