// The measuring mode's view of the game and its window.
#include "measuring_target.h"

namespace desktop {

BenchDriver::Target MeasuringTarget(app::GameApp& app, SDL_Window* window, SDL_Renderer* renderer) {
  BenchDriver::Target t;
  t.canvasToWindow = [&app, window, renderer](Vec2 canvas) {
    // Canvas to output pixels, then output pixels to window points.
    const Vec2 px = app.view().CanvasToSurface(canvas);
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    return Vec2{px.x * float(ww) / float(ow), px.y * float(wh) / float(oh)};
  };
  t.controlCentre = [&app](const std::string& name) -> std::optional<Vec2> {
    const std::optional<Rect> box = app.view().ShownControl(name);
    if (!box) return std::nullopt;
    return box->Center();
  };
  t.framePeriod = [&app] { return app.view().framePeriod(); };
  t.windowId = SDL_GetWindowID(window);
  SDL_GetWindowSize(window, &t.windowWidth, &t.windowHeight);
  return t;
}

}  // namespace desktop
