// The engine's frame loop as the game sees it.
#pragma once

class FrameLoop {
 public:
  virtual ~FrameLoop() = default;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  // Seconds since the screen started, as of the current frame.
  virtual double time() const = 0;
};
