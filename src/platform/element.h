// A screen element as the engine keeps it: shown or hidden, a text and its colour, a picture,
// a scale and an anchored position, children. Plain state; hosts draw it and hit-test it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "color.h"
#include "vec.h"

// A background picture: a vertical gradient the hosts can draw without image files.
struct Picture {
  std::string name;
  Color top;
  Color bottom;
};

// What a host should draw for an element; the layout chooses, the game never looks.
// A Band is a rounded stroke between its two ends, `radius` thick on either side.
enum class ElementKind { Group, Text, Image, Tile, Button, Card, Scrim, Icon, AdSlot, Band };

// Pictograms drawn with primitives, so no image files are needed.
enum class Icon { None, Gear, Bulb, Speaker, MuteSlash, Star };

// Game code attaches its per-element behaviour (a letter cell) through this base.
class Component {
 public:
  virtual ~Component() = default;
  // A drag's finger is over the element (a letter cell joins the selection).
  virtual void Touched() {}
};

// How a container arranges its children: in rows of `columns`, in creation order.
struct GridArrangement {
  int columns = 0;
  float cellW = 0, cellH = 0, gapX = 0, gapY = 0;
  bool operator==(const GridArrangement&) const = default;
};

class Element {
 public:
  explicit Element(std::string name, ElementKind kind = ElementKind::Group) : name_(std::move(name)), kind_(kind) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& name() const { return name_; }
  ElementKind kind() const { return kind_; }

  // Visibility of the element itself; it is drawn only when its ancestors are shown too.
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void SetActive(bool on) {
    if (active_ != on) Touch();
    active_ = on;
  }
  bool IsShown() const { return active_; }
  bool IsShownInHierarchy() const { return active_ && (parent_ == nullptr || parent_->IsShownInHierarchy()); }

  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    if (t != text_) Touch();
    text_ = std::move(t);
  }
  // One more letter of a text being written out, in place: a text set with room for the whole
  // grows without allocating.
  void AppendText(char letter) {
    text_ += letter;
    Touch();
  }

  // The whole of a text that is being written out: the layout places the text where the
  // whole would sit, so it does not shift as it grows. Empty when the text is shown at once.
  const std::string& finalText() const { return finalText_; }
  void SetFinalText(std::string t) { Change(finalText_, std::move(t)); }

  Color color() const { return color_; }
  void SetColor(Color c) { Change(color_, c); }

  const Picture* picture() const { return picture_; }
  void SetPicture(const Picture* p) { Change(picture_, p); }

  Vec3 scale() const { return scale_; }
  void SetScale(Vec3 s) {
    if (!(s == scale_)) Touch();
    scale_ = s;
  }

  // Offset from the element's place in its parent's layout, in layout units, y pointing up.
  Vec3 anchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vec3 p) {
    if (!(p == anchored_)) Touch();
    anchored_ = p;
  }

  // Layout: the box within the parent, in canvas pixels, and the size of one anchored unit.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { Change(rect_, r); }
  float unitPixels() const { return unitPixels_; }
  void SetUnitPixels(float px) { Change(unitPixels_, px); }
  void SetGrid(GridArrangement g) { Change(grid_, g); }
  const GridArrangement& grid() const { return grid_; }

  // The box on the canvas, anchored offset included (scale is drawn around its centre).
  Rect CanvasRect() const {
    Rect r = rect_;
    r.x += anchored_.x * unitPixels_;
    r.y -= anchored_.y * unitPixels_;
    if (parent_ != nullptr) {
      Rect p = parent_->CanvasRect();
      r.x += p.x;
      r.y += p.y;
    }
    return r;
  }

  // Look, chosen by the layout for the hosts.
  Color fill() const { return fill_; }
  void SetFill(Color c) { Change(fill_, c); }
  float radius() const { return radius_; }
  void SetRadius(float r) { Change(radius_, r); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { Change(fontSize_, s); }
  Icon icon() const { return icon_; }
  void SetIcon(Icon i) { Change(icon_, i); }

  // A band's two ends, in its parent's box (canvas pixels from the parent's corner).
  Vec2 endA() const { return endA_; }
  Vec2 endB() const { return endB_; }
  void SetEnds(Vec2 a, Vec2 b) {
    if (a == endA_ && b == endB_) return;
    Touch();
    endA_ = a;
    endB_ = b;
  }
  // A text kept on one line, made smaller when it does not fit (titles of any length).
  bool oneLine() const { return oneLine_; }
  void SetOneLine(bool on) { Change(oneLine_, on); }
  // Children are drawn only inside this element's box.
  bool clipsChildren() const { return clipsChildren_; }
  void SetClipsChildren(bool on) { Change(clipsChildren_, on); }

  // Input: a 2D collider (found by the point query) and a tap handler (buttons).
  bool hasCollider() const { return collider_; }
  void SetCollider(bool on) { Change(collider_, on); }
  const std::function<void()>& onTap() const { return onTap_; }
  void SetOnTap(std::function<void()> f) { onTap_ = std::move(f); }
  // A shown element that swallows taps meant for controls beneath it.
  bool blocksTaps() const { return blocksTaps_; }
  void SetBlocksTaps(bool on) { blocksTaps_ = on; }

  Component* component() const { return component_.get(); }
  void Attach(std::unique_ptr<Component> c) { component_ = std::move(c); }

  Element* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
  Element* Child(const std::string& name) const {
    for (const auto& c : children_)
      if (c->name_ == name) return c.get();
    return nullptr;
  }

  Element* Add(std::unique_ptr<Element> child) {
    child->parent_ = this;
    if (changeCounter_ != nullptr) child->SetChangeCounter(changeCounter_);
    if (grid_.columns > 0) {
      const int i = int(children_.size());
      child->rect_.x = float(i % grid_.columns) * (grid_.cellW + grid_.gapX);
      child->rect_.y = float(i / grid_.columns) * (grid_.cellH + grid_.gapY);
    }
    children_.push_back(std::move(child));
    Touch();
    return children_.back().get();
  }

  // A copy of this element and its children, without components or tap handlers.
  std::unique_ptr<Element> Clone() const {
    auto e = std::make_unique<Element>(name_, kind_);
    e->active_ = active_;
    e->text_ = text_;
    e->finalText_ = finalText_;
    e->color_ = color_;
    e->picture_ = picture_;
    e->scale_ = scale_;
    e->anchored_ = anchored_;
    e->rect_ = rect_;
    e->unitPixels_ = unitPixels_;
    e->grid_ = grid_;
    e->fill_ = fill_;
    e->radius_ = radius_;
    e->fontSize_ = fontSize_;
    e->icon_ = icon_;
    e->endA_ = endA_;
    e->endB_ = endB_;
    e->clipsChildren_ = clipsChildren_;
    e->oneLine_ = oneLine_;
    e->collider_ = collider_;
    e->blocksTaps_ = blocksTaps_;
    e->changeCounter_ = changeCounter_;
    for (const auto& c : children_) e->Add(c->Clone());
    return e;
  }

  // Every visible change bumps a counter shared by the whole tree, so a host can tell whether
  // anything needs drawing again.
  void SetChangeCounter(unsigned long* counter) {
    changeCounter_ = counter;
    for (auto& c : children_) c->SetChangeCounter(counter);
  }

 private:
  void Touch() {
    if (changeCounter_ != nullptr) ++*changeCounter_;
  }
  // Sets a field that is drawn, or that decides where taps land; only a real change counts.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    Touch();
    field = value;
  }

  std::string name_;
  ElementKind kind_;
  bool active_ = true;
  std::string text_;
  std::string finalText_;
  Color color_ = kOpaqueWhite;
  const Picture* picture_ = nullptr;
  Vec3 scale_ = Vec3::Uniform(1);
  Vec3 anchored_{};
  Rect rect_{};
  float unitPixels_ = 1;
  GridArrangement grid_{};
  Color fill_{0, 0, 0, 0};
  float radius_ = 0;
  float fontSize_ = 0;
  Icon icon_ = Icon::None;
  Vec2 endA_{}, endB_{};
  bool clipsChildren_ = false;
  bool oneLine_ = false;
  bool collider_ = false;
  bool blocksTaps_ = false;
  std::function<void()> onTap_;
  std::unique_ptr<Component> component_;
  Element* parent_ = nullptr;
  std::vector<std::unique_ptr<Element>> children_;
  unsigned long* changeCounter_ = nullptr;
};
