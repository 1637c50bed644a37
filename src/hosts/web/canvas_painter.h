// The Painter on the page's Canvas 2D context. The context's transform carries the camera, so
// every call passes canvas units straight through; text comes from the bundled face the page
// loaded before the first frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "draw/painter.h"

namespace web {

class CanvasPainter : public draw::Painter {
 public:
  // Canvas units to device pixels. A new scale forgets the text measures.
  void SetCamera(float scale, Vec2 offset) override;
  // Fills the polygons held back so far (see FillConvex); the front end calls it after a draw.
  void Flush();

  void FillRect(Rect r, Color c) override;
  void FillRoundedRect(Rect r, float radius, Color c) override;
  void StrokeRoundedRect(Rect r, float radius, float width, Color c) override;
  void FillCircle(Vec2 centre, float radius, Color c) override;
  void FillConvex(std::span<const Vec2> points, Color c) override;
  void Line(Vec2 a, Vec2 b, float width, Color c) override;
  void VerticalGradient(Rect r, Color top, Color bottom) override;
  void Text(const std::string& text, Vec2 centre, float size, Color c, float scale) override;
  float TextWidth(const std::string& text, float size) override;
  Rect TextBounds(const std::string& text, Vec2 centre, float size, float scale) override;
  void Clip(const Rect* r) override;
  bool PushClip(Rect r) override;
  void PopClip() override;

  void ClearSurface(Color c) override;
  void ClipSurface(const draw::PixelBox* box) override;
  void FillSurface(draw::PixelBox box, Color c) override;

 private:
  // Measures are kept by size and text and looked up by a view, so a lookup copies nothing:
  // crossing into the browser to measure is the dearest thing a frame could do.
  struct Key {
    float size;
    std::string text;
  };
  struct Ref {
    float size;
    std::string_view text;
  };
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.size != b.size ? a.size < b.size : std::string_view(a.text) < std::string_view(b.text);
    }
  };
  std::map<Key, float, Less> widths_;
  // Convex polygons of one colour in a row are held back and filled as one shape: the pieces
  // of a pictogram, filled apart, would show hairline seams where their soft edges meet.
  std::vector<float> polygonPoints_;
  std::vector<int> polygonCounts_;
  std::uint32_t polygonColour_ = 0;
  float scale_ = 1;
  Vec2 offset_{};
  bool clipped_ = false;
};

}  // namespace web
