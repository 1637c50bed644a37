// The keyboard focus's stops, in the order a tap would find them.
#include "keyboard_focus.h"

#include <algorithm>

namespace app {

// Rebuilds the list of focusable places from the live screen on each call, and current, Move and
// MoveTo check the remembered stop against that fresh list. Asking for the current stop leaves at_
// unchanged even when its control has gone; Move and MoveTo are what store a new one here.
const std::vector<FocusStop>& KeyboardFocus::Stops() const {
  std::vector<FocusStop>& stops = stops_;
  stops.clear();
  if (overlay_.open()) {
    DemoOverlay::Button buttons[2];
    const int n = overlay_.Stops(buttons);
    for (int i = 0; i < n; ++i) stops.push_back({nullptr, buttons[i], false});
    return stops;
  }
  Element& root = screen_.root();
  const Element* board = root.Child("board");
  // A control is a stop when a tap on its middle would reach it: nothing covers it.
  auto collect = [&](auto& self, Element& e) -> void {
    // A hidden element ends the walk, so its whole subtree yields no stops.
    if (!e.IsShown()) return;
    if (e.onTap() && TapTarget(root, e.CanvasRect().Center()) == &e)
      stops.push_back({&e, DemoOverlay::Button::None, false});
    for (const auto& child : e.children()) self(self, *child);
  };
  const auto& tops = root.children();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Element& top = **it;
    if (&top != board) {
      collect(collect, top);
      continue;
    }
    // The grid, unless a panel or the intro's blocker lies over it.
    bool covered = !board->IsShownInHierarchy();
    // base() of a reverse iterator is the element after it: with the board at index 2 of 5,
    // indices 3 and 4 are tested.
    for (auto above = it.base(); above != tops.end() && !covered; ++above)
      covered = (*above)->IsShown() && (*above)->blocksTaps() && (*above)->CanvasRect().Contains(board->CanvasRect().Center());
    if (!covered) stops.push_back({nullptr, DemoOverlay::Button::None, true});
  }
  return stops;
}

FocusStop KeyboardFocus::current() const {
  const auto& stops = Stops();
  // With no stops at all, at_ comes back as it is, so the result need not be pressable.
  if (stops.empty() || std::find(stops.begin(), stops.end(), at_) != stops.end()) return at_;
  return stops.front();
}

bool KeyboardFocus::MoveTo(const FocusStop& stop) {
  const auto& stops = Stops();
  if (std::find(stops.begin(), stops.end(), stop) == stops.end()) return false;
  at_ = stop;
  return true;
}

void KeyboardFocus::Move(int by) {
  const auto stops = Stops();
  if (stops.empty()) return;
  const auto it = std::find(stops.begin(), stops.end(), at_);
  const int n = int(stops.size());
  // From a vanished stop, +1 starts at -1 and lands on the first; -1 starts at 0 and lands on the
  // last.
  const int at = it == stops.end() ? (by > 0 ? -1 : 0) : int(it - stops.begin());
  // % keeps the sign, hence the second wrap: n=4, at=0, by=-1 gives -1, then 3.
  at_ = stops[std::size_t(((at + by) % n + n) % n)];
}

Rect KeyboardFocus::BoxOf(const FocusStop& stop, const KeyboardCursor& cursor) const {
  if (stop.overlay != DemoOverlay::Button::None) return DemoOverlay::BoxOf(stop.overlay);
  if (stop.control != nullptr) return stop.control->CanvasRect();
  const Element* board = screen_.root().Child("board");
  return board != nullptr ? cursor.CellBox(*board) : Rect{};
}

}  // namespace app
