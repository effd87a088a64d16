#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tibo::solver {

// The most height Tibo can gain (or lose) within n frames, from his vertical speed, jumpUsed and
// the frames since his last key, whatever the level holds: every frame may end in a landing that
// lifts him by up to `landingLift` (or drops him by `landingDrop`) and re-arms the jump, or in a
// head bump. The jump key obeys the same gap as every key. A lower bound on frames follows.
//
// The tables are filled frame by frame only as far as the questions asked need: a search asks
// about heights of a few screens, a few hundred frames at most, whatever its frame limit.
// Safe to ask from several threads at once.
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
  // The most pixels gained (up for rise, down for drop) within n + 1 frames, by state, for n below
  // `filled`; kept in blocks of frames so that filling more moves nothing already read.
  struct GainTable {
    int sign = 0;
    int landingMove = 0;
    std::vector<std::unique_ptr<int32_t[]>> blocks;
    std::atomic<int> filled{0};
    std::mutex filling;
  };
  int index(int speedY, int jumpUsed, int sinceKey) const;
  Motion move(int speedY, int jumpUsed, bool jumpKey) const;
  static int32_t gainAt(const GainTable& table, int n, int state, int states);
  // Fills the table up to `frames` frames (or its end); answers how far it is filled.
  int fillTo(GainTable& table, int frames) const;
  int framesFor(GainTable& table, int distance, int speedY, int jumpUsed, int sinceKey) const;

  int impulse_;
  int minGap_;
  int frames_;
  int lowSpeed_;
  int highSpeed_;
  int states_;
  mutable GainTable rise_;
  mutable GainTable drop_;
};

}  // namespace tibo::solver
