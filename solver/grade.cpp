#include "solver/grade.h"

#include <algorithm>
#include <chrono>

#include "solver/segments.h"

namespace tibo::solver {

namespace {

constexpr long RouteLengthFactor = 2;
constexpr long RouteLengthMargin = 50;
constexpr long SegmentStateShare = 4;

long routeFrameLimit(long frames) {
  return std::min(MaxFrames, RouteLengthFactor * frames + RouteLengthMargin);
}

HardestSegment hardestOf(const Level& level, const Grade& grade, SolveOptions solve,
                         const GradeOptions& options, const std::atomic<bool>* cancel) {
  const std::vector<Segment> segments = segmentsOf(level, grade.route, options.jumpUsed);
  auto named = [&grade](const Segment& segment, int own) {
    const TiboPosition at = grade.route.positions[static_cast<size_t>(segment.firstFrame)];
    return HardestSegment{at, segment.firstFrame, segment.endFrame - segment.firstFrame, own};
  };
  if (segments.size() == 1) return named(segments.front(), grade.grade);
  // Each segment climbs on from the level's grade; the first that finds no route at a gap is the
  // hardest, its own grade the gap below.
  // A segment is searched within the frames and a quarter of the states the level's own search had:
  // one that runs out of them counts as not passed.
  const long levelFrames = solve.maxFrames;
  solve.maxStates = std::max(1L, solve.maxStates / SegmentStateShare);
  for (int gap = grade.grade + 1; gap <= options.highestGap; ++gap) {
    solve.minGap = gap;
    for (const Segment& segment : segments) {
      solve.maxFrames =
          std::min(levelFrames, routeFrameLimit(segment.endFrame - segment.firstFrame));
      const SolveOutcome outcome = solveBetween(level, solve, segment.ends, {}, cancel).outcome;
      if (outcome == SolveOutcome::Cancelled) return named(segment, grade.grade);
      if (outcome != SolveOutcome::Found) return named(segment, gap - 1);
    }
  }
  return named(segments.front(), options.highestGap);
}

}  // namespace

Grade gradeLevel(const Level& level, const GradeOptions& options, const std::atomic<bool>* cancel) {
  const auto started = std::chrono::steady_clock::now();
  SolveOptions solve;
  solve.minGap = options.lowestGap;
  solve.threads = options.threads;
  solve.maxStates = options.maxStates;
  solve.jumpUsed = options.jumpUsed;
  solve.rests = options.rests;
  Grade grade;
  grade.grade = options.lowestGap - 1;
  grade.shortest = solveLevel(level, solve, {}, cancel);
  grade.climbEnd = grade.shortest.outcome;
  if (grade.shortest.solved()) {
    solve.jitter = options.jitter;
    solve.maxFrames = routeFrameLimit(grade.shortest.frames());
    solve.maxStates = std::min(options.maxStates, options.statesPerGap);
    // From the widest gap down: a route at a gap also keeps to every narrower one, and the wide
    // gaps, with few keys to choose, are quick to rule out.
    grade.climbEnd = SolveOutcome::Found;
    for (int gap = options.highestGap; gap >= options.lowestGap; --gap) {
      solve.minGap = gap;
      SolveResult route = solveLevel(level, solve, {}, cancel);
      if (route.solved()) {
        grade.grade = gap;
        grade.route = std::move(route);
        break;
      }
      grade.climbEnd = route.outcome;
      if (route.outcome == SolveOutcome::Cancelled) break;
    }
    if (grade.route.solved()) {
      grade.typedKeys = typedKeys(grade.route, solve);
      // As a person types it: with the waits at the rests, frames counted without them.
      grade.figures = routeFigures(level, grade.typedKeys, options.jumpUsed);
      grade.figures.frames = grade.route.frames();
      grade.hardest = hardestOf(level, grade, solve, options, cancel);
    }
  }
  grade.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return grade;
}

Grade gradeForPlay(const Level& level, int threads, const std::atomic<bool>* cancel) {
  GradeOptions options;
  options.threads = threads;
  return gradeLevel(level, options, cancel);
}

}  // namespace tibo::solver
