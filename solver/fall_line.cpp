#include "solver/fall_line.h"

#include <algorithm>

#include "game/physics.h"

namespace tibo::solver {

namespace {

// The lower edges, exclusive, of what the play step tests: the landing band reaches 4 below an
// object's top, a warp's box 19 below its centre, the goal box 29 below its corner.
constexpr int LandingBandBelowTop = game::physics::BandBelow;
constexpr int WarpBoxBelowCentre = game::physics::WarpHalfHeight;
constexpr int GoalBoxBelowCorner = game::physics::GoalBottom;

}  // namespace

FallLine::FallLine(const Level& level) {
  const LevelHeader& h = level.header;
  lowestCatch_ = h.goalY + GoalBoxBelowCorner;
  for (int i = 0; i < inUse(h.platformCount); ++i) {
    lowestCatch_ = std::max(lowestCatch_, level.platforms[i].y1 + LandingBandBelowTop);
  }
  for (int i = 0; i < inUse(h.wallCount); ++i) {
    lowestCatch_ = std::max(lowestCatch_, level.walls[i].y1 + LandingBandBelowTop);
  }
  for (int i = 0; i < inUse(h.warpCount); ++i) {
    lowestCatch_ = std::max(lowestCatch_, level.warps[i].y + WarpBoxBelowCentre);
  }
}

// speedY only grows while it is not negative (each frame takes one and gravity adds two), so
// without a jump his y only grows.
bool FallLine::onlyFalls(const MoveState& state) const {
  const bool rising = state.speedY < 0;
  const bool canJump = state.jumpUsed == 0 && state.speedY == 0;
  return !rising && !canJump && state.y >= lowestCatch_;
}

}  // namespace tibo::solver
