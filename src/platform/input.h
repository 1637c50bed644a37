// Touches as the engine reports them each frame, and the single pointer position.
#pragma once

#include "vec.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels
  TouchPhase phase = TouchPhase::Stationary;
  // Where the touch was at the last frame; where it is, in the frame it begins.
  Vec2 previous;
};

class Input {
 public:
  virtual ~Input() = default;
  virtual int touchCount() const = 0;
  virtual Touch GetTouch(int index) const = 0;
  // On a touch screen, the position of the primary touch.
  virtual Vec2 pointerPosition() const = 0;
};
