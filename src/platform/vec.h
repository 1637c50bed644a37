// Small value types for positions and scales.
#pragma once

// Plain float values, compared exactly and component by component.
struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  static constexpr Vec3 Uniform(float v) { return {v, v, v}; }
};

inline bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
  // Half-open on both axes: with x 0 and w 10, a p.x of 0 is inside and 10 is outside.
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};
