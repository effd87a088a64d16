#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "solver/deviants.h"
#include "solver/fall_line.h"
#include "solver/grade.h"
#include "solver/rest.h"
#include "solver/route.h"
#include "solver/segments.h"
#include "solver/solver.h"
#include "solver/state_store.h"
#include "solver/stepper.h"
#include "tests/solver/solver_levels.h"

namespace tibo::solver {
namespace {

using test::levelOf;

// Three floors in a row with gaps of 60 between. With a key at most every eight frames and each key
// up to two frames off, no run from the start point clears both gaps; one that starts from
// standing at the right place on the first floor does, and getting there takes stops.
const std::vector<std::string> TwoGaps = {"660,400,510,170,20,190,14,1,\"x\",1,0,3,0,0",
                                          "0,200,100,215", "160,200,300,215", "360,200,660,215"};

MoveState standing(int x, int y) {
  MoveState state;
  state.x = static_cast<int16_t>(x);
  state.y = static_cast<int16_t>(y);
  return state;
}

MoveState moving(int x, int y, int speedX, int speedY, int jumpUsed) {
  MoveState state = standing(x, y);
  state.speedX = static_cast<int16_t>(speedX);
  state.speedY = static_cast<int16_t>(speedY);
  state.jumpUsed = static_cast<uint8_t>(jumpUsed);
  return state;
}

// Where the play step takes Tibo from `at` on these keys, one a frame.
MoveState played(Stepper& stepper, MoveState at, const std::vector<SolveKey>& keys) {
  for (SolveKey key : keys) {
    MoveState next;
    EXPECT_EQ(stepper.step(at, key, next), StepEnd::Going);
    at = next;
  }
  return at;
}

TEST(SolverRests, AStateIsARestOnlyWhenAFrameWithNoKeyLeavesItAsItIs) {
  // A floor from 0 to 400 (Tibo stands at y 90 on it), a wall whose top is at 60 from 300 to 340,
  // a warp at 150,90 and the goal at 200..300 (his y between 48 and 70: on the wall's top).
  const Level level = levelOf({"600,300,200,40,20,90,14,1,\"x\",1,1,1,0,1", "300,60,340,100",
                               "0,100,400,115", "150,90,500,90"});
  Stepper stepper(level);
  struct Case {
    const char* what;
    MoveState state;
    bool rest;
  };
  const std::vector<Case> cases = {
      {"standing on the floor", standing(60, 90), true},
      {"standing on the floor's far end, inside its band", standing(409, 90), true},
      {"standing on a wall top outside the goal", standing(345, 50), true},
      {"sliding", moving(60, 90, 2, 0, 0), false},
      {"on a ledge edge that friction has not yet stopped", moving(409, 90, 1, 0, 0), false},
      {"falling", moving(60, 40, 0, 4, 1), false},
      {"at the top of a jump", moving(60, 40, 0, 0, 1), false},
      {"just landed, the jump not yet given back", moving(60, 90, 0, 0, 1), false},
      {"standing in a warp's box", standing(150, 90), false},
      {"standing in the goal, on the wall's top", standing(295, 50), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atRest(stepper, c.state), c.rest) << c.what;
  }
}

TEST(SolverRests, OnlyARouteThatStopsPassesAtAKeyEveryEightFrames) {
  const Level level = levelOf(TwoGaps);
  SolveOptions options;
  options.minGap = 8;
  options.jitter = 2;
  options.threads = 2;
  options.maxFrames = 300;
  options.rests = true;
  const SolveResult stops = solveLevel(level, options);
  ASSERT_TRUE(stops.solved());
  ASSERT_FALSE(stops.restFrames.empty());
  // Each rest stands on a floor.
  for (long frame : stops.restFrames) {
    EXPECT_EQ(stops.positions[static_cast<size_t>(frame)].y, 190) << "rest at frame " << frame;
  }
  // As typed, with the waits: each key at least 8 frames after the last, every key two frames
  // early or late still wins, and each wait is at least 2 x 2 + 5 frames.
  const std::vector<SolveKey> typed = typedKeys(stops, options);
  const long waits = static_cast<long>(typed.size()) - stops.frames();
  EXPECT_GE(waits, 9 * static_cast<long>(stops.restFrames.size()));
  EXPECT_EQ(test::framesToGoal(level, typed, 1000), static_cast<long>(typed.size()));
  const RouteFigures figures = routeFigures(level, typed, 0);
  EXPECT_GE(figures.smallestGap, 8);
  EXPECT_GE(figures.slack, 2);
  EXPECT_TRUE(survivesJitter(level, typed, 2, 0));
  // The keys without their waits start again too soon to survive.
  EXPECT_FALSE(survivesJitter(level, stops.keys, 2, 0));

  options.rests = false;
  EXPECT_EQ(solveLevel(level, options).outcome, SolveOutcome::NoSolution);

  GradeOptions grading;
  grading.threads = 2;
  const Grade withRests = gradeLevel(level, grading);
  grading.rests = false;
  const Grade without = gradeLevel(level, grading);
  EXPECT_GE(withRests.grade, 8);
  EXPECT_LT(without.grade, withRests.grade);
}

TEST(SolverRests, TheHardestSegmentIsNamedWhereItStarts) {
  GradeOptions grading;
  grading.threads = 2;
  const Level level = levelOf(TwoGaps);
  const Grade grade = gradeLevel(level, grading);
  ASSERT_TRUE(grade.route.solved());
  ASSERT_GE(grade.rests(), 1);
  const std::vector<Segment> segments = segmentsOf(level, grade.route, 0);
  ASSERT_EQ(segments.size(), grade.route.restFrames.size() + 1);
  EXPECT_EQ(segments.front().firstFrame, 0);
  EXPECT_EQ(segments.back().endFrame, grade.route.frames());
  for (size_t i = 1; i < segments.size(); ++i) {
    EXPECT_EQ(segments[i].firstFrame, segments[i - 1].endFrame);
    EXPECT_TRUE(segments[i - 1].ends.rest.has_value());
    EXPECT_TRUE(sameMotion(*segments[i - 1].ends.rest, segments[i].ends.start));
  }
  EXPECT_FALSE(segments.back().ends.rest.has_value());
  // The hardest is one of them, no easier than the level, and begins where Tibo stands then.
  const HardestSegment& hardest = grade.hardest;
  EXPECT_GE(hardest.grade, grade.grade);
  const TiboPosition start = grade.route.positions[static_cast<size_t>(hardest.firstFrame)];
  EXPECT_EQ(hardest.start.x, start.x);
  EXPECT_EQ(hardest.start.y, start.y);
  bool begins = false;
  for (const Segment& segment : segments)
    begins = begins || segment.firstFrame == hardest.firstFrame;
  EXPECT_TRUE(begins) << hardest.firstFrame;
  // The editor's call gives the same.
  const Grade forPlay = gradeForPlay(level, 2, nullptr);
  EXPECT_EQ(forPlay.grade, grade.grade);
  EXPECT_EQ(forPlay.hardest.firstFrame, hardest.firstFrame);
  // ...and stops as soon as the editor cancels it.
  const std::atomic<bool> cancelled{true};
  const Grade stopped = gradeForPlay(level, 2, &cancelled);
  EXPECT_EQ(stopped.climbEnd, SolveOutcome::Cancelled);
  EXPECT_FALSE(stopped.route.solved());
}

TEST(SolverStateStore, FewerFramesWinAndEqualFramesKeepTheFewerDeviants) {
  StateStore store;
  MoveState state = moving(100, 90, 4, 0, 0);
  state.sinceKey = 2;
  const uint32_t first = store.add(state, 10, 1, SolveKey::Right, 5).index;
  struct Add {
    const char* what;
    int frames;
    uint16_t burden;
    bool isNew;
  };
  const std::vector<Add> adds = {
      {"as many frames, more deviants", 10, 6, false},
      {"as many frames, as many deviants", 10, 5, false},
      {"one frame more, no deviants", 11, 0, false},
      {"as many frames, fewer deviants", 10, 3, true},
      {"one frame fewer, more deviants", 9, 9, true},
  };
  uint32_t parent = 2;
  for (const Add& a : adds) {
    const StateStore::Added added = store.add(state, a.frames, parent++, SolveKey::Right, a.burden);
    EXPECT_EQ(added.isNew, a.isNew) << a.what;
  }
  EXPECT_FALSE(store.isCurrent(first));
  EXPECT_EQ(store.framesTo(state), 9);
  EXPECT_EQ(store.size(), 1u);

  // Known within 9 frames with sinceKey 2 (a key allowed sooner) and the jump unused.
  struct Probe {
    const char* what;
    int sinceKey;
    int jumpUsed;
    int frames;
    bool dominated;
  };
  const std::vector<Probe> probes = {
      {"a key later, as many frames", 1, 0, 9, true},
      {"a key later, one frame fewer", 1, 0, 8, false},
      {"a key later, one frame more", 0, 0, 10, true},
      {"the same state itself", 2, 0, 9, false},
      {"the jump used, as many frames", 2, 1, 9, true},
      {"the jump used, one frame fewer", 2, 1, 8, false},
  };
  for (const Probe& p : probes) {
    MoveState probe = state;
    probe.sinceKey = static_cast<uint8_t>(p.sinceKey);
    probe.jumpUsed = static_cast<uint8_t>(p.jumpUsed);
    EXPECT_EQ(store.dominated(probe, p.frames, 2), p.dominated) << p.what;
  }
}

TEST(SolverDeviants, AMovedKeyTakesTiboWhereTheGameWouldHave) {
  const Level level = levelOf({"2000,300,1900,70,100,90,14,1,\"x\",1,0,1,0,0", "0,100,2000,115"});
  Stepper stepper(level);
  const FallLine fallLine(level);
  DeviantStepper deviants(stepper, fallLine);
  // Running right; two frames ago he stood at `twoBack`, one frame ago at `oneBack`.
  const MoveState twoBack = moving(100, 90, 10, 0, 0);
  const MoveState oneBack = played(stepper, twoBack, {SolveKey::None});
  const MoveState from = played(stepper, oneBack, {SolveKey::None});
  const MoveState route = played(stepper, from, {SolveKey::Right});
  std::vector<Deviant> out;
  ASSERT_TRUE(deviants.addForKey(from, {oneBack, twoBack}, SolveKey::Right, 2, route, false, out));
  ASSERT_EQ(out.size(), 4u);
  // Late by 1 and 2: a frame without the key now, the key still to come.
  for (int late = 1; late <= 2; ++late) {
    const Deviant& d = out[static_cast<size_t>(late - 1)];
    EXPECT_TRUE(sameMotion(d.state, played(stepper, from, {SolveKey::None}))) << late;
    EXPECT_EQ(d.pending, SolveKey::Right) << late;
    EXPECT_EQ(d.delay, late);
  }
  // Early by 1 and 2: the key from where he stood then, and every frame since without it.
  EXPECT_TRUE(
      sameMotion(out[2].state, played(stepper, oneBack, {SolveKey::Right, SolveKey::None})));
  EXPECT_TRUE(sameMotion(
      out[3].state, played(stepper, twoBack, {SolveKey::Right, SolveKey::None, SolveKey::None})));
  EXPECT_EQ(out[2].pending, SolveKey::None);

  // Two frames on, the late keys have come: each where the game takes the key typed that late.
  std::vector<SolveKey> keysLate2 = {SolveKey::None, SolveKey::None, SolveKey::Right};
  MoveState routeOn = played(stepper, route, {SolveKey::None});
  std::vector<Deviant> step1;
  ASSERT_TRUE(deviants.stepAll(out.data(), out.size(), SolveKey::None, routeOn, false, step1));
  routeOn = played(stepper, routeOn, {SolveKey::None});
  std::vector<Deviant> step2;
  ASSERT_TRUE(deviants.stepAll(step1.data(), step1.size(), SolveKey::None, routeOn, false, step2));
  bool lateTwoFound = false;
  for (const Deviant& d : step2) {
    EXPECT_EQ(d.delay, 0);
    lateTwoFound = lateTwoFound || sameMotion(d.state, played(stepper, from, keysLate2));
  }
  EXPECT_TRUE(lateTwoFound);
}

// At a rest the moved keys' Tibos must stand too, at the rest or elsewhere, before the next key.
TEST(SolverDeviants, AtARestEveryMovedKeyStandsOrTheRestIsNone) {
  const Level level = levelOf(
      {"2000,300,1900,70,100,90,14,1,\"x\",1,0,2,0,0", "0,100,400,115", "500,100,2000,115"});
  Stepper stepper(level);
  const FallLine fallLine(level);
  DeviantStepper deviants(stepper, fallLine);
  const MoveState rest = standing(200, 90);
  struct Case {
    const char* what;
    Deviant deviant;
    bool settles;
    size_t elsewhere;
  };
  Deviant late;
  late.state = standing(200, 90);
  late.pending = SolveKey::Down;
  late.delay = 2;
  const std::vector<Case> cases = {
      {"already at the rest", {standing(200, 90), SolveKey::None, 0}, true, 0},
      {"sliding into the rest", {moving(194, 90, 3, 0, 0), SolveKey::None, 0}, true, 0},
      {"standing elsewhere", {standing(150, 90), SolveKey::None, 0}, true, 1},
      {"sliding too long", {moving(100, 90, 12, 0, 0), SolveKey::None, 0}, false, 0},
      {"falling into the gap", {moving(450, 90, 2, 0, 0), SolveKey::None, 0}, false, 0},
      {"a late key that changes nothing", late, true, 0},
  };
  for (const Case& c : cases) {
    std::vector<Deviant> out;
    EXPECT_EQ(deviants.settle(&c.deviant, 1, rest, 9, out), c.settles) << c.what;
    if (c.settles) {
      EXPECT_EQ(out.size(), c.elsewhere) << c.what;
    }
  }
}

}  // namespace
}  // namespace tibo::solver
