#pragma once

#include <functional>

#include "pc/backend.h"

namespace tibo::bench {

// A backend that costs nothing: no window, no input, no waiting. Its clock moves 1/60 s with every
// picture, so the machine's 60-a-second limit never waits and the game's governor sees 60 frames a
// second; the busy-wait it then asks for passes in no time.
class BenchBackend : public pc::Backend {
 public:
  // Called for every shown picture; may end the program by throwing pc::ProgramEnd.
  std::function<void()> onShow;
  pc::PointerReading pointerReading;

  void show(const pc::Picture&) override {
    time_ += 1.0 / 60;
    if (onShow) onShow();
  }
  void poll(pc::Machine&) override {}
  pc::PointerReading pointer() override { return pointerReading; }
  double now() override { return time_; }
  double secondsSinceMidnight() override { return 12 * 3600.0 + time_; }
  void sleepFor(double) override {}

 private:
  double time_ = 0;
};

}  // namespace tibo::bench
