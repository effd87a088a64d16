#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "level/level.h"
#include "solver/vertical_reach.h"

namespace tibo::solver {

// What the solver knows of Tibo in a frame: everything the play step's physics reads.
struct MoveState {
  int16_t x = 0;
  int16_t y = 0;
  int16_t speedX = 0;
  int16_t speedY = 0;
  uint8_t jumpUsed = 0;
  uint8_t sinceKey = 0;  // frames since the last key, capped at minGap - 1
};

// A lower bound on the frames that any input needs to take Tibo from a state into the goal: it
// never counts more than the truth, so a search guided by it still finds the shortest input.
//
// It lets Tibo run at the most speed his keys can give and ignores everything that can only hold
// him back. Horizontally a speed is never more than its magnitude (a bounce only turns it), the
// edge push is 5, and each allowed key adds 10. A position outside the level's edges (the start, a
// warp's destination) counts from where the edge clamp puts him, which costs no running. Vertically
// he may land anywhere at any time (VerticalReach). A path through a warp is bounded by the way to
// the warp's entry and from its destination on. When every climb takes jumps, the keys are shared:
// a key that jumps does not push him along.
class FrameBound {
 public:
  static constexpr int Unreachable = 1 << 30;

  // Bounds above `frames` are not told apart.
  FrameBound(const Level& level, int minGap, int frames);

  // Safe to call from several threads at once.
  int framesToGoal(const MoveState& state) const;

  // Frames, at least 1, until Tibo can be `distance` pixels further along x.
  int framesToCover(int distance, int speed, int sinceKey) const;
  // The most pixels along x that `frames` frames can cover.
  long distanceIn(int frames, int speed, int sinceKey) const;

 private:
  struct Target {
    int left, right;  // x strictly between these...
    int top, bottom;  // ...and y strictly between these, for the goal only
    int after;        // frames still needed once this warp has carried Tibo to its destination
    int onward;       // pixels along x still to go from there
  };
  int framesToTarget(const MoveState& state, const Target& target) const;
  int jumpsNeeded(const MoveState& state, int rise) const;
  int framesSharingKeys(int frames, int distance, const MoveState& state, int jumps) const;
  int verticalFrames(const MoveState& state, int top, int bottom) const;
  // The same for a state of which only the height is known.
  int verticalFramesFrom(int y, int top, int bottom) const;
  int fastestFrame(int& speed, int& sinceKey) const;
  // Where the next frame's edge clamp puts a position from which Tibo moves on.
  int clampedX(int x) const;
  const std::vector<int>& reach(int speed, int sinceKey) const;

  int minGap_;
  LevelHeader header_;
  VerticalReach vertical_;
  int longestDistance_;
  // A jump and its landing lift Tibo at most jumpGain_; only counted when every climb needs jumps.
  int jumpGain_ = 0;
  bool jumpsAreCounted_ = false;
  Target goal_{};
  std::vector<Target> warps_;
  // reach(speed, sinceKey)[n]: the most distance n + 1 frames can cover, for small speeds; each
  // filled once, when first asked for, by whichever search thread asks. Not with std::call_once:
  // a fill that runs out of memory would throw through the C library's pthread_once, whose
  // unwinding loads a library of its own, which, with no memory left, ends the program instead.
  mutable std::vector<std::vector<int>> reachTable_;
  mutable std::unique_ptr<std::atomic<bool>[]> reachFilled_;
  mutable std::mutex reachFilling_;
};

}  // namespace tibo::solver
