// The tree's change counter, which decides whether a front end draws again: every setter of
// something drawn bumps it when the value changes, and none bumps it when nothing changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/element.h"

namespace {

const Picture kPictureA{}, kPictureB{};

struct Setter {
  std::string name;
  std::function<void(Element&)> toNew;  // a value unlike the element's own
};

const std::vector<Setter>& Setters() {
  static const std::vector<Setter> all{
      {"SetActive", [](Element& e) { e.SetActive(false); }},
      {"SetText", [](Element& e) { e.SetText("WORD"); }},
      {"SetColor", [](Element& e) { e.SetColor({0.2f, 0.4f, 0.6f, 1}); }},
      {"SetPicture", [](Element& e) { e.SetPicture(&kPictureB); }},
      {"SetScale", [](Element& e) { e.SetScale(Vec3::Uniform(2)); }},
      {"SetAnchoredPosition", [](Element& e) { e.SetAnchoredPosition({3, 4, 0}); }},
      {"SetRect", [](Element& e) { e.SetRect({10, 20, 30, 40}); }},
      {"SetUnitPixels", [](Element& e) { e.SetUnitPixels(3); }},
      {"SetGrid", [](Element& e) { e.SetGrid({9, 72, 72, 4, 4}); }},
      {"SetFill", [](Element& e) { e.SetFill({1, 0, 0, 1}); }},
      {"SetRadius", [](Element& e) { e.SetRadius(12); }},
      {"SetFontSize", [](Element& e) { e.SetFontSize(40); }},
      {"SetIcon", [](Element& e) { e.SetIcon(Icon::Gear); }},
      {"SetCollider", [](Element& e) { e.SetCollider(true); }},
      {"SetFinalText", [](Element& e) { e.SetFinalText("WORDS"); }},
      {"SetEnds", [](Element& e) { e.SetEnds({1, 2}, {3, 4}); }},
      {"SetOneLine", [](Element& e) { e.SetOneLine(true); }},
      {"SetClipsChildren", [](Element& e) { e.SetClipsChildren(true); }},
  };
  return all;
}

// A child in a tree that counts, with every field at a known starting value.
struct Tree {
  unsigned long changes = 0;
  Element root{"root"};
  Element* child = nullptr;
  Tree() {
    child = root.Add(std::make_unique<Element>("child"));
    child->SetPicture(&kPictureA);
    root.SetChangeCounter(&changes);
  }
};

TEST(ElementChanges, EveryDrawnSetterCountsARealChange) {
  for (const Setter& s : Setters()) {
    Tree t;
    s.toNew(*t.child);
    EXPECT_EQ(t.changes, 1u) << s.name << " changed the element unseen";
  }
}

TEST(ElementChanges, SettingTheSameValueAgainCountsNothing) {
  for (const Setter& s : Setters()) {
    Tree t;
    s.toNew(*t.child);
    const unsigned long after = t.changes;
    s.toNew(*t.child);
    EXPECT_EQ(t.changes, after) << s.name << " counted a change that changed nothing";
  }
}

}  // namespace
