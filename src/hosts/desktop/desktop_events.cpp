// SDL's events into the app's calls: the window's life, the mouse and the fingers (in output
// pixels, each finger an id of its own), the keys.
#include "desktop_game.h"

#include <SDL.h>

#include <algorithm>

#include "app/game_app.h"
#include "bench_driver.h"
#include "sdl_input.h"

namespace desktop {
namespace {

// Finger ids of the app's pointers: the mouse is the primary finger, touch-screen fingers
// after it.
constexpr int kMouseFinger = 0;
constexpr int kFirstTouchFinger = 16;

}  // namespace

void Game::HandleEvent(const SDL_Event& ev) {
  if (bench_ && IsGameInput(ev)) bench_->InputTaken(LoopSeconds());
  // Mouse positions are in window points; the canvas is drawn in output pixels.
  auto pointsToPixels = [this](int x, int y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Vec2{float(x) * float(ow) / float(ww), float(y) * float(oh) / float(wh)};
  };
  switch (ev.type) {
    case SDL_QUIT:
      app_.Quit();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      targetValid_ = false;  // the offscreen frame's content is lost
      app_.SurfaceLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      touchFingers_.clear();
      app_.Paused();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          touchFingers_.clear();
          app_.FocusLost();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateCamera();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          app_.Resumed();
          break;
        default:
          break;  // moves, focus gained, the pointer entering or leaving: nothing to draw
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens report their own finger events; their mouse copies are ignored.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = pointsToPixels(ev.button.x, ev.button.y);
      if (ev.type == SDL_MOUSEBUTTONDOWN)
        app_.PointerDown(kMouseFinger, at);
      else
        app_.PointerUp(kMouseFinger, at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      app_.MouseMoved();
      if ((ev.motion.state & SDL_BUTTON_LMASK) != 0)
        app_.PointerMove(kMouseFinger, pointsToPixels(ev.motion.x, ev.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ow = 1, oh = 1;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      const Vec2 px{ev.tfinger.x * float(ow), ev.tfinger.y * float(oh)};
      if (ev.type == SDL_FINGERDOWN) {
        int id = kFirstTouchFinger;
        while (std::any_of(touchFingers_.begin(), touchFingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        touchFingers_[ev.tfinger.fingerId] = id;
        app_.PointerDown(id, px);
        break;
      }
      auto it = touchFingers_.find(ev.tfinger.fingerId);
      if (it == touchFingers_.end()) break;
      if (ev.type == SDL_FINGERMOTION) {
        app_.PointerMove(it->second, px);
      } else {
        app_.PointerUp(it->second, px);
        touchFingers_.erase(it);
      }
      break;
    }
    case SDL_KEYDOWN:
      if (const auto key = GameKey(ev.key)) app_.KeyDown(*key, ev.key.repeat != 0);
      break;
    case SDL_KEYUP:
      if (const auto key = GameKey(ev.key)) app_.KeyUp(*key);
      break;
    default:
      break;
  }
}

}  // namespace desktop
