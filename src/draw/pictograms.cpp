// The pictograms drawn from primitives (gear, bulb, speaker and its mute slash, star), in an
// ink that reads on whatever fill lies under them.
#include <cmath>

#include "scene_painter.h"

namespace draw {
namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Relative luminance, to pick a readable ink for pictograms on any fill.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

constexpr float kPi = 3.14159265f;

}  // namespace

void ScenePainter::DrawIcon(Icon icon, Rect b, Color c, Color under) {
  const Vec2 o = b.Center();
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
        auto at = [&](float along, float across) { return Vec2{o.x + ca * along - sa * across, o.y + sa * along + ca * across}; };
        p_->FillConvex({at(r0, -w), at(r1, -w * 0.8f), at(r1, w * 0.8f), at(r0, w)}, c);
      }
      p_->FillCircle(o, u * 0.72f, c);
      p_->FillCircle(o, u * 0.32f, under);
      break;
    }
    case Icon::Bulb: {
      p_->FillCircle({o.x, o.y - u * 0.22f}, u * 0.62f, c);
      p_->FillConvex({{o.x - u * 0.36f, o.y + u * 0.2f}, {o.x + u * 0.36f, o.y + u * 0.2f},
                     {o.x + u * 0.26f, o.y + u * 0.6f}, {o.x - u * 0.26f, o.y + u * 0.6f}},
                    c);
      p_->FillRoundedRect({o.x - u * 0.28f, o.y + u * 0.68f, u * 0.56f, u * 0.14f}, u * 0.07f, c);
      p_->FillRoundedRect({o.x - u * 0.2f, o.y + u * 0.86f, u * 0.4f, u * 0.12f}, u * 0.06f, c);
      // A glint so it reads as glass, not a ball.
      p_->Line({o.x - u * 0.3f, o.y - u * 0.3f}, {o.x - u * 0.14f, o.y - u * 0.52f}, u * 0.1f, WithAlpha(under, 0.7f));
      break;
    }
    case Icon::Speaker: {
      p_->FillRect({o.x - u * 0.85f, o.y - u * 0.28f, u * 0.4f, u * 0.56f}, c);
      p_->FillConvex({{o.x - u * 0.5f, o.y - u * 0.28f}, {o.x + u * 0.05f, o.y - u * 0.75f},
                     {o.x + u * 0.05f, o.y + u * 0.75f}, {o.x - u * 0.5f, o.y + u * 0.28f}},
                    c);
      // Two sound waves.
      for (int w = 1; w <= 2; ++w) {
        const float radius = u * (0.28f + 0.3f * float(w));
        Vec2 prev{};
        for (int k = 0; k <= 10; ++k) {
          const float a = -0.8f + 1.6f * float(k) / 10;
          const Vec2 pt{o.x + u * 0.12f + std::cos(a) * radius, o.y + std::sin(a) * radius};
          if (k > 0) p_->Line(prev, pt, u * 0.12f, c);
          prev = pt;
        }
      }
      break;
    }
    case Icon::MuteSlash: {
      // A red slash with a dark edge, readable over the speaker whatever its colour.
      const Vec2 a{o.x - u * 0.5f, o.y - u * 0.62f}, z{o.x + u * 0.5f, o.y + u * 0.62f};
      p_->Line(a, z, u * 0.26f, Luminance(under) > 0.5f ? Color{1, 1, 1, 1} : Color{0.08f, 0.1f, 0.15f, 1});
      p_->Line(a, z, u * 0.15f, ColorFromHex("#E5484D"));
      break;
    }
    case Icon::Star: {
      std::array<Vec2, 5> outer, inner;
      for (std::size_t k = 0; k < 5; ++k) {
        const float a = -kPi / 2 + float(k) * 2 * kPi / 5;
        outer[k] = {o.x + std::cos(a) * u * 0.95f, o.y + std::sin(a) * u * 0.95f};
        const float ai = a + kPi / 5;
        inner[k] = {o.x + std::cos(ai) * u * 0.4f, o.y + std::sin(ai) * u * 0.4f};
      }
      // Five convex kites, each a point and the centre, whose outer sides are the star's own
      // edges: the star without a concave fill. The pentagon beneath holds the kites' shared
      // sides (centre to inner corner), so their soft edges never meet over the background as
      // a dark seam; it lies wholly inside the kites, so none of it shows past the outline.
      p_->FillConvex(inner, c);
      for (std::size_t k = 0; k < 5; ++k) p_->FillConvex({o, inner[(k + 4) % 5], outer[k], inner[k]}, c);
      break;
    }
  }
}

}  // namespace draw
