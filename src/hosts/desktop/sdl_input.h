// Which SDL events are input to the game: what makes the frame loop take a frame early and
// what the measuring mode times from event to present.
#pragma once

#include <SDL.h>

namespace desktop {

// Presses, releases, keys and touch-screen fingers are; a mouse moving with no button held is
// not a touch (X sends one when a window maps under the pointer), nor are the mouse copies of
// touch-screen fingers, which arrive as finger events too.
inline bool IsGameInput(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEMOTION:
      return ev.motion.which != SDL_TOUCH_MOUSEID && (ev.motion.state & SDL_BUTTON_LMASK) != 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return true;
    default:
      return false;
  }
}

}  // namespace desktop
