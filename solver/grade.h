#pragma once

// A level's grade: how far apart a person's keys may be, and still beat it with their timing a
// frame off. It is the largest key gap (--min-gap, from lowestGap to highestGap) at which a route
// survives a jitter of one frame; higher is easier.
//
// The gaps are tried upwards from lowestGap, and the first that finds no such route ends the
// climb. Every route found has been replayed with each key moved, so a grade is never higher than
// the truth; it may be lower, as the search may miss a route: at each gap only routes up to twice
// the level's shortest (at lowestGap, no jitter) and 50 frames more are looked for, within
// statesPerGap states; where two ways reach the same state only the jitter of the first found is
// carried on (see SolveOptions::jitter); and a gap that finds none ends the climb though a wider
// one might, in its smaller search, find one. A level is never called easier than it is.

#include <cstdint>

#include "level/level.h"
#include "solver/route.h"
#include "solver/solver.h"

namespace tibo::solver {

struct GradeOptions {
  int lowestGap = 3;
  int highestGap = 12;
  int jitter = 1;
  int threads = 0;
  long maxStates = DefaultMaxStates;  // for the shortest route
  long statesPerGap = 2'000'000;
  int16_t jumpUsed = 0;
};

struct Grade {
  // lowestGap - 1 when not even lowestGap has a jitter-proof route.
  int grade = 0;
  // The shortest route at lowestGap without jitter; its outcome says why there is none.
  SolveResult shortest;
  // The route at the grade, and its figures (when grade >= lowestGap).
  SolveResult route;
  RouteFigures figures;
  double seconds = 0;
};

Grade gradeLevel(const Level& level, const GradeOptions& options,
                 const std::atomic<bool>* cancel = nullptr);

}  // namespace tibo::solver
