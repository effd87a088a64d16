#pragma once

#include "game/game_state.h"
#include "game/int16_math.h"
#include "game/physics.h"
#include "level/level.h"

namespace tibo::game {

// The tests made right after each object is drawn. Every comparison is strict and in level
// coordinates; each test changes the state at once, so later tests see its result. They are
// inline because the play step without drawing runs them a few hundred times a frame.

namespace collision_detail {

inline bool strictlyBetween(int low, int value, int high) {
  return low < value && value < high;
}

// The landing band is 19 pixels tall (top - 14 to top + 4) and reaches 9 pixels beyond each end.
inline void land(GameState& state, int left, int right, int top) {
  using namespace physics;
  if (strictlyBetween(left - BandReach, state.tiboX, right + BandReach) &&
      strictlyBetween(top - BandAbove, state.tiboY, top + BandBelow)) {
    state.speedY = 0;
    state.tiboY = toInt16(top - StandHeight);
    state.jumpUsed = 0;
  }
}

inline void bounce(GameState& state) {
  state.speedX = toInt16(-state.speedX);
  state.facing = toInt16(-state.facing);
}

}  // namespace collision_detail

inline void testWarp(GameState& state, const Warp& warp) {
  using collision_detail::strictlyBetween;
  using namespace physics;
  if (strictlyBetween(warp.x - WarpHalfWidth, state.tiboX, warp.x + WarpHalfWidth) &&
      strictlyBetween(warp.y - WarpHalfHeight, state.tiboY, warp.y + WarpHalfHeight)) {
    state.tiboX = warp.destX;
    state.tiboY = warp.destY;
  }
}

inline void testPlatform(GameState& state, const Platform& platform) {
  collision_detail::land(state, platform.x1, platform.x2, platform.y1);
}

inline void testWall(GameState& state, const Wall& wall) {
  using namespace collision_detail;
  const bool clipping = state.noClipping != 1;
  if (clipping && strictlyBetween(wall.x1 - 10, state.tiboX, wall.x2 + 10) &&
      strictlyBetween(wall.y2 - 5, state.tiboY, wall.y2 + 10) && state.speedY < 0) {
    state.speedY = physics::HeadBumpSpeed;
    state.jumpUsed = 0;
    return;
  }
  land(state, wall.x1, wall.x2, wall.y1);
  if (!clipping) return;
  const bool besideFaces = strictlyBetween(wall.y1 - 5, state.tiboY, wall.y2 + 5);
  if (besideFaces && strictlyBetween(wall.x1 - 20, state.tiboX, wall.x1 + 30) && state.speedX > 0) {
    bounce(state);
    return;
  }
  if (besideFaces && strictlyBetween(wall.x2 - 30, state.tiboX, wall.x2 + 20) && state.speedX < 0) {
    bounce(state);
  }
}

inline void testGoal(GameState& state, const LevelHeader& header) {
  using collision_detail::strictlyBetween;
  using namespace physics;
  if (strictlyBetween(header.goalX, state.tiboX, header.goalX + GoalWidth) &&
      strictlyBetween(header.goalY + GoalTop, state.tiboY, header.goalY + GoalBottom)) {
    state.goalReached = 1;
  }
}

}  // namespace tibo::game
