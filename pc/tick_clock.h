#pragma once

#include <cmath>

namespace tibo::pc {

// The PC's timer ticks 1193180 / 65536 times a second (about 18.2).
inline constexpr double TimerTicksPerSecond = 1193180.0 / 65536.0;

// The clock reading of the given moment: whole ticks since midnight, in seconds, single precision.
inline float timerReading(double secondsSinceMidnight) {
  const double ticks = std::floor(secondsSinceMidnight * TimerTicksPerSecond);
  return static_cast<float>(ticks / TimerTicksPerSecond);
}

}  // namespace tibo::pc
