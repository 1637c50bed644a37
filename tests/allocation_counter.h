// Counting the test program's operator new calls over a stretch of code (allocation_counter.cpp
// replaces the global operator new of every test program that links it).
#pragma once

#include <atomic>

namespace allocation_counter {

extern std::atomic<bool> counting;
extern std::atomic<long> count;

// The operator new calls `f()` makes.
template <class F>
long AllocationsIn(F&& f) {
  count = 0;
  counting = true;
  f();
  counting = false;
  return count.load();
}

}  // namespace allocation_counter
