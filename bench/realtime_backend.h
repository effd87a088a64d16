#pragma once

#include <chrono>

#include "pc/backend.h"

namespace tibo::bench {

// A backend without a window that keeps real time: the monotonic clock, the wall clock's seconds
// since midnight and real sleeping, so the game's governor meets the same clock as on the desktop.
class RealTimeBackend : public pc::Backend {
 public:
  explicit RealTimeBackend(double delayQuantum) : quantum_(delayQuantum) {}

  void show(const pc::Picture&) override {}
  void poll(pc::Machine&) override {}
  pc::PointerReading pointer() override { return {}; }
  double now() override;
  double secondsSinceMidnight() override;
  void sleepFor(double seconds) override;
  double delayQuantum() const override { return quantum_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double quantum_;
};

// The local time of day from the wall clock, in seconds.
double wallClockSecondsSinceMidnight();

}  // namespace tibo::bench
