// Turns a host's finger events into the engine's per-frame touches, and routes taps to the
// controls of the screen: a control fires when a finger that went down on it lifts over it.
#pragma once

#include <vector>

#include "platform/element.h"
#include "platform/input.h"

class TouchInput : public Input {
 public:
  // Room for more fingers than a hand has, so the first touches allocate nothing in a frame.
  TouchInput() {
    fingers_.reserve(kFingers);
    frame_.reserve(kFingers);
    edges_.reserve(kFingers);
  }
  // Host events, in screen pixels, between two frames.
  void FingerDown(int fingerId, Vec2 screen);
  void FingerMove(int fingerId, Vec2 screen);
  void FingerUp(int fingerId);
  void FingerCancel(int fingerId);
  // Every finger down is cancelled (focus lost, the app sent to the background).
  void CancelAll();

  // Fixes this frame's touches from the events since the last frame.
  void BeginFrame();

  int touchCount() const override { return int(frame_.size()); }
  Touch GetTouch(int index) const override { return frame_.at(std::size_t(index)); }
  Vec2 pointerPosition() const override { return pointer_; }

  // Touches that began or ended this frame, for tap routing.
  struct Edge {
    int fingerId;
    Vec2 position;
    bool began;
    bool canceled = false;  // an end that fires no control
  };
  const std::vector<Edge>& edges() const { return edges_; }
  bool anyFingerDown() const { return !fingers_.empty(); }
  // Fingers whose press has been reported and whose end has not.
  int fingersDown() const { return int(fingers_.size()); }
  bool pendingEvents() const;

 private:
  struct Finger {
    int id;
    Vec2 position;
    Vec2 reported;       // the position the last frame reported
    bool began = true;   // not yet reported
    bool moved = false;  // since the last frame
    bool ended = false;
    bool canceled = false;
    bool gone = false;  // its end is reported this frame
  };
  Finger* Find(int id);

  static constexpr std::size_t kFingers = 16;
  std::vector<Finger> fingers_;
  std::vector<Touch> frame_;
  std::vector<Edge> edges_;
  Vec2 pointer_;
  int primary_ = -1;
};

// Finds the control a tap at a canvas point is for: the topmost shown element under the point
// that either handles taps or blocks them. Returns null for a blocker or nothing.
Element* TapTarget(Element& root, Vec2 canvas);
