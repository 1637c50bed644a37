// Boxes that must be painted again: merging them, and what changed between two surveys.
#include <algorithm>
#include <cmath>
#include <limits>

#include "scene_painter.h"

namespace draw {

Rect Intersection(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return Rect{};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlaps(Rect a, Rect b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

Rect Union(Rect a, Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  // Rounded up where the subtraction rounded down, so the union covers both to the last bit.
  constexpr float kUp = std::numeric_limits<float>::infinity();
  float w = x1 - x0, h = y1 - y0;
  while (x0 + w < x1) w = std::nextafter(w, kUp);
  while (y0 + h < y1) h = std::nextafter(h, kUp);
  return {x0, y0, w, h};
}

void DirtyRegion::Add(Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Whatever overlaps the new box joins it, again until nothing does.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < count_; ++i) {
      if (Overlaps(rects_[i], r)) {
        r = Union(r, rects_[i]);
        rects_[i] = rects_[--count_];
        merged = true;
        break;
      }
    }
  }
  rects_[count_++] = r;
  if (count_ <= kMaxRects) return;
  // Too many: join the two whose union adds the least area.
  std::size_t bi = 0, bj = 1;
  float best = 0;
  for (std::size_t i = 0; i < count_; ++i)
    for (std::size_t j = i + 1; j < count_; ++j) {
      const Rect u = Union(rects_[i], rects_[j]);
      const float extra = u.w * u.h - rects_[i].w * rects_[i].h - rects_[j].w * rects_[j].h;
      if ((i == 0 && j == 1) || extra < best) best = extra, bi = i, bj = j;
    }
  const Rect u = Union(rects_[bi], rects_[bj]);
  rects_[bj] = rects_[--count_];
  rects_[bi] = rects_[--count_];
  Add(u);
}

bool Changes(const std::vector<Footprint>& before, const std::vector<Footprint>& after, DirtyRegion& out) {
  out.Clear();
  if (before.size() != after.size()) return false;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const Footprint &a = before[i], &b = after[i];
    if (a.element != b.element) return false;
    const bool same = a.print == b.print && a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y &&
                      a.bounds.w == b.bounds.w && a.bounds.h == b.bounds.h;
    if (same) continue;
    out.Add(a.bounds);
    out.Add(b.bounds);
  }
  return true;
}

}  // namespace draw
