// Per-frame touch phases from finger events.
#include "touch_input.h"

#include <algorithm>

TouchInput::Finger* TouchInput::Find(int id) {
  for (auto& f : fingers_)
    if (f.id == id && !f.ended && !f.canceled) return &f;
  return nullptr;
}

void TouchInput::FingerDown(int fingerId, Vec2 screen) {
  if (Find(fingerId) != nullptr) return;
  fingers_.push_back({fingerId, screen, screen});
  if (primary_ < 0) primary_ = fingerId;
  if (primary_ == fingerId) pointer_ = screen;
}

void TouchInput::FingerMove(int fingerId, Vec2 screen) {
  Finger* f = Find(fingerId);
  if (f == nullptr) return;
  if (!(f->position == screen)) f->moved = true;
  f->position = screen;
  if (primary_ == fingerId) pointer_ = screen;
}

void TouchInput::FingerUp(int fingerId) {
  if (Finger* f = Find(fingerId)) f->ended = true;
}

void TouchInput::FingerCancel(int fingerId) {
  if (Finger* f = Find(fingerId)) f->canceled = true;
}

void TouchInput::CancelAll() {
  for (auto& f : fingers_)
    if (!f.ended) f.canceled = true;
}

bool TouchInput::pendingEvents() const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [](const Finger& f) { return f.began || f.moved || f.ended || f.canceled; });
}

void TouchInput::BeginFrame() {
  frame_.clear();
  edges_.clear();
  // Touches that ended or were cancelled last frame are gone now.
  for (auto& f : fingers_) {
    TouchPhase phase;
    if (f.began) {
      // A touch that begins is reported as begun, even if it also ended since; its end
      // follows on the next frame.
      phase = TouchPhase::Began;
      f.began = false;
      edges_.push_back({f.id, f.position, true});
    } else if (f.ended) {
      phase = TouchPhase::Ended;
      f.gone = true;
      edges_.push_back({f.id, f.position, false});
    } else if (f.canceled) {
      phase = TouchPhase::Canceled;
      f.gone = true;
      edges_.push_back({f.id, f.position, false, true});
    } else if (f.moved) {
      phase = TouchPhase::Moved;
    } else {
      phase = TouchPhase::Stationary;
    }
    f.moved = false;
    frame_.push_back({f.id, f.position, phase, phase == TouchPhase::Began ? f.position : f.reported});
    f.reported = f.position;
  }
  // Each touch goes by itself, never by its id: a finger that lifts and lands again between
  // two frames (or a touch screen reusing an id) is an ended touch and a new one that stays.
  std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
  if (fingers_.empty()) {
    primary_ = -1;
  } else if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == primary_; })) {
    primary_ = fingers_.front().id;
  }
}

namespace {
Element* Topmost(Element& e, Vec2 p) {
  if (!e.IsShown()) return nullptr;
  const auto& kids = e.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Element* hit = Topmost(**it, p)) return hit;
  if ((e.onTap() || e.blocksTaps()) && e.CanvasRect().Contains(p)) return &e;
  return nullptr;
}
}  // namespace

Element* TapTarget(Element& root, Vec2 canvas) {
  Element* hit = Topmost(root, canvas);
  return hit != nullptr && hit->onTap() ? hit : nullptr;
}
