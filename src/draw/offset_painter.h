// A painter that draws through another one, everything scaled and then moved by an offset in
// canvas pixels: drawing laid out on the 720 x 1280 design (the consent dialog, full-screen
// adverts) placed where the layout's fit puts it on a screen of another shape.
#pragma once

#include <span>
#include <vector>

#include "painter.h"

namespace draw {

class OffsetPainter : public Painter {
 public:
  explicit OffsetPainter(Painter& to) : to_(to) {}
  void SetOffset(Vec2 offset, float scale = 1) {
    d_ = offset;
    k_ = scale;
  }

  void FillRect(Rect r, Color c) override { to_.FillRect(Moved(r), c); }
  void FillRoundedRect(Rect r, float radius, Color c) override { to_.FillRoundedRect(Moved(r), radius * k_, c); }
  void StrokeRoundedRect(Rect r, float radius, float width, Color c) override {
    to_.StrokeRoundedRect(Moved(r), radius * k_, width * k_, c);
  }
  void FillCircle(Vec2 centre, float radius, Color c) override { to_.FillCircle(Moved(centre), radius * k_, c); }
  void FillConvex(std::span<const Vec2> points, Color c) override {
    points_.clear();
    for (Vec2 p : points) points_.push_back(Moved(p));
    to_.FillConvex(points_, c);
  }
  void Line(Vec2 a, Vec2 b, float width, Color c) override { to_.Line(Moved(a), Moved(b), width * k_, c); }
  void VerticalGradient(Rect r, Color top, Color bottom) override { to_.VerticalGradient(Moved(r), top, bottom); }
  void Text(const std::string& text, Vec2 centre, float size, Color c, float scale = 1) override {
    to_.Text(text, Moved(centre), size * k_, c, scale);
  }
  float TextWidth(const std::string& text, float size) override { return to_.TextWidth(text, size * k_) / k_; }
  Rect TextBounds(const std::string& text, Vec2 centre, float size, float scale) override {
    const Rect r = to_.TextBounds(text, Moved(centre), size * k_, scale);
    return {(r.x - d_.x) / k_, (r.y - d_.y) / k_, r.w / k_, r.h / k_};
  }
  void Clip(const Rect* r) override {
    if (r == nullptr) {
      to_.Clip(nullptr);
      return;
    }
    const Rect m = Moved(*r);
    to_.Clip(&m);
  }
  bool PushClip(Rect r) override { return to_.PushClip(Moved(r)); }
  void PopClip() override { to_.PopClip(); }
  void ClearSurface(Color c) override { to_.ClearSurface(c); }
  void ClipSurface(const PixelBox* box) override { to_.ClipSurface(box); }
  void FillSurface(PixelBox box, Color c) override { to_.FillSurface(box, c); }

 private:
  Vec2 Moved(Vec2 p) const { return {p.x * k_ + d_.x, p.y * k_ + d_.y}; }
  Rect Moved(Rect r) const { return {r.x * k_ + d_.x, r.y * k_ + d_.y, r.w * k_, r.h * k_}; }

  Painter& to_;
  Vec2 d_{};
  float k_ = 1;
  std::vector<Vec2> points_;  // reused, so a moved polygon allocates nothing once grown
};

}  // namespace draw
