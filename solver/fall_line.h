#pragma once

// The height below which nothing can catch Tibo any more. While he is not rising and cannot jump,
// his y never gets smaller: only a landing band, a warp or the goal box could change his fate,
// and each of them catches only above its lower edge. A state below all of those edges can only
// fall out of the level, whatever keys follow, so the search drops it at once.

#include "level/level.h"
#include "solver/frame_bound.h"

namespace tibo::solver {

class FallLine {
 public:
  explicit FallLine(const Level& level);

  // True when no input can take Tibo from this state anywhere but out of the level.
  bool onlyFalls(const MoveState& state) const;

 private:
  int lowestCatch_;  // y strictly below this can still be caught
};

}  // namespace tibo::solver
