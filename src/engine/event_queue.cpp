// Delivery of queued SDK events.
#include "event_queue.h"

#include <algorithm>
#include <limits>

void EventQueue::Deliver(double now) {
  // What the events schedule while they run waits for a later frame.
  const long before = seq_;
  while (true) {
    auto due = events_.end();
    for (auto it = events_.begin(); it != events_.end(); ++it) {
      if (it->seq >= before || it->time > now + 1e-9) continue;
      if (due == events_.end() || it->time < due->time || (it->time == due->time && it->seq < due->seq)) due = it;
    }
    if (due == events_.end()) return;
    auto action = std::move(due->action);
    events_.erase(due);
    action();
  }
}

double EventQueue::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& e : events_) next = std::min(next, e.time);
  return next;
}

