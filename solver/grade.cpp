/*
 * One solve without jitter comes first, because the length of its route limits the jittered solves
 * that follow. They all share one SolveOptions that is altered between calls, so the order of its
 * assignments matters.
 */
#include "solver/grade.h"

#include <algorithm>
#include <chrono>

namespace tibo::solver {

namespace {

constexpr long RouteLengthFactor = 2;
constexpr long RouteLengthMargin = 50;

}  // namespace

Grade gradeLevel(const Level& level, const GradeOptions& options, const std::atomic<bool>* cancel) {
  const auto started = std::chrono::steady_clock::now();
  SolveOptions solve;
  solve.minGap = options.lowestGap;
  solve.threads = options.threads;
  solve.maxStates = options.maxStates;
  solve.jumpUsed = options.jumpUsed;
  Grade grade;
  grade.grade = options.lowestGap - 1;
  grade.shortest = solveLevel(level, solve, {}, cancel);
  if (grade.shortest.solved()) {
    solve.jitter = options.jitter;
    // A shortest route of 100 frames allows 2 * 100 + 50 = 250; the cap matters because solveLevel
    // throws above MaxFrames.
    solve.maxFrames =
        std::min(MaxFrames, RouteLengthFactor * grade.shortest.frames() + RouteLengthMargin);
    solve.maxStates = std::min(options.maxStates, options.statesPerGap);
    for (int gap = options.lowestGap; gap <= options.highestGap; ++gap) {
      solve.minGap = gap;
      SolveResult route = solveLevel(level, solve, {}, cancel);
      // A cancel or a spent state budget ends the climb too, keeping the grade and route of the
      // last gap that worked.
      if (!route.solved()) break;
      grade.grade = gap;
      grade.route = std::move(route);
    }
    if (grade.route.solved()) {
      grade.figures = routeFigures(level, grade.route.keys, options.jumpUsed);
    }
  }
  grade.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return grade;
}

}  // namespace tibo::solver
