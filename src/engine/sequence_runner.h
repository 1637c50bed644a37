// Runs timed sequences from the frame loop: each resumes on the first frame its wait allows,
// never in the frame in which it started waiting.
#pragma once

#include <vector>

#include "platform/sequence.h"

class SequenceRunner : public Sequences {
 public:
  // The three lists trade places each frame: each has room for more sequences than a screen
  // runs at once, so a frame that starts one allocates nothing for the lists.
  SequenceRunner() {
    running_.reserve(16);
    current_.reserve(16);
    waiting_.reserve(16);
  }
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner() override;

  // The frame and time the runner sees; set by the frame loop before anything runs.
  void SetNow(long frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  void StartSequence(Sequence sequence) override;
  // Resumes every sequence whose wait is over.
  void Tick();
  // Stops every sequence (the screen is going away).
  void StopAll();

  // The earliest time a waiting sequence needs a frame; a frame wait counts as "now".
  double NextDue() const;

 private:
  struct Running {
    Sequence::Handle handle;
    long earliestFrame;
    double dueTime;
  };
  void Park(Sequence::Handle h);

  std::vector<Running> running_;
  std::vector<Running> current_, waiting_;
  long frame_ = 0;
  double time_ = 0;
};
