// Drawing the element tree by kind.
#include "scene_painter.h"

#include <cmath>
#include <sstream>

namespace draw {
namespace {

// A canvas-to-canvas map p -> p * s + t: the scales of an element and its ancestors, each
// about its own centre.
struct Xform {
  // The defaults make the identity map, which Draw passes as the root's parent.
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Rect Apply(Rect r) const { return {r.x * sx + tx, r.y * sy + ty, r.w * sx, r.h * sy}; }
  // The centre stays where the parent's map puts it, and everything else shrinks or grows around
  // it. On x, with centre 100, ex 0.5 and a parent of sx 2, tx 10, the result is sx 1, tx 110:
  // point 100 lands on 210, just as the parent alone would place it.
  Xform Then(Vec2 centre, float ex, float ey) const {
    // Scale about `centre` first, then the parent's map.
    return {ex * sx, ey * sy, centre.x * (1 - ex) * sx + tx, centre.y * (1 - ey) * sy + ty};
  }
};

// Multiplies rather than replaces, so a colour that is already faint becomes fainter still.
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Relative luminance, to pick a readable ink for pictograms on any fill.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

constexpr float kPi = 3.14159265f;

}  // namespace

// Greedy wrapping, with `width` and `size` both before scaling. Runs of whitespace, line breaks
// included, collapse to one space.
std::vector<std::string> ScenePainter::WrapLines(const std::string& text, float width, float size) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    // A word wider than `width` is not split but gets a line to itself; without the empty check a
    // blank line would be pushed ahead of it.
    if (!line.empty() && p_.TextWidth(candidate, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  // Text of nothing but whitespace gives no lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ScenePainter::DrawWrapped(const std::string& text, Rect box, float size, Color c, float scale) {
  if (text.empty() || c.a <= 0) return;
  // A single line keeps its spaces exactly (word-list labels such as "DIM SUM").
  std::vector<std::string> lines;
  // Text without a space is kept whole even when too wide. Otherwise the box is divided by the
  // scale before wrapping, so when both axes scale alike the breaks stay put during an animation:
  // a 200 box at scale 0.5 arrives as 100 and wraps at 200 again.
  if (p_.TextWidth(text, size) * scale <= box.w || text.find(' ') == std::string::npos)
    lines.push_back(text);
  else
    lines = WrapLines(text, box.w / scale, size);
  const float lineHeight = size * 1.25f * scale;
  const Vec2 centre = box.Center();
  // `y` is the middle of a line, not its top. Three lines of size 20 at scale 1 are 25 apart, so
  // they sit at -25, 0 and +25 from the centre.
  float y = centre.y - lineHeight * float(lines.size() - 1) / 2;
  for (const std::string& line : lines) {
    p_.Text(line, {centre.x, y}, size, c, scale);
    y += lineHeight;
  }
}

void ScenePainter::Draw(const Element& root) {
  struct Walk {
    ScenePainter& self;
    void operator()(const Element& e, const Xform& parent) {
      // Leaves before the children are visited, so hiding an element hides its whole subtree.
      if (!e.IsShown()) return;
      const Rect local = e.CanvasRect();
      const Vec3 s = e.scale();
      const Xform m = parent.Then(local.Center(), s.x, s.y);
      const Rect r = m.Apply(local);
      // Only the element's own drawing is skipped when its box is this small; its children are
      // still visited, as a group without a size may hold visible ones.
      if (r.w > 0.01f && r.h > 0.01f) self.DrawOne(e, r, m.sy);
      // Children come after their parent and in list order, so later ones paint over earlier ones.
      for (const auto& child : e.children()) (*this)(*child, m);
    }
  };
  Walk{*this}(root, Xform{});
}

// `r` is already scaled; `scale` is for the lengths it does not carry, such as radii, font sizes,
// padding and shadow offsets.
void ScenePainter::DrawOne(const Element& e, Rect r, float scale) {
  switch (e.kind()) {
    case ElementKind::Group:
      break;
    case ElementKind::Image:
      if (const Picture* pic = e.picture())
        p_.VerticalGradient(r, pic->top, pic->bottom);
      else if (e.fill().a > 0)
        p_.FillRect(r, e.fill());
      break;
    case ElementKind::Text:
      if (e.fill().a > 0) p_.FillRoundedRect(r, e.radius() * scale, e.fill());
      DrawWrapped(e.text(), {r.x + 8 * scale, r.y, r.w - 16 * scale, r.h}, e.fontSize(), e.color(), scale);
      break;
    case ElementKind::Tile:
      p_.FillRoundedRect(r, e.radius() * scale, e.fill());
      break;
    case ElementKind::Button:
      DrawButton(e, r, scale);
      break;
    case ElementKind::Card:
      // A soft drop shadow lifts the card off the scrim.
      p_.FillRoundedRect({r.x, r.y + 10 * scale, r.w, r.h}, e.radius() * scale, Color{0, 0, 0, 0.35f});
      p_.FillRoundedRect(r, e.radius() * scale, e.fill());
      p_.StrokeRoundedRect(r, e.radius() * scale, 2 * scale, Color{1, 1, 1, 0.08f});
      break;
    case ElementKind::Scrim:
      p_.FillRect(r, e.fill());
      break;
    case ElementKind::Icon: {
      // The parent's fill is taken as the colour behind the icon, which DrawIcon needs for details
      // such as the gear's hole.
      const Element* owner = e.parent();
      const Color under = owner != nullptr ? owner->fill() : Color{0, 0, 0, 1};
      DrawIcon(e.icon(), r, e.color(), under);
      break;
    }
    case ElementKind::AdSlot:
      // The callback may be unset, and calling an empty std::function throws.
      if (drawAdSlot) drawAdSlot(e, r);
      break;
  }
}

void ScenePainter::DrawButton(const Element& e, Rect r, float scale) {
  p_.FillRoundedRect({r.x, r.y + 4 * scale, r.w, r.h}, e.radius() * scale, Color{0, 0, 0, 0.25f});
  p_.FillRoundedRect(r, e.radius() * scale, e.fill());
  const Color ink = e.color();
  const float size = e.fontSize();
  const bool hasText = !e.text().empty();
  if (e.icon() == Icon::None) {
    DrawWrapped(e.text(), r, size, ink, scale);
    return;
  }
  // Taken from the scaled box, so not multiplied by `scale` again. A 200 by 80 button gets an icon
  // of 40 beside a label, or 49.6 alone; the width limit matters for narrow buttons.
  const float iconSide = std::min(r.h * (hasText ? 0.5f : 0.62f), r.w * 0.62f);
  if (!hasText) {
    const Vec2 c = r.Center();
    DrawIcon(e.icon(), {c.x - iconSide / 2, c.y - iconSide / 2, iconSide, iconSide}, ink, e.fill());
    return;
  }
  // Icon and label side by side, centred together.
  const float gap = 12 * scale;
  const float textW = p_.TextWidth(e.text(), size) * scale;
  // The label stays on one line here. With icon 40, gap 12 and text 100 the total is 152: the icon
  // starts 76 left of the centre and the text is centred 26 right of it.
  const float total = iconSide + gap + textW;
  const float left = r.Center().x - total / 2;
  const float cy = r.Center().y;
  DrawIcon(e.icon(), {left, cy - iconSide / 2, iconSide, iconSide}, ink, e.fill());
  p_.Text(e.text(), {left + iconSide + gap + textW / 2, cy}, size, ink, scale);
}

void ScenePainter::DrawIcon(Icon icon, Rect b, Color c, Color under) {
  const Vec2 o = b.Center();
  // Every icon is laid out in multiples of `u`, so it keeps its proportions and sits centred in a
  // box that is not square.
  const float u = std::min(b.w, b.h) / 2;  // half the icon's side
  switch (icon) {
    case Icon::None:
      break;
    case Icon::Gear: {
      // Eight teeth round a ring, with a hole in the colour beneath.
      for (int k = 0; k < 8; ++k) {
        const float a = float(k) * kPi / 4;
        const float ca = std::cos(a), sa = std::sin(a);
        const float w = u * 0.22f, r0 = u * 0.55f, r1 = u * 0.98f;
        // Turns a distance out along the tooth and one across it into a canvas point.
        auto at = [&](float along, float across) { return Vec2{o.x + ca * along - sa * across, o.y + sa * along + ca * across}; };
        p_.FillConvex({at(r0, -w), at(r1, -w * 0.8f), at(r1, w * 0.8f), at(r0, w)}, c);
      }
      // Covers the teeth's inner ends, which start at 0.55u, so they join without a gap. The hole
      // must be painted after this disc.
      p_.FillCircle(o, u * 0.72f, c);
      p_.FillCircle(o, u * 0.32f, under);
      break;
    }
    case Icon::Bulb: {
      p_.FillCircle({o.x, o.y - u * 0.22f}, u * 0.62f, c);
      // The neck starts at 0.2u, above the disc's lowest point at 0.4u, so the two overlap.
      p_.FillConvex({{o.x - u * 0.36f, o.y + u * 0.2f}, {o.x + u * 0.36f, o.y + u * 0.2f},
                     {o.x + u * 0.26f, o.y + u * 0.6f}, {o.x - u * 0.26f, o.y + u * 0.6f}},
                    c);
      p_.FillRoundedRect({o.x - u * 0.28f, o.y + u * 0.68f, u * 0.56f, u * 0.14f}, u * 0.07f, c);
      p_.FillRoundedRect({o.x - u * 0.2f, o.y + u * 0.86f, u * 0.4f, u * 0.12f}, u * 0.06f, c);
      // A glint so it reads as glass, not a ball.
      p_.Line({o.x - u * 0.3f, o.y - u * 0.3f}, {o.x - u * 0.14f, o.y - u * 0.52f}, u * 0.1f, WithAlpha(under, 0.7f));
      break;
    }
    case Icon::Speaker: {
      p_.FillRect({o.x - u * 0.85f, o.y - u * 0.28f, u * 0.4f, u * 0.56f}, c);
      p_.FillConvex({{o.x - u * 0.5f, o.y - u * 0.28f}, {o.x + u * 0.05f, o.y - u * 0.75f},
                     {o.x + u * 0.05f, o.y + u * 0.75f}, {o.x - u * 0.5f, o.y + u * 0.28f}},
                    c);
      // Two sound waves.
      for (int w = 1; w <= 2; ++w) {
        const float radius = u * (0.28f + 0.3f * float(w));
        Vec2 prev{};
        for (int k = 0; k <= 10; ++k) {
          // Each wave is ten short lines over an arc of 0.8 radians either side of straight right;
          // the first point only sets `prev`.
          const float a = -0.8f + 1.6f * float(k) / 10;
          const Vec2 pt{o.x + u * 0.12f + std::cos(a) * radius, o.y + std::sin(a) * radius};
          if (k > 0) p_.Line(prev, pt, u * 0.12f, c);
          prev = pt;
        }
      }
      break;
    }
    case Icon::MuteSlash: {
      // A red slash with a dark edge, readable over the speaker whatever its colour.
      const Vec2 a{o.x - u * 0.5f, o.y - u * 0.62f}, z{o.x + u * 0.5f, o.y + u * 0.62f};
      // Drawn first and wider, so 0.055u of it shows on each side of the red line.
      p_.Line(a, z, u * 0.26f, Luminance(under) > 0.5f ? Color{1, 1, 1, 1} : Color{0.08f, 0.1f, 0.15f, 1});
      p_.Line(a, z, u * 0.15f, ColorFromHex("#E5484D"));
      break;
    }
    case Icon::Star: {
      std::vector<Vec2> outer, inner;
      for (int k = 0; k < 5; ++k) {
        // Starts straight up, since y grows downwards; each inner point lies 36 degrees past its
        // outer one.
        const float a = -kPi / 2 + float(k) * 2 * kPi / 5;
        outer.push_back({o.x + std::cos(a) * u * 0.95f, o.y + std::sin(a) * u * 0.95f});
        const float ai = a + kPi / 5;
        inner.push_back({o.x + std::cos(ai) * u * 0.4f, o.y + std::sin(ai) * u * 0.4f});
      }
      // A convex pentagon and five convex points: the star without a concave fill.
      p_.FillConvex(inner, c);
      // Point k stands on the inner points either side of it; adding 4 instead of subtracting 1
      // keeps the index from going negative at k = 0, where it gives 4.
      for (int k = 0; k < 5; ++k) p_.FillConvex({inner[std::size_t((k + 4) % 5)], outer[std::size_t(k)], inner[std::size_t(k)]}, c);
      break;
    }
  }
}

}  // namespace draw
