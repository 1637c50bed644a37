// Timed sequences: coroutines that the frame loop resumes. A sequence runs at once up to its
// first wait; `co_await WaitSeconds{s}` resumes on the first frame at or after that time,
// `co_await WaitFrame{}` on the next frame.
#pragma once

#include <exception>
#include <utility>

#include "coroutine.h"

struct WaitSeconds {
  float seconds;
};
struct WaitFrame {};

class Sequence {
 public:
  struct promise_type {
    enum class Wait { Frame, Seconds };
    Wait wait = Wait::Frame;
    float seconds = 0;

    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    coro::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    coro::suspend_always await_transform(WaitFrame) {
      wait = Wait::Frame;
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to a scheduler, which then owns it.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

class Sequences {
 public:
  virtual ~Sequences() = default;
  // Runs the sequence at once up to its first wait, then from the frame loop.
  virtual void StartSequence(Sequence sequence) = 0;
};
