// The engine's scene services: copying a template, the camera conversion and the point queries.
#pragma once

#include "element.h"
#include "vec.h"

class Scene {
 public:
  virtual ~Scene() = default;
  // Copies `original` (with its children) as the last child of `parent`.
  virtual Element* Instantiate(const Element& original, Element& parent) = 0;
  // Main camera: screen pixels to world (canvas) coordinates.
  virtual Vec2 ScreenToWorld(Vec2 screen) const = 0;
  // The 2D collider at a world point, or none.
  virtual Element* OverlapPoint(Vec2 world) const = 0;
  // The first 3D collider along the camera ray through a screen point, or none.
  virtual Element* Raycast(Vec2 screen) const = 0;
};
