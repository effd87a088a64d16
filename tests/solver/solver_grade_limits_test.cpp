#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/grade.h"
#include "solver/route.h"
#include "solver/solver.h"
#include "tests/solver/solver_levels.h"
#include "tests/support/level_fixtures.h"

namespace tibo::solver {
namespace {

using test::framesToGoal;

Level fourRooms() {
  Level level;
  readLevel(test_support::FourRoomsBytes, level);
  return level;
}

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
  const Level level = fourRooms();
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
  const Level level = fourRooms();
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

// A ladder of ten rungs up, three platforms across, and stairs zigzagging down to the flag. At a
// key every 9 frames each piece of the route between its rests has a route of its own, but the
// level as a whole has none within its frames: the hardest piece is named at the level's grade,
// never above it.
TEST(SolverGradeLimits, AHardestSegmentIsNeverGradedAboveItsLevel) {
  const Level level = test::levelOf({"4000,1400,1560,1250,60,1340,10,0,\"x\",1,0,24,0,0",
                                     "0,1350,300,1365",
                                     "150,1295,400,1310",
                                     "0,1240,250,1255",
                                     "150,1185,400,1200",
                                     "0,1130,250,1145",
                                     "150,1075,400,1090",
                                     "0,1020,250,1035",
                                     "150,965,400,980",
                                     "0,910,250,925",
                                     "150,855,400,870",
                                     "0,800,250,815",
                                     "290,800,550,815",
                                     "600,800,860,815",
                                     "900,800,1160,815",
                                     "1190,860,1410,875",
                                     "1440,920,1660,935",
                                     "1690,980,1910,995",
                                     "1940,1040,2240,1055",
                                     "1690,1100,1910,1115",
                                     "1440,1160,1660,1175",
                                     "1190,1220,1410,1235",
                                     "860,1280,1160,1295",
                                     "1200,1280,1460,1295",
                                     "1500,1280,1760,1295"});
  const Grade grade = gradeLevel(level, twoThreads());
  ASSERT_TRUE(grade.route.solved());
  ASSERT_GE(grade.rests(), 2);
  EXPECT_EQ(grade.hardest.grade, grade.grade);
  EXPECT_GT(grade.hardest.firstFrame, 0) << "a piece after a rest, not the whole route";
  EXPECT_LT(grade.hardest.firstFrame + grade.hardest.frames, grade.route.frames() + 1);
}

}  // namespace
}  // namespace tibo::solver
