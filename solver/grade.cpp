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

long framesPerGap(const GradeOptions& options, const SolveResult& shortest) {
  if (options.maxFrames > 0) return options.maxFrames;
  if (!shortest.solved()) return SolveOptions{}.maxFrames;
  return routeFrameLimit(shortest.frames());
}

// A shortest route that ran out of states rules nothing out: the gaps are searched all the same.
bool gapsWorthSearching(const SolveResult& shortest) {
  return shortest.solved() || shortest.outcome == SolveOutcome::StateBudget;
}

GradeOptions playOptions(int threads) {
  GradeOptions options;
  options.threads = threads;
  return options;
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
  // hardest. A segment is searched within the frames and a quarter of the states the level's own
  // search had: one that runs out of them counts as not passed.
  // Its own grade is the level's: every segment passed at the level's grade, and one that passes
  // a wider gap only did where the level's search, with its own limits, found no whole route.
  // Without a frame limit of the options' own, each within twice its frames at the grade.
  const long levelFrames = solve.maxFrames;
  solve.maxStates = std::max(1L, solve.maxStates / SegmentStateShare);
  for (int gap = grade.grade + 1; gap <= options.highestGap; ++gap) {
    solve.minGap = gap;
    for (const Segment& segment : segments) {
      solve.maxFrames =
          options.maxFrames > 0
              ? levelFrames
              : std::min(levelFrames, routeFrameLimit(segment.endFrame - segment.firstFrame));
      const SolveOutcome outcome = solveBetween(level, solve, segment.ends, {}, cancel).outcome;
      if (outcome != SolveOutcome::Found) return named(segment, grade.grade);
    }
  }
  return named(segments.front(), grade.grade);
}

}  // namespace

SolveOptions shortestRouteOptions(const GradeOptions& options) {
  SolveOptions solve;
  solve.minGap = options.lowestGap;
  solve.threads = options.threads;
  if (options.maxFrames > 0) solve.maxFrames = options.maxFrames;
  solve.maxStates = shortestStates(options);
  solve.jumpUsed = options.jumpUsed;
  solve.rests = options.rests;
  return solve;
}

Grade gradeLevel(const Level& level, const GradeOptions& options, const std::atomic<bool>* cancel) {
  return gradeFromShortest(level, options,
                           solveLevel(level, shortestRouteOptions(options), {}, cancel), cancel);
}

Grade gradeFromShortest(const Level& level, const GradeOptions& options, SolveResult shortest,
                        const std::atomic<bool>* cancel) {
  const auto started = std::chrono::steady_clock::now();
  SolveOptions solve = shortestRouteOptions(options);
  Grade grade;
  grade.grade = options.lowestGap - 1;
  grade.shortest = std::move(shortest);
  grade.climbEnd = grade.shortest.outcome;
  if (gapsWorthSearching(grade.shortest)) {
    solve.jitter = options.jitter;
    grade.framesPerGap = framesPerGap(options, grade.shortest);
    solve.maxFrames = grade.framesPerGap;
    solve.maxStates = options.statesPerGap;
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
  grade.seconds = grade.shortest.seconds +
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return grade;
}

long shortestStates(const GradeOptions& options) {
  return std::max(options.maxStates, options.statesPerGap);
}

Grade gradeForPlay(const Level& level, int threads, const std::atomic<bool>* cancel) {
  return gradeLevel(level, playOptions(threads), cancel);
}

Grade gradeForPlay(const Level& level, SolveResult shortest, int threads,
                   const std::atomic<bool>* cancel) {
  return gradeFromShortest(level, playOptions(threads), std::move(shortest), cancel);
}

SolveOptions playShortestOptions(int threads) {
  return shortestRouteOptions(playOptions(threads));
}

}  // namespace tibo::solver
