#pragma once

// A route with rests is a chain of segments: from the start to the first rest it waits at, from
// there to the next, and from the last into the goal. Each segment can be searched on its own, from
// its rest to the rest that ends it, to say how hard that piece of the level is.

#include <atomic>
#include <optional>
#include <vector>

#include "level/level.h"
#include "solver/frame_bound.h"
#include "solver/solver.h"

namespace tibo::solver {

// Where a search begins, and where it ends: in the goal, or standing at `rest`.
struct SearchEnds {
  MoveState start;
  std::optional<MoveState> rest;
};

// solveLevel between other ends. With a rest to end at, the frames are bounded by the run to it
// alone; the goal reached on the way counts as well.
SolveResult solveBetween(const Level& level, const SolveOptions& options, const SearchEnds& ends,
                         const SolveProgress& progress = {},
                         const std::atomic<bool>* cancel = nullptr);

struct Segment {
  long firstFrame = 0;  // the route's frames (waits not counted) from this one...
  long endFrame = 0;    // ...to before this one
  SearchEnds ends;      // no rest for the last, which ends in the goal
};

// The segments of a route found from the level's start (one when it waits nowhere).
std::vector<Segment> segmentsOf(const Level& level, const SolveResult& route, int16_t jumpUsed);

}  // namespace tibo::solver
