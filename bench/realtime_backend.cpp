/*
 * Supplies real time to the backend: a monotonic clock counted from the object's construction, the
 * local time of day, and sleeping that returns at once for zero or negative durations.
 */
#include "bench/realtime_backend.h"

#include <ctime>
#include <thread>

namespace tibo::bench {

double RealTimeBackend::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double RealTimeBackend::secondsSinceMidnight() {
  return wallClockSecondsSinceMidnight();
}

void RealTimeBackend::sleepFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double wallClockSecondsSinceMidnight() {
  const auto moment = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&whole, &local);
  // The broken-down time has whole seconds only, so the rest is added back: 01:02:03.25 gives
  // 3723.25.
  const double fraction =
      std::chrono::duration<double>(moment - std::chrono::system_clock::from_time_t(whole)).count();
  return (local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec + fraction;
}

}  // namespace tibo::bench
