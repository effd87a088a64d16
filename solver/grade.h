#pragma once

// A level's grade: how far apart a person's keys may be, and still beat it with their timing a
// couple of frames off. It is the largest key gap (--min-gap, from lowestGap to highestGap) at
// which a route survives a jitter of two frames, resting where it likes; higher is easier.
//
// Two frames, because that is how far a person playing by eye is off: routes a one-frame grade
// passed failed in their hands. And with rests, because a person stops on a platform, looks, and
// starts again when ready: nothing in a level moves, so standing is safe.
//
// The gaps are tried upwards from lowestGap, and the first that finds no such route ends the
// climb. Every route found has been replayed with each key moved, so a grade is never higher than
// the truth; it may be lower, as the search may miss a route: at each gap only routes up to twice
// the level's shortest (at lowestGap, no jitter) and 50 frames more are looked for, within
// statesPerGap states; where two ways reach the same state only the jitter of the first found is
// carried on (see SolveOptions::jitter); and a gap that finds none ends the climb though a wider
// one might, in its smaller search, find one. A level is never called easier than it is.
//
// The route at the grade is a chain of segments between rests (segments.h). The hardest is the one
// whose own grade, searched from its first rest to its last, is the lowest; the first of them.

#include <cstdint>

#include "level/level.h"
#include "solver/route.h"
#include "solver/solver.h"

namespace tibo::solver {

struct GradeOptions {
  int lowestGap = 3;
  int highestGap = 12;
  int jitter = 2;
  bool rests = true;
  int threads = 0;
  long maxStates = DefaultMaxStates;  // for the shortest route
  long statesPerGap = 2'000'000;
  int16_t jumpUsed = 0;
};

struct HardestSegment {
  TiboPosition start;   // where Tibo stands as it begins
  long firstFrame = 0;  // the route's frame it begins on (waits not counted)
  long frames = 0;      // its frames
  int grade = 0;        // its own grade
};

struct Grade {
  // lowestGap - 1 when not even lowestGap has a jitter-proof route.
  int grade = 0;
  // The shortest route at lowestGap without jitter; its outcome says why there is none.
  SolveResult shortest;
  // The route at the grade, and its figures (when grade >= lowestGap).
  SolveResult route;
  RouteFigures figures;
  // The route's keys as a person types them, the waits at its rests included (typedKeys).
  std::vector<SolveKey> typedKeys;
  // Why the climb ended: the outcome of the first gap that found no route (StateBudget: it ran out
  // of states, so nothing is ruled out), Found when highestGap was reached.
  SolveOutcome climbEnd = SolveOutcome::NoSolution;
  HardestSegment hardest;  // when the route is solved
  double seconds = 0;

  long rests() const { return static_cast<long>(route.restFrames.size()); }
};

Grade gradeLevel(const Level& level, const GradeOptions& options,
                 const std::atomic<bool>* cancel = nullptr);

// The grade a person's play gets, as `tibolevel grade` gives it: rests, a jitter of two frames, the
// gaps from 3 to 12, and the hardest segment named. For the editor, which passes its cancel flag
// and the threads it may take (0: every core).
Grade gradeForPlay(const Level& level, int threads, const std::atomic<bool>* cancel);

}  // namespace tibo::solver
