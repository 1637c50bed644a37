// Sequence scheduling for the frame loop.
#include "sequence_runner.h"

#include <limits>

SequenceRunner::~SequenceRunner() { StopAll(); }

void SequenceRunner::Park(Sequence::Handle h) {
  if (h.done()) {
    h.destroy();
    return;
  }
  const auto& p = h.promise();
  const double due = p.wait == Sequence::promise_type::Wait::Seconds ? time_ + double(p.seconds) : time_;
  running_.push_back({h, frame_ + 1, due});
}

void SequenceRunner::StartSequence(Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return;
  h.resume();
  Park(h);
}

void SequenceRunner::Tick() {
  // Member scratch lists: a steady frame allocates nothing.
  std::vector<Running>& current = current_;
  std::vector<Running>& waiting = waiting_;
  current.clear();
  waiting.clear();
  current.swap(running_);
  for (auto& r : current) {
    // Small tolerance: times are sums of frame lengths.
    if (frame_ >= r.earliestFrame && time_ + 1e-9 >= r.dueTime) {
      r.handle.resume();
      Park(r.handle);
    } else {
      waiting.push_back(r);
    }
  }
  // Sequences started during this tick were parked into running_ already.
  waiting.insert(waiting.end(), running_.begin(), running_.end());
  running_.swap(waiting);
}

void SequenceRunner::StopAll() {
  for (auto& r : running_) r.handle.destroy();
  running_.clear();
}

double SequenceRunner::NextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& r : running_) next = r.dueTime < next ? r.dueTime : next;
  return next;
}
