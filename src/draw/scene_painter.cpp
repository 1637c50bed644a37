// Drawing the element tree by kind, and surveying what each element would paint. (Texts in
// boxes: text_layout.cpp; pictograms: pictograms.cpp; what changed: dirty_region.cpp.)
#include "scene_painter.h"

#include "layout/theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace draw {
namespace {

// A canvas-to-canvas map p -> p * s + t: the scales of an element and its ancestors, each
// about its own centre.
struct Xform {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Rect Apply(Rect r) const { return {r.x * sx + tx, r.y * sy + ty, r.w * sx, r.h * sy}; }
  Xform Then(Vec2 centre, float ex, float ey) const {
    // Scale about `centre` first, then the parent's map.
    return {ex * sx, ey * sy, centre.x * (1 - ex) * sx + tx, centre.y * (1 - ey) * sy + ty};
  }
};

constexpr float kPi = 3.14159265f;

}  // namespace

template <class Visit>
void ScenePainter::Walk(const Element& root, Visit&& visit) {
  // Hidden elements are visited too (not drawn), so the order stays the same when they show.
  struct Step {
    Visit& visit;
    void operator()(const Element& e, const Xform& parent, bool shown, const Rect* clip) {
      shown = shown && e.IsShown();
      const Rect local = e.CanvasRect();
      const Vec3 s = e.scale();
      const Xform m = parent.Then(local.Center(), s.x, s.y);
      const Rect r = m.Apply(local);
      visit(e, r, m.sy, shown && r.w > 0.01f && r.h > 0.01f, clip);
      Rect inner = r;
      if (e.clipsChildren() && clip != nullptr) inner = Intersection(*clip, r);
      const Rect* childClip = e.clipsChildren() ? &inner : clip;
      for (const auto& child : e.children()) (*this)(*child, m, shown, childClip);
    }
  };
  Step{visit}(root, Xform{}, true, nullptr);
}

void ScenePainter::Draw(const Element& root) {
  Walk(root, [&](const Element& e, Rect r, float scale, bool drawn, const Rect* clip) {
    if (drawn) DrawWithin(e, r, scale, clip);
  });
}

void ScenePainter::DrawEvery(const Element& root) {
  Walk(root, [&](const Element& e, Rect r, float scale, bool, const Rect* clip) {
    if (r.w > 0.01f && r.h > 0.01f) DrawWithin(e, r, scale, clip);
  });
}

void ScenePainter::Draw(Rect area, const std::vector<Footprint>& footprints) {
  for (const Footprint& f : footprints)
    if (f.drawn && Overlaps(f.bounds, area)) DrawWithin(*f.element, f.place, f.scale, f.clipped ? &f.clip : nullptr);
}

void ScenePainter::DrawWithin(const Element& e, Rect r, float scale, const Rect* clip) {
  // Most elements sit well inside their clip; only those that reach past it pay for one. The
  // choice depends on the element alone, so a part drawn again matches the whole frame.
  const float m = 4 * scale;
  if (clip == nullptr || (r.x - m >= clip->x && r.y - m >= clip->y && r.x + r.w + m <= clip->x + clip->w &&
                          r.y + r.h + m <= clip->y + clip->h)) {
    DrawOne(e, r, scale);
    return;
  }
  if (p_->PushClip(*clip)) DrawOne(e, r, scale);
  p_->PopClip();
}

namespace {

// A painter that paints nothing: it notes the box each call would cover and folds the call
// and its arguments into a fingerprint. Measuring goes to the real painter.
class SurveyPainter : public Painter {
 public:
  explicit SurveyPainter(Painter& real) : real_(real) {}
  void Start() {
    print_ = 1469598103934665603ull;
    any_ = false;
    box_ = {};
  }
  Rect box() const { return any_ ? box_ : Rect{}; }
  std::uint64_t print() const { return print_; }

  void FillRect(Rect r, Color c) override { Note(1, r, c); }
  void FillRoundedRect(Rect r, float radius, Color c) override {
    Note(2, r, c);
    Mix(radius);
  }
  void StrokeRoundedRect(Rect r, float radius, float width, Color c) override {
    Note(3, Grow(r, width / 2), c);
    Mix(radius);
    Mix(width);
  }
  void FillCircle(Vec2 o, float radius, Color c) override { Note(4, {o.x - radius, o.y - radius, 2 * radius, 2 * radius}, c); }
  void FillConvex(std::span<const Vec2> points, Color c) override {
    if (points.empty()) return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : points) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      Mix(p.x);
      Mix(p.y);
    }
    Note(5, {x0, y0, x1 - x0, y1 - y0}, c);
  }
  void Line(Vec2 a, Vec2 b, float width, Color c) override {
    const float h = width / 2;
    Note(6, Grow({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, h), c);
    Mix(a.x), Mix(a.y), Mix(b.x), Mix(b.y);
  }
  void VerticalGradient(Rect r, Color top, Color bottom) override {
    Note(7, r, top);
    Mix(bottom);
  }
  void Text(const std::string& text, Vec2 centre, float size, Color c, float scale) override {
    Note(8, real_.TextBounds(text, centre, size, scale), c);
    Mix(centre.x), Mix(centre.y), Mix(size), Mix(scale);
    for (char ch : text) Mix(std::uint64_t(static_cast<unsigned char>(ch)));
  }
  float TextWidth(const std::string& text, float size) override { return real_.TextWidth(text, size); }
  Rect TextBounds(const std::string& text, Vec2 centre, float size, float scale) override {
    return real_.TextBounds(text, centre, size, scale);
  }
  void Clip(const Rect*) override {}  // a clip only ever shrinks what is painted
  bool PushClip(Rect) override { return true; }
  void PopClip() override {}
  // The elements' own drawing never calls these; the app does, outside a survey.
  void ClearSurface(Color) override {}
  void ClipSurface(const PixelBox*) override {}
  void FillSurface(PixelBox, Color) override {}

  // An advert slot's content is drawn by the host from the network's state, not the tree.
  void Slot(Rect r) { Note(9, r, Color{}); }

 private:
  static Rect Grow(Rect r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }
  void Mix(std::uint64_t v) {
    print_ ^= v;
    print_ *= 1099511628211ull;
  }
  void Mix(float f) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    Mix(std::uint64_t(bits));
  }
  void Mix(Color c) { Mix(c.r), Mix(c.g), Mix(c.b), Mix(c.a); }
  void Note(int call, Rect r, Color c) {
    Mix(std::uint64_t(call));
    Mix(r.x), Mix(r.y), Mix(r.w), Mix(r.h);
    Mix(c);
    box_ = any_ ? Union(box_, r) : r;
    any_ = true;
  }

  Painter& real_;
  std::uint64_t print_ = 0;
  Rect box_{};
  bool any_ = false;
};

}  // namespace

void ScenePainter::Survey(const Element& root, std::vector<Footprint>& out) {
  out.clear();
  SurveyPainter survey(painter_);
  p_ = &survey;
  Walk(root, [&](const Element& e, Rect r, float scale, bool drawn, const Rect* clip) {
    survey.Start();
    if (drawn) {
      if (e.kind() == ElementKind::AdSlot)
        survey.Slot(r);
      else
        DrawOne(e, r, scale);
    }
    // Soft edges, pixel rounding and filtering reach a little past the exact shapes.
    Rect b = survey.box();
    if (b.w > 0 && b.h > 0) b = {b.x - 2, b.y - 2, b.w + 4, b.h + 4};
    // What a clip cuts off is never painted, so it never needs painting again; the clip's
    // own edge is rounded out to whole pixels, which the slack above covers.
    if (clip != nullptr && b.w > 0 && b.h > 0) b = Intersection(b, {clip->x - 2, clip->y - 2, clip->w + 4, clip->h + 4});
    out.push_back({&e, b, survey.print(), r, scale, drawn, clip != nullptr, clip != nullptr ? *clip : Rect{}});
  });
  p_ = &painter_;
}

void ScenePainter::DrawOne(const Element& e, Rect r, float scale) {
  switch (e.kind()) {
    case ElementKind::Group:
      break;
    case ElementKind::Image:
      if (const Picture* pic = e.picture())
        p_->VerticalGradient(r, pic->top, pic->bottom);
      else if (e.fill().a > 0)
        p_->FillRect(r, e.fill());
      break;
    case ElementKind::Text: {
      if (e.fill().a > 0) p_->FillRoundedRect(r, e.radius() * scale, e.fill());
      const Rect box{r.x + 8 * scale, r.y, r.w - 16 * scale, r.h};
      if (e.oneLine())
        DrawFitted(e.text(), box, e.fontSize(), e.color(), scale);
      else if (!e.finalText().empty())
        DrawPartOf(e.finalText(), e.text(), box, e.fontSize(), e.color(), scale);
      else
        DrawWrapped(e.text(), box, e.fontSize(), e.color(), scale);
      break;
    }
    case ElementKind::Tile:
      p_->FillRoundedRect(r, e.radius() * scale, e.fill());
      break;
    case ElementKind::Button:
      DrawButton(e, r, scale);
      break;
    case ElementKind::Card:
      // A soft drop shadow lifts the card off the scrim.
      p_->FillRoundedRect({r.x, r.y + 10 * scale, r.w, r.h}, e.radius() * scale, Color{0, 0, 0, 0.35f});
      p_->FillRoundedRect(r, e.radius() * scale, e.fill());
      p_->StrokeRoundedRect(r, e.radius() * scale, 2 * scale, Color{1, 1, 1, 0.08f});
      break;
    case ElementKind::Scrim:
      p_->FillRect(r, e.fill());
      break;
    case ElementKind::Icon: {
      const Element* owner = e.parent();
      const Color under = owner != nullptr ? owner->fill() : Color{0, 0, 0, 1};
      DrawIcon(e.icon(), r, e.color(), under);
      break;
    }
    case ElementKind::AdSlot:
      if (drawAdSlot) drawAdSlot(e, r);
      break;
    case ElementKind::Band:
      DrawBand(e, r, scale);
      break;
  }
}

void ScenePainter::DrawBand(const Element& e, Rect r, float scale) {
  if (e.color().a <= 0) return;
  // One convex outline (a capsule), not a stroke and two caps: a translucent band must not
  // show darker seams where they would overlap.
  const Rect box = e.rect();
  const Vec2 a{r.x + (e.endA().x - box.x) * scale, r.y + (e.endA().y - box.y) * scale};
  const Vec2 b{r.x + (e.endB().x - box.x) * scale, r.y + (e.endB().y - box.y) * scale};
  const float h = e.radius() * scale;
  float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  constexpr int kCapSteps = kCapsuleSteps;
  std::size_t n = 0;
  if (len < 1e-3f) {
    // One cell: a disc. Its outline has no repeated point, which the soft edge cannot take.
    for (int k = 0; k < 2 * kCapSteps; ++k) {
      const float t = kPi * float(k) / kCapSteps;
      capsule_[n++] = {a.x + std::cos(t) * h, a.y + std::sin(t) * h};
    }
    p_->FillConvex(std::span<const Vec2>(capsule_.data(), n), e.color());
    return;
  }
  dx /= len, dy /= len;
  for (int cap = 0; cap < 2; ++cap) {
    const Vec2 o = cap == 0 ? b : a;
    for (int k = 0; k <= kCapSteps; ++k) {
      const float t = -kPi / 2 + kPi * float(k) / kCapSteps + (cap == 0 ? 0 : kPi);
      const float c = std::cos(t), s = std::sin(t);
      capsule_[n++] = {o.x + (dx * c - dy * s) * h, o.y + (dy * c + dx * s) * h};
    }
  }
  p_->FillConvex(std::span<const Vec2>(capsule_.data(), n), e.color());
}

void ScenePainter::DrawButton(const Element& e, Rect r, float scale) {
  p_->FillRoundedRect({r.x, r.y + 4 * scale, r.w, r.h}, e.radius() * scale, Color{0, 0, 0, 0.25f});
  p_->FillRoundedRect(r, e.radius() * scale, e.fill());
  // The edge inside the button's own box, so it redraws with it.
  const float edge = theme::kControlEdgeWidth * scale;
  p_->StrokeRoundedRect({r.x + edge / 2, r.y + edge / 2, r.w - edge, r.h - edge}, std::max(e.radius() * scale - edge / 2, 0.0f),
                        edge, theme::kControlEdge);
  const Color ink = e.color();
  const float size = e.fontSize();
  const bool hasText = !e.text().empty();
  if (e.icon() == Icon::None) {
    DrawWrapped(e.text(), r, size, ink, scale);
    return;
  }
  const float iconSide = std::min(r.h * (hasText ? 0.5f : 0.62f), r.w * 0.62f);
  if (!hasText) {
    const Vec2 c = r.Center();
    DrawIcon(e.icon(), {c.x - iconSide / 2, c.y - iconSide / 2, iconSide, iconSide}, ink, e.fill());
    return;
  }
  // Icon and label side by side, centred together.
  const float gap = 12 * scale;
  const float textW = p_->TextWidth(e.text(), size) * scale;
  const float total = iconSide + gap + textW;
  const float left = r.Center().x - total / 2;
  const float cy = r.Center().y;
  DrawIcon(e.icon(), {left, cy - iconSide / 2, iconSide, iconSide}, ink, e.fill());
  p_->Text(e.text(), {left + iconSide + gap + textW / 2, cy}, size, ink, scale);
}

}  // namespace draw
