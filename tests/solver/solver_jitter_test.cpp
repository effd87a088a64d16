#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/grade.h"
#include "solver/route.h"
#include "solver/solver.h"
#include "tests/solver/solver_levels.h"

namespace tibo::solver {
namespace {

using test::framesToGoal;
using test::levelOf;

// Tibo runs right from a floor over a pit; the goal stands on the far floor. Across a short pit
// timing hardly matters. Across a long one the only way is a hop onto a pillar 2 pixels wide, whose
// landing band he crosses in a frame or two.
const std::vector<std::string> ShortPit = {"900,200,400,70,20,90,14,1,\"x\",1,0,2,0,0",
                                           "0,100,200,115", "300,100,900,115"};
const std::vector<std::string> PillarPit = {"1400,200,1000,70,20,90,14,1,\"x\",1,0,3,0,0",
                                            "0,100,200,115", "420,100,422,115", "900,100,1400,115"};
const std::vector<std::string> PillarNearFloor = {"1400,200,900,70,20,90,14,1,\"x\",1,0,3,0,0",
                                                  "0,100,200,115", "420,100,422,115",
                                                  "800,100,1400,115"};

SolveResult solve(const std::vector<std::string>& lines, int minGap, int jitter) {
  SolveOptions options;
  options.minGap = minGap;
  options.jitter = jitter;
  options.maxFrames = 200;
  options.threads = 2;
  return solveLevel(levelOf(lines), options);
}

// The keys with the key of frame `from` typed at frame `to` instead (never before frame 0).
std::vector<SolveKey> movedKey(std::vector<SolveKey> keys, size_t from, long to) {
  const SolveKey key = keys[from];
  keys[from] = SolveKey::None;
  to = std::max(0L, to);
  if (to >= static_cast<long>(keys.size())) keys.resize(to + 1, SolveKey::None);
  keys[to] = key;
  return keys;
}

TEST(SolverJitter, ARouteCountsOnlyWhenEveryKeyMayComeEarlyOrLate) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int minGap;
    int jitter;
    bool found;
  };
  const std::vector<Case> cases = {
      {"a short pit, a frame off", ShortPit, 3, 1, true},
      {"a short pit, two frames off", ShortPit, 3, 2, true},
      {"a short pit, two frames off, a key every 6", ShortPit, 6, 2, true},
      {"a pillar to hop on, exact", PillarPit, 3, 0, true},
      {"a pillar to hop on, a frame off", PillarPit, 3, 1, false},
      {"a pillar with the far floor nearer, a frame off", PillarNearFloor, 3, 1, true},
  };
  for (const Case& c : cases) {
    const Level level = levelOf(c.lines);
    const SolveResult result = solve(c.lines, c.minGap, c.jitter);
    ASSERT_EQ(result.solved(), c.found) << c.what;
    if (!result.solved()) continue;
    const long frames = result.frames();
    ASSERT_EQ(framesToGoal(level, result.keys, frames), frames) << c.what;
    // Every key typed 1 to jitter frames early or late still wins, by the game's own play step.
    for (size_t f = 0; f < result.keys.size(); ++f) {
      if (result.keys[f] == SolveKey::None) continue;
      for (int shift = 1; shift <= c.jitter; ++shift) {
        for (int sign : {-1, +1}) {
          const long to = static_cast<long>(f) + sign * shift;
          EXPECT_GT(framesToGoal(level, movedKey(result.keys, f, to), 2 * frames + shift), 0)
              << c.what << ": the key of frame " << f << " at " << to;
        }
      }
    }
    const RouteFigures figures = routeFigures(level, result.keys, 0);
    EXPECT_GE(figures.slack, c.jitter) << c.what;
    EXPECT_GE(figures.keyCount < 2 ? c.minGap : figures.smallestGap, c.minGap) << c.what;
  }
}

TEST(SolverJitter, TheExactShortestRouteOverThePillarHasNoSlack) {
  const Level level = levelOf(PillarPit);
  const SolveResult exact = solve(PillarPit, 3, 0);
  ASSERT_TRUE(exact.solved());
  EXPECT_EQ(routeFigures(level, exact.keys, 0).slack, 0);
  EXPECT_FALSE(survivesJitter(level, exact.keys, 1, 0));
  // With a frame's slack the near floor costs frames over the exact route.
  const SolveResult exactNear = solve(PillarNearFloor, 3, 0);
  const SolveResult forgiving = solve(PillarNearFloor, 3, 1);
  ASSERT_TRUE(exactNear.solved() && forgiving.solved());
  EXPECT_GT(forgiving.frames(), exactNear.frames());
}

// A key goes into the type-ahead buffer and the game reads one a frame.
TEST(SolverJitter, AMovedKeyIsReadAsTheKeyboardBufferGivesIt) {
  using K = SolveKey;
  struct Case {
    const char* what;
    std::vector<SolveKey> keys;
    size_t moved;
    int shift;
    std::vector<SolveKey> read;
  };
  const std::vector<Case> cases = {
      {"late", {K::Right, K::None, K::None, K::Up}, 0, 1, {K::None, K::Right, K::None, K::Up}},
      {"early", {K::Right, K::None, K::None, K::Up}, 1, -2, {K::Right, K::Up, K::None, K::None}},
      {"before play began: the first frame", {K::None, K::Left}, 0, -3, {K::Left, K::None}},
      {"onto another key: read the frame after",
       {K::Right, K::None, K::Up},
       1,
       -2,
       {K::Right, K::Up, K::None}},
      {"past the end", {K::None, K::Up}, 0, 2, {K::None, K::None, K::None, K::Up}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shiftedKey(c.keys, c.moved, c.shift), c.read) << c.what;
  }
}

// Graded as a person plays: each key up to two frames off, resting where they like. A frame off is
// easier, and so is a level with rests than the same without.
TEST(SolverGrade, TheLargestGapWithTwoFramesOfSlack) {
  GradeOptions options;
  options.threads = 2;
  const Grade easy = gradeLevel(levelOf(ShortPit), options);
  ASSERT_TRUE(easy.route.solved());
  EXPECT_EQ(easy.grade, 6);
  EXPECT_GE(easy.figures.slack, 2);
  EXPECT_GE(easy.figures.smallestGap, 6);
  EXPECT_TRUE(survivesJitter(levelOf(ShortPit), easy.typedKeys, 2, 0));
  EXPECT_EQ(easy.climbEnd, SolveOutcome::NoSolution) << "the gap above is ruled out";

  options.jitter = 1;
  options.rests = false;
  const Grade aFrameOff = gradeLevel(levelOf(ShortPit), options);
  EXPECT_EQ(aFrameOff.grade, 7);
  EXPECT_TRUE(aFrameOff.route.restFrames.empty());

  GradeOptions asAPerson;
  asAPerson.threads = 2;
  const Grade hard = gradeLevel(levelOf(PillarPit), asAPerson);
  EXPECT_TRUE(hard.shortest.solved());
  EXPECT_EQ(hard.grade, options.lowestGap - 1);
  EXPECT_FALSE(hard.route.solved());
  EXPECT_EQ(hard.climbEnd, SolveOutcome::NoSolution);

  // Out of states at every gap: gave up, nothing ruled out.
  GradeOptions starved;
  starved.threads = 2;
  starved.statesPerGap = 10;
  EXPECT_EQ(gradeLevel(levelOf(ShortPit), starved).climbEnd, SolveOutcome::StateBudget);
}

}  // namespace
}  // namespace tibo::solver
