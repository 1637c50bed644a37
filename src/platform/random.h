// The engine's uniform random integers.
#pragma once

class Random {
 public:
  virtual ~Random() = default;
  // A uniform integer from minInclusive to maxExclusive - 1.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};
