// Which SDL events the desktop loop takes as input to the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include "hosts/desktop/sdl_input.h"

namespace {

// `buttons` is a mask of the buttons held during the move, such as SDL_BUTTON_LMASK; `which` set
// to SDL_TOUCH_MOUSEID marks a mouse event SDL made from a touch.
SDL_Event Motion(Uint32 buttons, Uint32 which = 0) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.state = buttons;
  ev.motion.which = which;
  return ev;
}

// Unlike the mask in Motion, `button` is a single button's index, such as SDL_BUTTON_LEFT; `type`
// chooses press or release.
SDL_Event Button(Uint32 type, Uint8 button, Uint32 which = 0) {
  SDL_Event ev{};
  ev.type = type;
  ev.button.button = button;
  ev.button.which = which;
  return ev;
}

// Sets the type alone, so it suits only cases whose answer needs no other field.
SDL_Event Of(Uint32 type) {
  SDL_Event ev{};
  ev.type = type;
  return ev;
}

}  // namespace

TEST(GameInput, OnlyPressesDragsKeysAndFingersCount) {
  struct Case {
    const char* what;
    SDL_Event ev;
    bool input;
  };
  // A touch can arrive both as a finger event and as a mouse copy; only the finger event may
  // count, or one touch would act twice.
  const Case cases[] = {
      {"the pointer moving over the window, no button held", Motion(0), false},
      {"the pointer moving with the right button held", Motion(SDL_BUTTON_RMASK), false},
      {"a drag with the left button", Motion(SDL_BUTTON_LMASK), true},
      {"a touch screen's copy of a drag", Motion(SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), false},
      {"the left button pressed", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), true},
      {"the left button released", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), true},
      {"the right button pressed", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), false},
      {"a touch screen's copy of a press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false},
      {"a finger down", Of(SDL_FINGERDOWN), true},
      {"a finger moving", Of(SDL_FINGERMOTION), true},
      {"a key", Of(SDL_KEYDOWN), true},
      {"the window shown", Of(SDL_WINDOWEVENT), false},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and `what` names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(desktop::IsGameInput(c.ev), c.input) << c.what;
}
