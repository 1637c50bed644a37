// What the measuring mode needs of the running game, in window points: where a canvas point
// and a named control are, and the frame period.
#pragma once

#include <SDL.h>

#include "app/game_app.h"
#include "bench_driver.h"

namespace desktop {

BenchDriver::Target MeasuringTarget(app::GameApp& app, SDL_Window* window, SDL_Renderer* renderer);

}  // namespace desktop
