#pragma once

#include <string>

namespace tibo::platform {

// The PC keyboard's own key repeat: the last key pressed repeats while it is held, first after
// half a second, then about 10.9 times a second. Releasing it ends the repeat even when an earlier
// key is still down. Times are seconds of any monotonic clock the caller chooses.
class Typematic {
 public:
  static constexpr double Delay = 0.5;
  static constexpr double Interval = 1 / 10.9;

  // `source` names the physical key (scan code, pad button) so its release can be recognised.
  // `key` is what it types; it may be "" until its character is known (see setKey).
  void press(int source, std::string key, double now);
  // The character of the key last pressed, when it arrives after the press.
  void setKey(std::string key);
  void release(int source);
  void releaseAll();

  // How many repeats fell due up to `now` (at most `limit`; any more are lost as the PC loses
  // them when its buffer is full).
  int repeatsDue(double now, int limit);
  const std::string& key() const { return key_; }
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  int source_ = 0;
  std::string key_;
  double pressedAt_ = 0;
  long repeatsDone_ = 0;
};

}  // namespace tibo::platform
