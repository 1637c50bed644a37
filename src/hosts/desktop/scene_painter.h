// Draws the game screen's element tree through a Painter: each element by its kind, scaled
// about its centre, with its anchored offset; icons from primitives. Knows no platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../../platform/element.h"
#include "painter.h"

namespace draw {

class ScenePainter {
 public:
  explicit ScenePainter(Painter& painter) : p_(painter) {}

  // Advert slots are drawn from the advertising network's state, not the tree's.
  std::function<void(const Element& slot, Rect where)> drawAdSlot;

  void Draw(const Element& root);

  // Pictograms, also used by the host's own overlays.
  void DrawIcon(Icon icon, Rect box, Color c, Color under);
  // Text broken into lines that fit `box`, centred in it.
  void DrawWrapped(const std::string& text, Rect box, float size, Color c, float scale = 1);
  std::vector<std::string> WrapLines(const std::string& text, float width, float size);

 private:
  void DrawOne(const Element& e, Rect r, float scale);
  void DrawButton(const Element& e, Rect r, float scale);

  Painter& p_;
};

}  // namespace draw
