// --check-redraw: every frame drawn in parts is compared, pixel for pixel, with the same frame
// drawn whole, and the window with the offscreen frame it was copied from. Slow; for tests.
#pragma once

#include <SDL.h>

#include <functional>

namespace desktop {

class RedrawCheck {
 public:
  void Counted(bool whole) { ++(whole ? wholeFrames_ : partialFrames_); }
  // The frame just drawn in parts (read from the current render target, `w` x `h`) against
  // `drawWhole` drawn into a scratch frame; then the render target is `backTo` again.
  void AgainstWhole(SDL_Renderer* renderer, SDL_Texture* backTo, int w, int h, const std::function<void()>& drawWhole);
  // The window (the current target) against the offscreen frame `frame`.
  void WindowAgainstFrame(SDL_Renderer* renderer, SDL_Texture* frame, int w, int h);
  // Prints the counts; 3 when any frame differed, else 0.
  int Report() const;

 private:
  long wholeFrames_ = 0, partialFrames_ = 0, mismatchedFrames_ = 0;
};

}  // namespace desktop
