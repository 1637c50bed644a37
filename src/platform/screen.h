// Screen metrics in device pixels.
#pragma once

class ScreenMetrics {
 public:
  virtual ~ScreenMetrics() = default;
  virtual int width() const = 0;
  virtual int safeAreaWidth() const = 0;
};
