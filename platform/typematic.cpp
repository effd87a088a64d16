#include "platform/typematic.h"

#include <algorithm>
#include <cmath>

namespace tibo::platform {

void Typematic::press(int source, std::string key, double now) {
  holding_ = true;
  source_ = source;
  key_ = std::move(key);
  pressedAt_ = now;
  repeatsDone_ = 0;
}

void Typematic::setKey(std::string key) {
  if (holding_) key_ = std::move(key);
}

void Typematic::release(int source) {
  if (holding_ && source == source_) releaseAll();
}

void Typematic::releaseAll() {
  holding_ = false;
  key_.clear();
}

int Typematic::repeatsDue(double now, int limit) {
  if (!holding_ || key_.empty()) return 0;
  double sinceFirst = now - (pressedAt_ + Delay);
  if (sinceFirst < 0) return 0;
  // Counting from the press keeps the repeats on their grid however irregularly this is called.
  long dueSoFar = static_cast<long>(std::floor(sinceFirst / Interval)) + 1;
  // At 0.7 s after the press, 0.2 s past the delay, three repeats have fallen due; if one was
  // already counted, two remain.
  long due = dueSoFar - repeatsDone_;
  repeatsDone_ = dueSoFar;
  return static_cast<int>(std::clamp(due, 0L, static_cast<long>(limit)));
}

}  // namespace tibo::platform
