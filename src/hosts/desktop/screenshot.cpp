// Reading the frame back and writing it durably.
#include "screenshot.h"

#include "image_file.h"

namespace desktop {

bool SaveScreenshot(SDL_Renderer* renderer, Disk& disk, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // RGBA32 is R, G, B, A in memory whatever the byte order: what PNG stores.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::string bytes;
  bool ok = s != nullptr && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  const bool png = path.size() >= 4 && path.substr(path.size() - 4) == ".png";
  if (ok) ok = EncodeImage(s, png, bytes);
  if (!ok) error = SDL_GetError();
  if (s != nullptr) SDL_FreeSurface(s);
  if (ok) ok = WriteFileDurably(disk, path, bytes, error);
  return ok;
}

}  // namespace desktop
