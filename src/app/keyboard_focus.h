// Where the keyboard's focus may rest and where it rests: an open overlay's buttons alone,
// else every control a tap would reach, topmost first, with the grid as one stop where it lies.
#pragma once

#include <vector>

#include "layout/game_screen.h"
#include "demo_overlay.h"
#include "keyboard_cursor.h"

namespace app {

// One stop of the keyboard's focus: a control of the screen, an overlay's button, or the grid.
struct FocusStop {
  Element* control = nullptr;
  DemoOverlay::Button overlay = DemoOverlay::Button::None;
  bool grid = false;
  bool operator==(const FocusStop&) const = default;
};

class KeyboardFocus {
 public:
  KeyboardFocus(GameScreen& screen, const DemoOverlay& overlay) : screen_(screen), overlay_(overlay) {}

  // Every stop that can be pressed now, topmost first. Kept in one list across calls (every
  // drawn frame asks where the focus is; a list made afresh would be that frame's allocation),
  // so it holds until the next call.
  const std::vector<FocusStop>& Stops() const;
  // The stop that has the focus, moved to the first stop when it is no longer one.
  FocusStop current() const;
  // A focus whose control has gone (a panel closed, the board hidden) passes to the first stop.
  void Settle() { at_ = current(); }
  // Moves by `by` stops, round the end.
  void Move(int by);
  // Rests on `stop` where it is one now (the page's own focus moved there); false otherwise.
  bool MoveTo(const FocusStop& stop);
  // The canvas box of a stop, for its ring (an overlay's button: on the design).
  Rect BoxOf(const FocusStop& stop, const KeyboardCursor& cursor) const;

 private:
  GameScreen& screen_;
  const DemoOverlay& overlay_;
  FocusStop at_{nullptr, DemoOverlay::Button::None, true};
  mutable std::vector<FocusStop> stops_;
};

}  // namespace app
