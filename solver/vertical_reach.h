#pragma once

#include <cstdint>
#include <vector>

namespace tibo::solver {

// The most height Tibo can gain (or lose) within n frames, from his vertical speed, jumpUsed and
// the frames since his last key, whatever the level holds: every frame may end in a landing that
// lifts him by up to `landingLift` (or drops him by `landingDrop`) and re-arms the jump, or in a
// head bump. The jump key obeys the same gap as every key. A lower bound on frames follows.
class VerticalReach {
 public:
  // jumpImpulse: the speedY a jump sets; frames: the longest bound worth answering.
  VerticalReach(int jumpImpulse, int minGap, int landingLift, int landingDrop, int frames);

  // The fewest frames, at least 1, within which a climb of `rise` (or a drop of `drop`) pixels can
  // be done; more than `frames` when it cannot be done within them.
  int framesToRise(int rise, int speedY, int jumpUsed, int sinceKey) const;
  int framesToDrop(int drop, int speedY, int jumpUsed, int sinceKey) const;

 private:
  struct Motion {
    int speedY;
    int jumpUsed;
    int moved;  // pixels moved down (negative: up)
  };
  int index(int speedY, int jumpUsed, int sinceKey) const;
  Motion move(int speedY, int jumpUsed, bool jumpKey) const;
  // best[s * frames + n]: the most pixels gained (up for rise, down for drop) within n + 1 frames.
  std::vector<int32_t> tabulate(int sign, int landingMove) const;
  int framesFor(const std::vector<int32_t>& best, int distance, int speedY, int jumpUsed,
                int sinceKey) const;

  int impulse_;
  int minGap_;
  int frames_;
  int lowSpeed_;
  int highSpeed_;
  int states_;
  std::vector<int32_t> rise_;
  std::vector<int32_t> drop_;
};

}  // namespace tibo::solver
