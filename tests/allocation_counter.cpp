// The global operator new of a test program, counting while asked to.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace allocation_counter {
std::atomic<bool> counting{false};
std::atomic<long> count{0};
}  // namespace allocation_counter

void* operator new(std::size_t n) {
  if (allocation_counter::counting.load(std::memory_order_relaxed)) allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// The non-throwing form too (std::stable_sort's buffer takes it): left to the runtime, it would
// hand out memory that the delete below does not own, which AddressSanitizer reports.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (allocation_counter::counting.load(std::memory_order_relaxed)) allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
// The counting allocator hands out malloc's memory, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
