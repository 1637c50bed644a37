// What the app draws and how much of it: the scene painter over the front end's painter, the
// survey of the tree and the boxes that changed since the last frame, then the demo overlay,
// the notice and the keyboard's focus on top; and the stamps that say whether anything drawn
// has changed since.
#pragma once

#include <memory>
#include <vector>

#include "draw/offset_painter.h"
#include "draw/painter.h"
#include "draw/scene_painter.h"
#include "services/settings_store.h"
#include "demo_overlay.h"
#include "keyboard_focus.h"
#include "turn.h"

namespace app {

class Presenter {
 public:
  Presenter(GameScreen& screen, const DemoOverlay& overlay, const KeyboardFocus& focus, const KeyboardCursor& cursor,
            const services::WriteBehindStore& store)
      : screen_(screen), overlay_(overlay), focus_(focus), cursor_(cursor), store_(store) {
    frame_.changed.reserve(draw::DirtyRegion::kMaxRects + 1);  // as many boxes as a region keeps
  }

  // A new surface: the camera scale, and everything drawn again at it.
  void SetSurface(int widthPx, int heightPx, float scale);
  // The next Draw draws everything.
  void RedrawAll() { redraw_ = true; }
  bool redrawPending() const { return redraw_; }

  bool NeedsDraw() const { return redraw_ || !(Scene() == drawnScene_); }
  const DrawnFrame& Draw(draw::Painter& painter);
  void DrawWhole(draw::Painter& painter);
  void DrawEveryElement(draw::Painter& painter);

 private:
  // Anything drawn that may change: the tree, the overlay, the notice.
  struct SceneStamp {
    unsigned long tree = 0, overlay = 0;
    bool saving = true;
    bool operator==(const SceneStamp&) const = default;
  };
  // What is drawn over the tree: the overlay, the notice, the ring and where the focus is.
  struct OverlayStamp {
    unsigned long overlay = 0;
    bool saving = true, ring = false;
    FocusStop focus;
    bool operator==(const OverlayStamp&) const = default;
  };
  SceneStamp Scene() const;
  OverlayStamp Overlays() const;
  bool GridRingShown() const;
  // Whether the background paints the whole canvas opaque, so nothing under it needs
  // clearing first.
  bool CanvasCovered() const;
  draw::ScenePainter& SceneFor(draw::Painter& painter);
  void DrawChanged(draw::Painter& painter);
  draw::PixelBox ToSurfacePixels(Rect canvas) const;

  GameScreen& screen_;
  const DemoOverlay& overlay_;
  const KeyboardFocus& focus_;
  const KeyboardCursor& cursor_;
  const services::WriteBehindStore& store_;

  int surfaceW_ = 1, surfaceH_ = 1;
  float scale_ = 1;
  bool redraw_ = true;
  SceneStamp drawnScene_;
  OverlayStamp drawnOverlays_;
  draw::Painter* scenePainterFor_ = nullptr;
  float cameraGiven_ = 0;  // the scale the painter was last handed
  std::unique_ptr<draw::ScenePainter> scenePainter_;
  std::unique_ptr<draw::OffsetPainter> overlayPainter_;
  std::unique_ptr<draw::ScenePainter> overlayScene_;
  std::vector<draw::Footprint> survey_, drawnSurvey_;
  bool surveyed_ = false;  // whether drawnSurvey_ is of the frame last drawn
  draw::DirtyRegion dirty_;
  DrawnFrame frame_;
};

}  // namespace app
