// Shapes and text on the Canvas 2D context.
#include "canvas_painter.h"

#include <algorithm>
#include <cmath>

#include "js_bridge.h"

namespace web {
namespace {

// Red goes in the top byte and alpha in the lowest. Clamping keeps a channel from spilling into
// its neighbour; (1, 0.5, 0, 1) rounds to 255, 128, 0, 255 and packs as 0xFF8000FF.
std::uint32_t Pack(Color c) {
  auto ch = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

}  // namespace

void CanvasPainter::SetCamera(float scale, Vec2 offset) {
  // Queued polygons were given in the old camera's coordinates, so they must be drawn before it
  // changes.
  Flush();
  // Cached text widths are kept for one scale only; moving the offset leaves them valid.
  if (scale != scale_) widths_.clear();
  scale_ = scale;
  offset_ = offset;
  ws_camera(scale, offset.x, offset.y);
}

void CanvasPainter::FillRect(Rect r, Color c) {
  Flush();
  if (c.a > 0) ws_fill_rect(r.x, r.y, r.w, r.h, Pack(c));
}

void CanvasPainter::FillRoundedRect(Rect r, float radius, Color c) {
  Flush();
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  // The radius is held to half the shorter side: a 100 by 40 rectangle asked for 30 gets 20.
  ws_fill_round_rect(r.x, r.y, r.w, r.h, std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2), Pack(c));
}

void CanvasPainter::StrokeRoundedRect(Rect r, float radius, float width, Color c) {
  Flush();
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  ws_stroke_round_rect(r.x, r.y, r.w, r.h, std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2), width, Pack(c));
}

void CanvasPainter::FillCircle(Vec2 centre, float radius, Color c) {
  Flush();
  if (c.a > 0 && radius > 0) ws_fill_circle(centre.x, centre.y, radius, Pack(c));
}

void CanvasPainter::FillConvex(std::span<const Vec2> points, Color c) {
  if (c.a <= 0 || points.size() < 3) return;
  const std::uint32_t packed = Pack(c);
  // Neighbouring polygons of one colour share a single call; another colour ends the batch.
  if (!polygonCounts_.empty() && packed != polygonColour_) Flush();
  polygonColour_ = packed;
  for (Vec2 p : points) polygonPoints_.insert(polygonPoints_.end(), {p.x, p.y});
  polygonCounts_.push_back(int(points.size()));
}

// Draws the batch that FillConvex builds up. Every other drawing or clipping method calls this
// first, or earlier polygons would land on top of later shapes or under the wrong clip. A triangle
// and a quad go over as 14 floats with counts 3 and 4.
void CanvasPainter::Flush() {
  if (polygonCounts_.empty()) return;
  ws_fill_polygons(polygonPoints_.data(), polygonCounts_.data(), int(polygonCounts_.size()), polygonColour_);
  polygonPoints_.clear();
  polygonCounts_.clear();
}

void CanvasPainter::Line(Vec2 a, Vec2 b, float width, Color c) {
  Flush();
  if (c.a > 0) ws_line(a.x, a.y, b.x, b.y, width, Pack(c));
}

void CanvasPainter::VerticalGradient(Rect r, Color top, Color bottom) {
  Flush();
  ws_gradient(r.x, r.y, r.w, r.h, Pack(top), Pack(bottom));
}

void CanvasPainter::Text(const std::string& text, Vec2 centre, float size, Color c, float scale) {
  Flush();
  if (text.empty() || c.a <= 0 || scale <= 0) return;
  // Centred on the capitals, not the line box: the game's text is mostly capitals and digits.
  const float px = size * scale;
  ws_text(text.c_str(), centre.x, centre.y + ws_font_metric(0) * px / 2, px, Pack(c));
}

// Measured at the unscaled size, so text that animates its scale reuses one entry; TextBounds
// multiplies by the scale itself.
float CanvasPainter::TextWidth(const std::string& text, float size) {
  auto it = widths_.find(Ref{size, text});
  if (it != widths_.end()) return it->second;
  const float w = ws_text_width(text.c_str(), size);
  widths_.emplace(Key{size, text}, w);
  return w;
}

Rect CanvasPainter::TextBounds(const std::string& text, Vec2 centre, float size, float scale) {
  if (text.empty()) return {};
  const float px = size * scale, w = TextWidth(text, size) * scale;
  const float baseline = centre.y + ws_font_metric(0) * px / 2;
  const float ascent = ws_font_metric(1) * px, descent = ws_font_metric(2) * px;
  // A pixel of slack each side for antialiasing.
  const float slack = 1 / scale_;
  return {centre.x - w / 2 - slack, baseline - ascent - slack, w + 2 * slack, ascent + descent + 2 * slack};
}

void CanvasPainter::Clip(const Rect* r) {
  Flush();
  // Clip replaces the current clip rather than nesting in it, so the old one comes off first. Null
  // just removes it.
  if (clipped_) ws_unclip();
  clipped_ = r != nullptr;
  if (r != nullptr) ws_clip(r->x, r->y, r->w, r->h);
}

bool CanvasPainter::PushClip(Rect r) {
  // The canvas keeps a stack of clips, each within the one before.
  Flush();
  // Leaves clipped_ alone, so a pushed clip must be popped before Clip, ClipSurface or
  // ClearSurface is called; their ws_unclip would otherwise remove the pushed one.
  ws_clip(r.x, r.y, r.w, r.h);
  return true;
}

void CanvasPainter::PopClip() {
  Flush();
  ws_unclip();
}

void CanvasPainter::ClipSurface(const draw::PixelBox* box) {
  Flush();
  // Shares clipped_ with Clip, so setting either one replaces the other.
  if (clipped_) ws_unclip();
  clipped_ = box != nullptr;
  if (box != nullptr) ws_device_clip(float(box->x), float(box->y), float(box->w), float(box->h));
}

void CanvasPainter::FillSurface(draw::PixelBox box, Color c) {
  Flush();
  ws_device_fill(float(box.x), float(box.y), float(box.w), float(box.h), Pack(c));
}

void CanvasPainter::ClearSurface(Color c) {
  Flush();
  // Whatever the clip: it goes first.
  if (clipped_) ws_unclip();
  clipped_ = false;
  ws_device_fill(0, 0, 1e6f, 1e6f, Pack(c));
}

}  // namespace web
