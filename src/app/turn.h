// One turn of a front end's loop, as the app runs it: a frame when one is due, the drawing of
// what changed through the front end's painter and its presentation, the store's commit of what
// the frame wrote, and the wake the front end sleeps until. What a front end supplies for it,
// and what a measuring mode may watch of it.
#pragma once

#include <vector>

#include "draw/painter.h"

namespace app {

// What one frame's drawing changed, for the front end to present.
struct DrawnFrame {
  bool whole = true;                    // everything was drawn again
  std::vector<draw::PixelBox> changed;  // otherwise: the surface boxes drawn again
};

// Where a turn's frame is shown.
class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // The painter for this frame; a front end readies what it draws into here.
  virtual draw::Painter& BeginFrame() = 0;
  // The frame as drawn: what it changed (or all of it) goes to the screen.
  virtual void Present(const DrawnFrame& frame) = 0;
};

// A front end whose frames go nowhere: the test host's, a null front end's.
class PainterOnly : public FrameTarget {
 public:
  explicit PainterOnly(draw::Painter& painter) : painter_(painter) {}
  draw::Painter& BeginFrame() override { return painter_; }
  void Present(const DrawnFrame&) override {}

 private:
  draw::Painter& painter_;
};

// What a measuring mode hears of each turn, in this order.
class TurnObserver {
 public:
  virtual ~TurnObserver() = default;
  virtual void Stepped() {}            // a frame of the game ran
  virtual void Drawing() {}            // a frame is about to be drawn
  virtual void Presented() {}          // and is on the screen
  virtual void Committing() {}         // the store commits what the frame wrote
  virtual void Committed() {}
};

struct TurnResult {
  bool stepped = false;  // a frame of the game ran
  bool drew = false;     // a frame was drawn and presented
  double nextWake = 0;   // when the next turn has work, on the same clock; infinity: only input
};

}  // namespace app
