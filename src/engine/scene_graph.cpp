// Scene tree queries.
#include "scene_graph.h"

SceneGraph::SceneGraph(std::unique_ptr<Element> root) : root_(std::move(root)) { root_->SetChangeCounter(&changes_); }

Element* SceneGraph::Instantiate(const Element& original, Element& parent) { return parent.Add(original.Clone()); }

Vec2 SceneGraph::ScreenToWorld(Vec2 screen) const {
  return {(screen.x - offset_.x) / scale_, (screen.y - offset_.y) / scale_};
}

namespace {
// The topmost collider under a point, in drawing order. A shown panel or blocker that covers
// the point hides what lies beneath it, so a tap on a panel never reaches the board.
bool Collider(Element& e, Vec2 p, Element*& hit) {
  if (!e.IsShown()) return false;
  const auto& kids = e.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Collider(**it, p, hit)) return true;
  if ((e.hasCollider() || e.blocksTaps()) && e.CanvasRect().Contains(p)) {
    hit = e.hasCollider() ? &e : nullptr;
    return true;
  }
  return false;
}

Element* Collider(Element& root, Vec2 p) {
  Element* hit = nullptr;
  Collider(root, p, hit);
  return hit;
}
}  // namespace

Element* SceneGraph::OverlapPoint(Vec2 world) const { return Collider(*root_, world); }

// The screen is flat: the ray through a screen point meets the same colliders the point
// query finds.
Element* SceneGraph::Raycast(Vec2 screen) const { return Collider(*root_, ScreenToWorld(screen)); }
