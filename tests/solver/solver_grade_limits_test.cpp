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

// Four rooms sealed by walls to the ceiling, two above two, each with a warp into the next; the
// flag stands in the last. At a key every 3 frames Tibo races through in 36 frames, but the
// search for it wanders the rooms' many speeds (about 200,000 states); at a key every 12 he walks
// from rest to rest, slowly and cheaply.
const std::vector<std::string> FourRooms = {"1400,900,400,770,120,290,12,3,\"x\",1,8,4,0,3",
                                            "30,40,60,315",
                                            "580,40,610,315",
                                            "710,40,740,315",
                                            "1260,40,1290,315",
                                            "710,540,740,815",
                                            "1260,540,1290,815",
                                            "30,540,60,815",
                                            "580,540,610,815",
                                            "60,300,580,315",
                                            "740,300,1260,315",
                                            "740,800,1260,815",
                                            "60,800,580,815",
                                            "520,290,810,290",
                                            "1200,290,1190,790",
                                            "810,790,130,790"};

GradeOptions twoThreads() {
  GradeOptions options;
  options.threads = 2;
  return options;
}

void expectPlayable(const Level& level, const Grade& grade) {
  ASSERT_TRUE(grade.route.solved());
  EXPECT_LE(grade.route.frames(), grade.framesPerGap);
  EXPECT_GE(framesToGoal(level, grade.typedKeys, grade.framesPerGap * 2), 0);
  EXPECT_TRUE(survivesJitter(level, grade.typedKeys, 2, 0));
}

// Each gap looks for routes up to twice the shortest and 50 frames more, which cuts off the walk
// that a wide gap needs across a long level; a frame limit of the grade's own lets it be found.
TEST(SolverGradeLimits, AWideGapsLongRouteIsFoundWithinTheGradesOwnFrameLimit) {
  const Level level = levelOf(FourRooms);
  const Grade fromShortest = gradeLevel(level, twoThreads());
  ASSERT_TRUE(fromShortest.shortest.solved());
  EXPECT_EQ(fromShortest.framesPerGap, 2 * fromShortest.shortest.frames() + 50);
  expectPlayable(level, fromShortest);

  GradeOptions longer = twoThreads();
  longer.maxFrames = 3000;
  const Grade walked = gradeLevel(level, longer);
  EXPECT_EQ(walked.framesPerGap, 3000);
  EXPECT_EQ(walked.grade, longer.highestGap);
  EXPECT_GT(walked.route.frames(), fromShortest.framesPerGap);
  EXPECT_GT(walked.grade, fromShortest.grade);
  expectPlayable(level, walked);
}

// A shortest route that runs out of states rules nothing out: the gaps are searched all the same,
// within the solver's default frames, and what they find is replayed like any other route.
TEST(SolverGradeLimits, AShortestRouteOutOfStatesStillLeavesTheGapsToSearch) {
  const Level level = levelOf(FourRooms);
  GradeOptions starved = twoThreads();
  starved.maxStates = 20'000;
  starved.statesPerGap = 20'000;
  const Grade grade = gradeLevel(level, starved);
  EXPECT_EQ(grade.shortest.outcome, SolveOutcome::StateBudget);
  EXPECT_EQ(grade.framesPerGap, SolveOptions{}.maxFrames);
  EXPECT_EQ(grade.grade, starved.highestGap);
  EXPECT_EQ(grade.climbEnd, SolveOutcome::Found);
  expectPlayable(level, grade);

  // Given the shortest route, as the editor's check has it, the grade searches no other.
  const Grade plain = gradeLevel(level, twoThreads());
  const Grade given = gradeFromShortest(level, twoThreads(), plain.shortest);
  EXPECT_EQ(given.grade, plain.grade);
  EXPECT_EQ(given.route.keys, plain.route.keys);
}

}  // namespace
}  // namespace tibo::solver
