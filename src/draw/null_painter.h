// A painter that draws nothing and counts what it was asked: for front ends with no screen
// (the test host, a null front end), so their turns run the presenter as a shipped one does.
#pragma once

#include <span>
#include <string>

#include "painter.h"

namespace draw {

class NullPainter : public Painter {
 public:
  void FillRect(Rect, Color) override { ++calls; }
  void FillRoundedRect(Rect, float, Color) override { ++calls; }
  void StrokeRoundedRect(Rect, float, float, Color) override { ++calls; }
  void FillCircle(Vec2, float, Color) override { ++calls; }
  void FillConvex(std::span<const Vec2>, Color) override { ++calls; }
  void Line(Vec2, Vec2, float, Color) override { ++calls; }
  void VerticalGradient(Rect, Color, Color) override { ++calls; }
  void Text(const std::string&, Vec2, float, Color, float) override { ++calls; }
  // Half a size per character: texts keep a width that grows with them.
  float TextWidth(const std::string& text, float size) override { return float(text.size()) * size * 0.5f; }
  Rect TextBounds(const std::string& text, Vec2 c, float size, float scale) override {
    ++bounds;
    const float w = TextWidth(text, size) * scale, h = size * scale;
    return {c.x - w / 2, c.y - h / 2, w, h};
  }
  void Clip(const Rect*) override {}
  bool PushClip(Rect) override { return true; }
  void PopClip() override {}
  void ClearSurface(Color) override { ++clears; }
  void ClipSurface(const PixelBox*) override {}
  void FillSurface(PixelBox, Color) override {}

  long calls = 0, clears = 0, bounds = 0;  // bounds: asked by the survey, never by drawing
};

}  // namespace draw
