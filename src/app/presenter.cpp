// Drawing the frame whole or in parts, and what goes over the tree.
#include "presenter.h"

#include <algorithm>
#include <cmath>

#include "draw/overlays.h"

namespace app {
namespace {
// What shows under everything drawn.
constexpr Color kBackground{6 / 255.0f, 9 / 255.0f, 16 / 255.0f, 1};
}  // namespace

void Presenter::SetSurface(int widthPx, int heightPx, float scale) {
  surfaceW_ = widthPx;
  surfaceH_ = heightPx;
  scale_ = scale;
  if (scenePainter_) scenePainter_->ForgetMeasures();
  if (overlayScene_) overlayScene_->ForgetMeasures();
  redraw_ = true;
}

Presenter::SceneStamp Presenter::Scene() const {
  return {screen_.runtime().scene().changes(), overlay_.version(), store_.saving()};
}

bool Presenter::GridRingShown() const {
  const Element* board = screen_.root().Child("board");
  return cursor_.visible && board != nullptr && board->IsShownInHierarchy();
}

Presenter::OverlayStamp Presenter::Overlays() const {
  // The focus counts only while it shows, so moving it then draws again.
  return {overlay_.version(), store_.saving(), GridRingShown(), cursor_.visible ? focus_.current() : FocusStop{}};
}

draw::ScenePainter& Presenter::SceneFor(draw::Painter& painter) {
  if (!scenePainter_ || scenePainterFor_ != &painter) {
    scenePainter_ = std::make_unique<draw::ScenePainter>(painter);
    scenePainterFor_ = &painter;
    scenePainter_->drawAdSlot = [this, &painter](const Element& slot, Rect where) {
      if (&slot == screen_.adSlot("banner")) overlay_.DrawBanner(*scenePainter_, painter, where);
      if (&slot == screen_.adSlot("rect")) overlay_.DrawRect(*scenePainter_, painter, where);
    };
    overlayPainter_ = std::make_unique<draw::OffsetPainter>(painter);
    overlayScene_ = std::make_unique<draw::ScenePainter>(*overlayPainter_);
    cameraGiven_ = 0;
  }
  if (cameraGiven_ != scale_) {
    painter.SetCamera(scale_, {});
    cameraGiven_ = scale_;
  }
  return *scenePainter_;
}

bool Presenter::CanvasCovered() const {
  const Element* bg = screen_.root().Child("background");
  if (bg == nullptr || !bg->IsShownInHierarchy() || bg->kind() != ElementKind::Image) return false;
  const Rect r = bg->CanvasRect();
  const Vec2 canvas = screen_.fit().canvas;
  if (r.x > 0 || r.y > 0 || r.x + r.w < canvas.x || r.y + r.h < canvas.y || bg->scale().x != 1 ||
      bg->scale().y != 1)
    return false;
  if (const Picture* pic = bg->picture()) return pic->top.a >= 1 && pic->bottom.a >= 1;
  return bg->fill().a >= 1;
}

void Presenter::DrawEveryElement(draw::Painter& painter) { SceneFor(painter).DrawEvery(screen_.root()); }

void Presenter::DrawWhole(draw::Painter& painter) {
  draw::ScenePainter& scene = SceneFor(painter);
  // The canvas covers the surface: under an opaque background nothing needs clearing first.
  const ScreenFit& fit = screen_.fit();
  if (!CanvasCovered()) painter.ClearSurface(kBackground);
  const Rect canvas{0, 0, fit.canvas.x, fit.canvas.y};
  painter.Clip(&canvas);
  scene.Draw(screen_.root());
  const FocusStop f = focus_.current();
  if (GridRingShown() && f.grid)
    draw::DrawFocusRing(painter, cursor_.CellBox(*screen_.root().Child("board")), cursor_.held);
  if (overlay_.open()) {
    // Laid out on the design, placed where the fit puts them; their backdrop the whole canvas.
    const auto [at, k] = overlay_.Place(fit);
    overlayPainter_->SetOffset(at, k);
    overlay_.Draw(*overlayScene_, *overlayPainter_, {-at.x / k, -at.y / k, fit.canvas.x / k, fit.canvas.y / k});
  }
  if (!store_.saving()) {
    // Over the title, wherever the top bar sits on this screen.
    overlayPainter_->SetOffset(fit.topBar);
    draw::DrawNotice(*overlayScene_, *overlayPainter_, "Progress is not being saved");
  }
  // The focus on a control or an overlay's button: over everything, so it is never hidden.
  // Overlays are laid out on the design and placed where the panels sit; controls are in the
  // tree's own canvas.
  if (cursor_.visible && !f.grid) {
    if (f.overlay != DemoOverlay::Button::None) {
      const auto [at, k] = overlay_.Place(fit);
      overlayPainter_->SetOffset(at, k);
      draw::DrawFocusRing(*overlayPainter_, focus_.BoxOf(f, cursor_), false);
    } else {
      draw::DrawFocusRing(painter, focus_.BoxOf(f, cursor_), false);
    }
  }
  painter.Clip(nullptr);
}

draw::PixelBox Presenter::ToSurfacePixels(Rect r) const {
  // Out to whole surface pixels, inside the canvas.
  const Vec2 size = screen_.fit().canvas;
  const int x0 = int(std::floor(std::max(r.x, 0.0f) * scale_));
  const int y0 = int(std::floor(std::max(r.y, 0.0f) * scale_));
  const int x1 = int(std::ceil(std::min(r.x + r.w, size.x) * scale_));
  const int y1 = int(std::ceil(std::min(r.y + r.h, size.y) * scale_));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void Presenter::DrawChanged(draw::Painter& painter) {
  draw::ScenePainter& scene = SceneFor(painter);
  const bool covered = CanvasCovered();
  frame_.changed.clear();
  for (Rect r : dirty_) {
    // The clip and the background cover the same whole pixels; `px` is the box in canvas units.
    const draw::PixelBox o = ToSurfacePixels(r);
    if (o.w <= 0 || o.h <= 0) continue;
    frame_.changed.push_back(o);
    const Rect px{float(o.x) / scale_, float(o.y) / scale_, float(o.w) / scale_, float(o.h) / scale_};
    painter.ClipSurface(&o);
    if (!covered) painter.FillSurface(o, kBackground);
    // Everything that may touch a pixel of the clip is drawn again, in order.
    const float slack = 2 / scale_;
    scene.Draw({px.x - slack, px.y - slack, px.w + 2 * slack, px.h + 2 * slack}, survey_);
  }
  painter.ClipSurface(nullptr);
}

const DrawnFrame& Presenter::Draw(draw::Painter& painter) {
  // Only what changed is drawn again. The first frame, a new size and the overlays draw
  // everything.
  draw::ScenePainter& scene = SceneFor(painter);
  // The notice and a ring on a control are drawn over everything, so while either shows every
  // frame is drawn whole.
  const OverlayStamp overlays = Overlays();
  const bool overlayOrNotice = overlay_.open() || !store_.saving();
  const bool overWhole = !(overlays == drawnOverlays_) || overlayOrNotice || (cursor_.visible && !overlays.focus.grid);
  // A survey is only ever compared with the next frame's. Under an open overlay or the notice
  // the next frame is drawn whole whatever it finds (the overlay still shows, or its going
  // changes the stamp), so none is taken: a first visit's frames under the consent dialog
  // walk the tree once, not twice.
  const bool surveyNeeded = !overlayOrNotice;
  bool whole = redraw_ || overWhole || !surveyed_;
  if (surveyNeeded) scene.Survey(screen_.root(), survey_);
  if (!whole && !Changes(drawnSurvey_, survey_, dirty_)) whole = true;
  frame_.whole = whole;
  if (whole) {
    frame_.changed.assign(1, draw::PixelBox{0, 0, surfaceW_, surfaceH_});
    DrawWhole(painter);
  } else {
    DrawChanged(painter);
  }
  drawnScene_ = Scene();
  drawnOverlays_ = overlays;
  surveyed_ = surveyNeeded;
  if (surveyNeeded) {
    std::swap(drawnSurvey_, survey_);
    // The two surveys take turns: the next one is given room for this one's size (and a quarter
    // more, for a tree that grows) here, in the frame that grew, not in the one after.
    if (survey_.capacity() < drawnSurvey_.size()) survey_.reserve(drawnSurvey_.size() + drawnSurvey_.size() / 4);
  }
  redraw_ = false;
  return frame_;
}

}  // namespace app
