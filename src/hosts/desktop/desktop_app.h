// The desktop game: the shared app in an SDL2 window, with mouse, touch and keyboard turned
// into the app's input, its settings and consent answer in files of the data folder, and a
// loop that sleeps until the app next has work.
#pragma once

#include "options.h"

namespace desktop {

// Runs the game until the window closes; returns the process's exit code.
int RunDesktopGame(const Options& options);

}  // namespace desktop
