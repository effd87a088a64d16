#pragma once

// Rests: states in which Tibo stands on a platform or a wall top, not moving, such that a frame
// with no key leaves his motion as it is. Nothing in a level moves and there is no clock to beat,
// so a person may stand there for as long as they like.

#include "solver/frame_bound.h"
#include "solver/stepper.h"

namespace tibo::solver {

// Everything of a state that a frame's physics reads and writes (sinceKey is the input's, not his).
inline bool sameMotion(const MoveState& a, const MoveState& b) {
  return a.x == b.x && a.y == b.y && a.speedX == b.speedX && a.speedY == b.speedY &&
         a.jumpUsed == b.jumpUsed;
}

// Standing is the only way to be still: a landing leaves no vertical speed and gives the jump back,
// and any sideways speed moves him. The cheap half of the test, before a step is spent on it.
inline bool mayRest(const MoveState& state) {
  return state.speedX == 0 && state.speedY == 0 && state.jumpUsed == 0;
}

// True when a frame with no key leaves the state's motion as it is: not sliding, not falling, not
// in a warp's box, not in the goal.
bool atRest(Stepper& stepper, const MoveState& state);

}  // namespace tibo::solver
