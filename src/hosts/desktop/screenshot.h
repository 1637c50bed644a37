// --screenshot: the frame the renderer has drawn, saved as PNG (or BMP) the way the settings
// are written, so a full disk or a bad path leaves no cut-short image behind.
#pragma once

#include <SDL.h>

#include <string>

#include "disk.h"

namespace desktop {

// Reads the renderer's output before it is presented (afterwards its content is undefined).
bool SaveScreenshot(SDL_Renderer* renderer, Disk& disk, const std::string& path, std::string& error);

}  // namespace desktop
