// The small drawing interface the screen is drawn through, in canvas pixels. A host supplies
// one painter for its platform; everything that decides what to draw sits above it and
// carries over to another host unchanged.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/vec.h"

namespace draw {

// A box of whole pixels on the front end's surface.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

class Painter {
 public:
  virtual ~Painter() = default;
  // Canvas units to surface pixels: the app hands its camera over before drawing through a
  // painter, and again when the surface changes.
  virtual void SetCamera(float /*scale*/, Vec2 /*offset*/) {}
  virtual void FillRect(Rect r, Color c) = 0;
  virtual void FillRoundedRect(Rect r, float radius, Color c) = 0;
  // An outline of `width` centred on the rounded rectangle's edge.
  virtual void StrokeRoundedRect(Rect r, float radius, float width, Color c) = 0;
  virtual void FillCircle(Vec2 centre, float radius, Color c) = 0;
  // A convex polygon, points in either winding order.
  virtual void FillConvex(std::span<const Vec2> points, Color c) = 0;
  // The same with the points written out in place, which copies them nowhere.
  void FillConvex(std::initializer_list<Vec2> points, Color c) { FillConvex(std::span<const Vec2>(points.begin(), points.size()), c); }
  // A straight stroke with round ends.
  virtual void Line(Vec2 a, Vec2 b, float width, Color c) = 0;
  virtual void VerticalGradient(Rect r, Color top, Color bottom) = 0;
  // Text in one line, `size` px high, centred on `centre`, drawn `scale` times as large.
  virtual void Text(const std::string& text, Vec2 centre, float size, Color c, float scale = 1) = 0;
  virtual float TextWidth(const std::string& text, float size) = 0;
  // The box Text(text, centre, size, c, scale) paints into, in canvas pixels.
  virtual Rect TextBounds(const std::string& text, Vec2 centre, float size, float scale) = 0;
  // Everything drawn from now on is clipped to `r` (canvas pixels); none clears it.
  virtual void Clip(const Rect* r) = 0;
  // Narrows the clip in force to `r` as well, until the matching PopClip. False when nothing
  // is left to draw in; PopClip is still due.
  virtual bool PushClip(Rect r) = 0;
  virtual void PopClip() = 0;

  // Frame-level calls in the surface's own pixels, for the boxes the app works out.
  // Fills the whole surface, whatever the clip.
  virtual void ClearSurface(Color c) = 0;
  // Clips to `box` (none: no clip), as Clip does in canvas pixels.
  virtual void ClipSurface(const PixelBox* box) = 0;
  virtual void FillSurface(PixelBox box, Color c) = 0;
};

}  // namespace draw
