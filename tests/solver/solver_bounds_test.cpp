#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "files/failure.h"
#include "solver/fall_line.h"
#include "solver/solver.h"
#include "solver/vertical_reach.h"
#include "tests/solver/solver_levels.h"

namespace tibo::solver {
namespace {

using test::framesToGoal;
using test::levelOf;

// Sets what the rows below vary, at a fixed x of 100; the other fields keep their defaults.
MoveState at(int y, int speedY, int jumpUsed) {
  MoveState state;
  state.x = 100;
  state.y = static_cast<int16_t>(y);
  state.speedY = static_cast<int16_t>(speedY);
  state.jumpUsed = static_cast<uint8_t>(jumpUsed);
  return state;
}

TEST(SolverFallLine, OnlyAStateNothingCanCatchAnyMoreFalls) {
  // The goal box ends above 130 (its corner at 100); a platform's landing band ends 4 below its
  // top, a warp's box 19 below its centre.
  const std::string header = "640,5000,500,100,50,100,14,1,\"x\",1,";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    MoveState state;
    bool onlyFalls;
  };
  // Several rows sit on either side of a limit. With a platform top at 4000 the band ends at 4004,
  // so 4005 only falls; with a warp centred at 4500, 4519 is still in reach and 4520 is not. The
  // wall counts although it starts at x 300 and the state is at 100.
  const std::vector<Case> cases = {
      {"below the goal, falling", {header + "0,0,0,0"}, at(130, 4, 1), true},
      {"just inside the goal's reach", {header + "0,0,0,0"}, at(129, 4, 1), false},
      {"below everything but rising", {header + "0,0,0,0"}, at(3000, -3, 1), false},
      {"below everything but able to jump", {header + "0,0,0,0"}, at(3000, 0, 0), false},
      {"at rest with the jump used", {header + "0,0,0,0"}, at(3000, 0, 1), true},
      {"falling with the jump unused", {header + "0,0,0,0"}, at(3000, 6, 0), true},
      {"a platform far below", {header + "0,1,0,0", "0,4000,640,4010"}, at(3000, 10, 1), false},
      {"just past a platform's band",
       {header + "0,1,0,0", "0,4000,640,4010"},
       at(4005, 10, 1),
       true},
      {"a wall top below", {header + "1,0,0,0", "300,4000,340,4900"}, at(4004, 10, 1), false},
      {"a warp below", {header + "0,0,0,1", "100,4500,100,50"}, at(4519, 10, 1), false},
      {"just past a warp", {header + "0,0,0,1", "100,4500,100,50"}, at(4520, 10, 1), true},
  };
  for (const Case& c : cases) {
    // The level is a temporary that lasts until the end of this statement, so the FallLine has to
    // be used within it.
    EXPECT_EQ(FallLine(levelOf(c.lines)).onlyFalls(c.state), c.onlyFalls) << c.what;
  }
}

SolveOptions withGap(int minGap) {
  SolveOptions options;
  options.minGap = minGap;
  options.threads = 2;
  return options;
}

// Falls from 5000 pixels up: the search ends at once instead of running every key through it.
TEST(SolverBounds, ATallLevelWithNothingToLandOnEndsAtOnce) {
  const Level level = levelOf({"640,5000,500,100,50,100,14,1,\"x\",1,0,0,0,0"});
  const SolveResult result = solveLevel(level, withGap(3));
  EXPECT_EQ(result.outcome, SolveOutcome::NoSolution);
  // A full search would also end in NoSolution; the low count is what shows that it stopped early.
  EXPECT_LT(result.statesStored, 100'000);
}

// The goal is out of reach above a platform that spans the widest level there is.
const std::vector<std::string> HugeLevel = {"32767,32767,32000,-500,100,100,14,1,\"x\",1,0,1,0,0",
                                            "0,110,32767,120"};

TEST(SolverBounds, TheStateBudgetAndTheCancelFlagEndTheSearch) {
  const Level level = levelOf(HugeLevel);
  SolveOptions options = withGap(3);
  options.maxStates = 20'000;
  const SolveResult budget = solveLevel(level, options);
  EXPECT_EQ(budget.outcome, SolveOutcome::StateBudget);
  // The search may overshoot its budget by what a batch adds, so the count is held between the
  // budget and three times that.
  EXPECT_GE(budget.statesStored, 20'000);
  EXPECT_LT(budget.statesStored, 60'000) << "the budget is checked between small batches";

  std::atomic<bool> cancel{false};
  long calls = 0;
  long statesWhenCancelled = 0;
  // The first report above 50,000 states notes the count and sets the flag; later reports leave
  // the note alone because cancel is already true. If that happened at 52,000, the search would
  // have to end below 82,000.
  const SolveResult cancelled = solveLevel(
      level, withGap(3),
      [&](long states) {
        ++calls;
        if (states > 50'000 && !cancel) {
          statesWhenCancelled = states;
          cancel = true;
        }
      },
      &cancel);
  EXPECT_EQ(cancelled.outcome, SolveOutcome::Cancelled);
  EXPECT_GT(calls, 1);
  EXPECT_LT(cancelled.statesStored, statesWhenCancelled + 30'000) << "seen before the next batch";
}

TEST(SolverBounds, OptionsItCannotSearchWithFail) {
  const Level level = levelOf({"400,150,150,-130,100,90,14,1,\"x\",1,0,0,0,0"});
  struct Case {
    const char* what;
    SolveOptions options;
  };
  std::vector<Case> cases(5);
  cases[0] = {"gap 0", withGap(0)};
  cases[1] = {"gap above the most", withGap(MaxMinGap + 1)};
  cases[2] = {"a jitter as long as the gap", withGap(3)};
  cases[2].options.jitter = 3;
  cases[3] = {"a negative jitter", withGap(3)};
  cases[3].options.jitter = -1;
  cases[4] = {"no frames", withGap(3)};
  cases[4].options.maxFrames = 0;
  for (const Case& c : cases) {
    EXPECT_THROW(solveLevel(level, c.options), files::Failure) << c.what;
  }
}

// The same batches whatever the number of threads: the same answer, found the same way.
TEST(SolverThreads, AnyNumberOfThreadsGivesTheSameRouteAndCounts) {
  const Level level =
      levelOf({"1400,200,900,70,20,90,14,1,\"x\",1,1,3,0,1", "600,40,640,100", "0,100,200,115",
               "420,100,422,115", "800,100,1400,115", "700,20,300,60"});
  SolveOptions one = withGap(3);
  one.threads = 1;
  const SolveResult first = solveLevel(level, one);
  // Without a route the comparisons below could pass on empty key lists.
  ASSERT_TRUE(first.solved());
  for (int threads : {2, 5}) {
    SolveOptions many = one;
    many.threads = threads;
    const SolveResult other = solveLevel(level, many);
    EXPECT_EQ(other.keys, first.keys) << threads;
    EXPECT_EQ(other.statesStored, first.statesStored) << threads;
    EXPECT_EQ(other.framesSimulated, first.framesSimulated) << threads;
  }
}

TEST(SolverRoute, PositionsFollowTiboFromTheStartToTheGoal) {
  const Level level =
      levelOf({"900,200,400,70,20,90,14,1,\"x\",1,0,2,0,0", "0,100,200,115", "300,100,900,115"});
  const SolveResult result = solveLevel(level, withGap(3));
  ASSERT_TRUE(result.solved());
  // One position for the start and one after each key.
  ASSERT_EQ(result.positions.size(), result.keys.size() + 1);
  EXPECT_EQ(result.positions.front().x, 20);
  EXPECT_EQ(result.positions.front().y, 90);
  const TiboPosition end = result.positions.back();
  // The bounds are exclusive: x from 401 to 499 and y from 79 to 99 pass.
  EXPECT_TRUE(end.x > 400 && end.x < 500 && end.y > 78 && end.y < 100) << end.x << "," << end.y;
  const std::vector<TiboPosition> played = test::positionsPlayed(level, result.keys);
  ASSERT_EQ(played.size(), result.positions.size());
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].x, result.positions[i].x) << "after frame " << i;
    EXPECT_EQ(played[i].y, result.positions[i].y) << "after frame " << i;
  }
}

}  // namespace
}  // namespace tibo::solver

namespace tibo::solver {
namespace {

// The vertical tables are filled as far as each question needs, by whichever thread asks first:
// the answers do not depend on the order of the questions, nor on how many threads ask at once.
TEST(SolverVerticalReach, AnswersDoNotDependOnTheOrderOrTheThreadsAsking) {
  constexpr int Frames = 3000;
  struct Question {
    bool rise;
    int distance, speedY, jumpUsed, sinceKey;
  };
  std::vector<Question> questions;
  for (int distance : {1, 14, 100, 171, 500, 2000, 9000, 100000}) {
    for (int speedY : {-18, -3, 0, 4, 10}) {
      for (int jumpUsed : {0, 1}) {
        for (int sinceKey : {0, 5, 11}) {
          questions.push_back({true, distance, speedY, jumpUsed, sinceKey});
          questions.push_back({false, distance, speedY, jumpUsed, sinceKey});
        }
      }
    }
  }
  auto ask = [](const VerticalReach& reach, const Question& q) {
    return q.rise ? reach.framesToRise(q.distance, q.speedY, q.jumpUsed, q.sinceKey)
                  : reach.framesToDrop(q.distance, q.speedY, q.jumpUsed, q.sinceKey);
  };
  const VerticalReach inOrder(-18, 12, 14, 4, Frames);
  std::vector<int> expected;
  for (const Question& q : questions) expected.push_back(ask(inOrder, q));
  // The farthest climb takes more frames than there are; a short one a frame or two.
  EXPECT_GT(ask(inOrder, {true, 100000, 0, 0, 11}), Frames);
  EXPECT_LE(ask(inOrder, {true, 14, 0, 0, 11}), 2);

  const VerticalReach backwards(-18, 12, 14, 4, Frames);
  for (size_t i = questions.size(); i-- > 0;) {
    EXPECT_EQ(ask(backwards, questions[i]), expected[i]) << i;
  }
  const VerticalReach shared(-18, 12, 14, 4, Frames);
  std::vector<std::vector<int>> answers(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < answers.size(); ++t) {
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < questions.size(); ++i) {
        answers[t].push_back(ask(shared, questions[(i + t * 37) % questions.size()]));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < answers.size(); ++t) {
    for (size_t i = 0; i < questions.size(); ++i) {
      EXPECT_EQ(answers[t][i], expected[(i + t * 37) % questions.size()]);
    }
  }
}

}  // namespace
}  // namespace tibo::solver
