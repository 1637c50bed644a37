// Draws the game screen's element tree through a Painter: each element by its kind, scaled
// about its centre, with its anchored offset; icons from primitives. Knows no platform.
#pragma once

#include <array>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/element.h"
#include "painter.h"

namespace draw {

// What one element painted: the box it covered (empty when it painted nothing) and a
// fingerprint of every painter call it made, so two frames can be compared element by element.
struct Footprint {
  const Element* element = nullptr;
  Rect bounds{};
  std::uint64_t print = 0;
  // Where and how large the element is drawn, its ancestors' scales applied.
  Rect place{};
  float scale = 1;
  bool drawn = false;
  // The box an ancestor keeps it inside, if any.
  bool clipped = false;
  Rect clip{};
};

// Boxes on the canvas that must be painted again, merged where they overlap.
class DirtyRegion {
 public:
  static constexpr std::size_t kMaxRects = 12;
  void Clear() { count_ = 0; }
  void Add(Rect r);
  std::size_t size() const { return count_; }
  const Rect* begin() const { return rects_; }
  const Rect* end() const { return rects_ + count_; }

 private:
  Rect rects_[kMaxRects + 1];
  std::size_t count_ = 0;
};

bool Overlaps(Rect a, Rect b);
// The box both cover; empty when they do not meet.
Rect Intersection(Rect a, Rect b);
Rect Union(Rect a, Rect b);

// What changed between two surveys of the same tree: the old and new boxes of every element
// whose painting differs. False when the trees differ in shape (elements added), when only a
// full repaint is right.
bool Changes(const std::vector<Footprint>& before, const std::vector<Footprint>& after, DirtyRegion& out);

class ScenePainter {
 public:
  explicit ScenePainter(Painter& painter) : painter_(painter), p_(&painter) {
    partShown_.reserve(64);  // room for a panel's line; a longer one grows it once
  }

  // Advert slots are drawn from the advertising network's state, not the tree's.
  std::function<void(const Element& slot, Rect where)> drawAdSlot;

  void Draw(const Element& root);
  // Every element, hidden ones too, as it would be drawn if shown: for a painter that makes
  // what it will need (texts, shapes) ahead of the frame that first shows them.
  void DrawEvery(const Element& root);
  // Only the elements whose footprint (from Survey of the tree as it is) meets `area`.
  void Draw(Rect area, const std::vector<Footprint>& footprints);
  // Every element in drawing order, shown or not, with what it would paint. Reuses `out`.
  void Survey(const Element& root, std::vector<Footprint>& out);

  // Pictograms, also used by the host's own overlays.
  void DrawIcon(Icon icon, Rect box, Color c, Color under);
  // Text broken into lines that fit `box`, centred in it.
  void DrawWrapped(const std::string& text, Rect box, float size, Color c, float scale = 1);
  // The start of `whole` (the first text.size() characters), drawn where it sits when
  // DrawWrapped draws `whole`: a text written out letter by letter stays in place.
  void DrawPartOf(const std::string& whole, const std::string& text, Rect box, float size, Color c, float scale = 1);
  // One line, made smaller if it does not fit the box's width.
  void DrawFitted(const std::string& text, Rect box, float size, Color c, float scale = 1);
  std::vector<std::string> WrapLines(const std::string& text, float width, float size);
  // The painter measures differently (a new scale): lines broken before are broken again.
  void ForgetMeasures() { wrapped_.clear(); }

 private:
  void DrawOne(const Element& e, Rect r, float scale);
  // DrawOne inside `clip` when there is one and the element reaches past it.
  void DrawWithin(const Element& e, Rect r, float scale, const Rect* clip);
  void DrawBand(const Element& e, Rect r, float scale);
  // A band's outline: two half circles of kCapsuleSteps segments, in a fixed array so drawing
  // one allocates nothing.
  static constexpr int kCapsuleSteps = 10;
  std::array<Vec2, 2 * (kCapsuleSteps + 1)> capsule_{};
  // WrapLines, kept by text, size and width: the same label is broken once, not every frame.
  const std::vector<std::string>& Wrapped(const std::string& text, float width, float size);
  struct WrapKey {
    float size, width;
    std::string text;
  };
  struct WrapRef {
    float size, width;
    std::string_view text;
  };
  struct WrapLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      if (a.width != b.width) return a.width < b.width;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  std::map<WrapKey, std::vector<std::string>, WrapLess> wrapped_;
  std::string partShown_;  // DrawPartOf's line as far as it is written, kept for its room
  void DrawButton(const Element& e, Rect r, float scale);

  template <class Visit>
  void Walk(const Element& root, Visit&& visit);

  Painter& painter_;
  Painter* p_;  // the painter, or the surveying one while a survey runs
};

}  // namespace draw
