// The scene: the element tree of the screen, the camera that maps screen pixels to the
// canvas, and the point queries over the colliders.
#pragma once

#include <memory>

#include "platform/scene.h"

class SceneGraph : public Scene {
 public:
  explicit SceneGraph(std::unique_ptr<Element> root);

  Element& root() { return *root_; }
  const Element& root() const { return *root_; }

  // Screen pixels = canvas * scale + offset.
  void SetCamera(float scale, Vec2 offset) {
    scale_ = scale;
    offset_ = offset;
  }
  Vec2 WorldToScreen(Vec2 world) const { return {world.x * scale_ + offset_.x, world.y * scale_ + offset_.y}; }

  Element* Instantiate(const Element& original, Element& parent) override;
  Vec2 ScreenToWorld(Vec2 screen) const override;
  Element* OverlapPoint(Vec2 world) const override;
  Element* Raycast(Vec2 screen) const override;

  // Bumped by every visible change anywhere in the tree.
  unsigned long changes() const { return changes_; }

 private:
  std::unique_ptr<Element> root_;
  float scale_ = 1;
  Vec2 offset_{};
  unsigned long changes_ = 0;
};
