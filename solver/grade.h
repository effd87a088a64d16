#pragma once

// A level's grade: how far apart a person's keys may be, and still beat it with their timing a
// couple of frames off. It is the largest key gap (--min-gap, from lowestGap to highestGap) at
// which a route survives a jitter of two frames, resting where it likes; higher is easier.
//
// Two frames, because that is how far a person playing by eye is off: routes a one-frame grade
// passed failed in their hands. And with rests, because a person stops on a platform, looks, and
// starts again when ready: nothing in a level moves, so standing is safe.
//
// The gaps are tried downwards from highestGap, and the first that finds such a route is the
// grade. Every route found has been replayed with each key moved, so a grade is never higher than
// the truth; it may be lower, as the search may miss a route: at each gap only routes up to
// twice the level's shortest (at lowestGap, no jitter) and 50 frames more are looked for (or up to
// maxFrames, when given), within statesPerGap states; and where two ways reach the same state only
// the jitter of the first found is carried on (see SolveOptions::jitter). A level is never called
// easier than it is.
//
// Twice the shortest is tight on a long level: at a key every 3 frames Tibo's speed grows without
// end (a key adds 10, friction takes 1 a frame), at 12 he keeps to about 5 pixels a frame or walks
// from rest to rest, so the widest gaps' routes can be many times the shortest's. maxFrames lets
// them be found. When the shortest route's search runs out of states, the gaps are searched all
// the same, within maxFrames or the solver's default: a route they find is replayed with its keys
// moved like any other.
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
  long maxStates = DefaultMaxStates;  // for the shortest route, which takes statesPerGap if more
  long statesPerGap = 2'000'000;      // for each gap's search, exactly
  // Each gap's frame limit; 0 takes twice the shortest route and 50 more. The shortest route's
  // search takes it too, or the solver's default.
  long maxFrames = 0;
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
  // The shortest route at lowestGap without jitter; its outcome says why there is none. Out of
  // states (StateBudget), the gaps were searched all the same.
  SolveResult shortest;
  long framesPerGap = 0;  // the frame limit of each gap's search
  // The route at the grade, and its figures (when grade >= lowestGap).
  SolveResult route;
  RouteFigures figures;
  // The route's keys as a person types them, the waits at its rests included (typedKeys).
  std::vector<SolveKey> typedKeys;
  // Why the grade is not higher: the outcome of the gap above it, or of lowestGap when none found
  // a route (StateBudget: it ran out of states, so nothing is ruled out); Found at highestGap.
  SolveOutcome climbEnd = SolveOutcome::NoSolution;
  HardestSegment hardest;  // when the route is solved
  double seconds = 0;

  long rests() const { return static_cast<long>(route.restFrames.size()); }
};

// The states the shortest route's search may take: a budget raised for the gaps raises it too.
long shortestStates(const GradeOptions& options);

// The shortest route's search as the grade makes it (lowestGap, no jitter, rests as the options
// say): a route found with these options can be handed to gradeFromShortest.
SolveOptions shortestRouteOptions(const GradeOptions& options);

Grade gradeLevel(const Level& level, const GradeOptions& options,
                 const std::atomic<bool>* cancel = nullptr);

// The same from the shortest route already searched with shortestRouteOptions(options): the
// editor's beatable check has one.
Grade gradeFromShortest(const Level& level, const GradeOptions& options, SolveResult shortest,
                        const std::atomic<bool>* cancel = nullptr);

// The grade a person's play gets, as `tibolevel grade` gives it: rests, a jitter of two frames, the
// gaps from 3 to 12, and the hardest segment named. For the editor, which passes its cancel flag
// and the threads it may take (0: every core).
Grade gradeForPlay(const Level& level, int threads, const std::atomic<bool>* cancel);
// With the shortest route searched by playShortestOptions(threads).
Grade gradeForPlay(const Level& level, SolveResult shortest, int threads,
                   const std::atomic<bool>* cancel);
SolveOptions playShortestOptions(int threads);

}  // namespace tibo::solver
