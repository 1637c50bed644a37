// What the SDKs will do at a given time: their completions and events, held until the frame
// loop delivers them, so an answer never arrives inside the call that asked for it.
#pragma once

#include <functional>
#include <vector>

class EventQueue {
 public:
  void At(double time, std::function<void()> action) { events_.push_back({time, seq_++, std::move(action)}); }
  // Runs everything due by `now`, in time order (and in order of scheduling at equal times).
  void Deliver(double now);
  void Clear() { events_.clear(); }
  bool empty() const { return events_.empty(); }
  double NextDue() const;

 private:
  struct Event {
    double time;
    long seq;
    std::function<void()> action;
  };
  std::vector<Event> events_;
  long seq_ = 0;
};

