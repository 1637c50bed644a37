// Which SDL events are input to the game (what makes the frame loop take a frame early and
// what the measuring mode times from event to present), and the game's key for an SDL key.
#pragma once

#include <SDL.h>

#include <optional>

#include "app/game_app.h"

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

// The game's key for an SDL key: Escape and the back key, the arrows, Space, Tab (with Shift:
// back through the focus), Enter.
inline std::optional<app::Key> GameKey(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return app::Key::Back;
    case SDLK_LEFT: return app::Key::Left;
    case SDLK_RIGHT: return app::Key::Right;
    case SDLK_UP: return app::Key::Up;
    case SDLK_DOWN: return app::Key::Down;
    case SDLK_SPACE: return app::Key::Press;
    case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) != 0 ? app::Key::Previous : app::Key::Next;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return app::Key::Activate;
    default: return std::nullopt;
  }
}

}  // namespace desktop
