// Reading frames back and counting the pixels that differ.
#include "redraw_check.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace desktop {

// Reads rendered pixels back, counts those whose colour differs, and turns the outcome into an
// exit status. WindowAgainstFrame compares the current target, which must be the window on entry,
// with the offscreen texture, and leaves the window as target. AgainstWhole compares the current
// target with a fresh drawing in a temporary texture, then returns to backTo. Both ignore alpha
// and add to mismatchedFrames_, which Report reads.
void RedrawCheck::WindowAgainstFrame(SDL_Renderer* renderer, SDL_Texture* frameTexture, int w, int h) {
  std::vector<Uint32> shown(std::size_t(w) * std::size_t(h)), frame(shown.size());
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4);
  SDL_SetRenderTarget(renderer, frameTexture);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), w * 4);
  SDL_SetRenderTarget(renderer, nullptr);
  long differ = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differ += (shown[i] & 0xffffff) != (frame[i] & 0xffffff);
  if (differ == 0) return;
  ++mismatchedFrames_;
  std::fprintf(stderr, "redraw check: frame %ld in the window differs from the offscreen frame in %ld pixels\n",
               partialFrames_, differ);
}

void RedrawCheck::AgainstWhole(SDL_Renderer* renderer, SDL_Texture* backTo, int w, int h,
                               const std::function<void()>& drawWhole) {
  std::vector<Uint32> part(std::size_t(w) * std::size_t(h)), all(part.size());
  // Read before the target changes, since the reads take whatever target is current.
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, part.data(), w * 4);
  SDL_Texture* check = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(renderer, check);
  drawWhole();
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, all.data(), w * 4);
  SDL_SetRenderTarget(renderer, backTo);
  SDL_DestroyTexture(check);
  // The box starts inside out so the first difference sets all four sides: a lone pixel at (7, 3)
  // gives x 7-7, y 3-3.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  long differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((part[std::size_t(y * w + x)] & 0xffffff) != (all[std::size_t(y * w + x)] & 0xffffff)) {
        ++differ;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (differ == 0) return;
  ++mismatchedFrames_;
  std::fprintf(stderr, "redraw check: frame %ld differs from a whole redraw in %ld pixels, x %d-%d, y %d-%d\n",
               partialFrames_, differ, x0, x1, y0, y1);
}

int RedrawCheck::Report() const {
  std::fprintf(stderr, "redraw check: %ld frames drawn whole, %ld in parts, %ld of those differed\n", wholeFrames_,
               partialFrames_, mismatchedFrames_);
  // Differs from the 2 that ParseOptions returns for a refused command line.
  return mismatchedFrames_ > 0 ? 3 : 0;
}

}  // namespace desktop
