// The floor under the desktop game's start-up and memory: the least an SDL2 program with the
// game's renderer choice does to put one 720 x 1280 frame on screen, measured the way the
// game's measuring mode measures itself. Built three ways: SDL2 alone; with SDL2_ttf drawing
// one line of text; and linked with SDL2_mixer and SDL2_image as well (used for nothing, as
// a program linking them pays for loading them and what they link). Prints one JSON object.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>

#ifdef FLOOR_TTF
#include <SDL_ttf.h>
#endif
#ifdef FLOOR_LIBS
#include <SDL_image.h>
#include <SDL_mixer.h>
#endif

namespace {
double Seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
  // As the game: the process's start is the clock at main less the CPU time used to get here.
  const double start = Seconds() - ProcessCpuSeconds();
#ifdef FLOOR_LIBS
  // Referenced so the linker keeps both libraries.
  if (Mix_Linked_Version() == nullptr || IMG_Linked_Version() == nullptr) return 1;
#endif
  // The game's settings for a machine without a GPU: SDL's software renderer into the
  // window's shared-memory image, and no compose table for the input method.
  SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 14, 94, 111, 255);
  SDL_RenderClear(renderer);
#ifdef FLOOR_TTF
  const char* font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (TTF_Init() != 0) return 1;
  TTF_Font* f = TTF_OpenFont(font, 44);
  if (f == nullptr) {
    std::fprintf(stderr, "floor: %s\n", TTF_GetError());
    return 1;
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Word Search", SDL_Color{255, 255, 255, 255});
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
  const SDL_Rect dst{100, 100, s->w, s->h};
  SDL_RenderCopy(renderer, t, nullptr, &dst);
#else
  (void)argc, (void)argv;
#endif
  SDL_RenderPresent(renderer);
  const double presented = Seconds();
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("{\"startup_ms\": %.2f, \"peak_rss_mb\": %.2f}\n", (presented - start) * 1e3, double(u.ru_maxrss) / 1024.0);
  return 0;
}
