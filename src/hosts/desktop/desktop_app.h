// The desktop game: an SDL2 window that shows the shared screen letterboxed on its canvas,
// mouse, touch and keyboard fed into the engine's touches, the demo advert and consent
// services, the settings file, and a frame loop that sleeps whenever nothing moves.
#pragma once

#include "options.h"

namespace desktop {

// Runs the game until the window closes; returns the process's exit code.
int RunDesktopGame(const Options& options);

}  // namespace desktop
