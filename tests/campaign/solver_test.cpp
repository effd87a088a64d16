#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/play_step.h"
#include "level/level_file.h"
#include "platform/demo/demo.h"
#include "solver/route.h"
#include "solver/solver.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::solver {
namespace {

using game::test::PlayBench;

constexpr SolveKey AllKeys[] = {SolveKey::None, SolveKey::Left, SolveKey::Right, SolveKey::Up,
                                SolveKey::Down};

Level levelOf(const std::vector<std::string>& lines) {
  game::test::TempDir dir;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  campaign::test::writeBytes(dir.path() / "case.lev", text);
  Level level;
  readLevelFile((dir.path() / "case.lev").string(), level);
  return level;
}

// The plainest search there is, for comparing: breadth first over every movement state, one
// frame at a time, on the game's play step. Answers the frames of the shortest input, or -1.
long breadthFirstFrames(const Level& level, int minGap, long maxFrames) {
  using State = std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t, int>;
  PlayBench bench({"200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0"});
  game::Game& game = bench.game;
  game.level = level;
  const State start{level.header.startX, level.header.startY, 0, 0, 0, minGap - 1};
  std::set<State> seen{start};
  std::vector<State> layer{start};
  for (long frames = 1; frames <= maxFrames && !layer.empty(); ++frames) {
    std::vector<State> next;
    for (const State& from : layer) {
      const auto [x, y, speedX, speedY, jumpUsed, sinceKey] = from;
      for (SolveKey key : AllKeys) {
        if (key != SolveKey::None && sinceKey < minGap - 1) continue;
        game::GameState& s = game.state;
        s.tiboX = x;
        s.tiboY = y;
        s.speedX = speedX;
        s.speedY = speedY;
        s.jumpUsed = jumpUsed;
        s.lives = 5;
        s.frameKey = solveKeyString(key);
        game::PlayOutcome outcome = game::playStep(game, game::Drawing::Off);
        if (outcome == game::PlayOutcome::GoalReached) return frames;
        if (outcome != game::PlayOutcome::Continue) continue;
        State to{s.tiboX,    s.tiboY,
                 s.speedX,   s.speedY,
                 s.jumpUsed, key == SolveKey::None ? std::min(sinceKey + 1, minGap - 1) : 0};
        if (seen.insert(to).second) next.push_back(to);
      }
    }
    layer = std::move(next);
  }
  return -1;
}

SolveResult solve(const Level& level, int minGap, long maxFrames = 400) {
  SolveOptions options;
  options.minGap = minGap;
  options.maxFrames = maxFrames;
  options.threads = 2;
  return solveLevel(level, options);
}

// Tibo rests at y 90 on a floor whose top is at 100 (ten above it).
const char* const Floor = "0,100,2000,115";

TEST(Solver, FindsTheFewestFramesWorkedOutByHand) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int minGap;
    long frames;
  };
  const std::vector<Case> cases = {
      {"the start inside the goal: one frame, no key",
       {"400,150,50,70,100,90,14,1,\"x\",1,0,1,0,0", Floor},
       1,
       1},
      // x must pass 126: 110 after one push, 129 after a second at once; with a key every third
      // frame the first push alone gives 110, 119, 127.
      {"a push and a second one at once",
       {"400,150,126,70,100,90,14,1,\"x\",1,0,1,0,0", Floor},
       1,
       2},
      {"a push rolling on", {"400,150,126,70,100,90,14,1,\"x\",1,0,1,0,0", Floor}, 3, 3},
      // Straight up: 90 - 18 = 72 and 90 - 33 = 57; the box needs y below 60.
      {"a jump into a goal overhead", {"400,150,60,30,110,90,14,1,\"x\",1,0,1,0,0", Floor}, 3, 2},
  };
  for (const Case& c : cases) {
    const Level level = levelOf(c.lines);
    SolveResult result = solve(level, c.minGap);
    ASSERT_TRUE(result.solved()) << c.what;
    EXPECT_EQ(static_cast<long>(result.keys.size()), c.frames) << c.what;
    EXPECT_EQ(campaign::test::playedFrames(level, result.keys, c.minGap), c.frames) << c.what;
  }
}

// Small levels with every kind of object, where a plain breadth-first search can still say what
// the fewest frames are.
TEST(Solver, AgreesWithABreadthFirstSearchOnSmallLevels) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int> gaps = {1, 3};
  };
  const std::vector<Case> cases = {
      {"a wall to jump onto",
       {"500,150,380,40,40,90,14,1,\"x\",1,1,1,0,0", "200,70,400,100", "0,100,500,115"}},
      {"a wall face that throws him back, and a gap",
       {"600,200,460,70,40,90,14,1,\"x\",1,1,2,0,0", "300,60,330,100", "0,100,360,115",
        "420,100,600,115"}},
      {"a warp past a tall wall",
       {"700,200,560,70,40,90,14,1,\"x\",1,1,1,0,1", "300,0,340,200", "0,100,700,115",
        "200,90,450,90"}},
      {"a ceiling to bump the head on",
       {"500,150,300,20,40,90,14,1,\"x\",1,1,2,0,0", "80,40,200,60", "0,100,500,115",
        "260,50,420,60"}},
      {"low gravity hops",
       {"500,200,330,60,40,140,14,1,\"x\",.75,0,3,0,0", "0,150,120,160", "150,120,230,130",
        "260,90,500,100"}},
      {"high gravity through a platform from below",
       {"400,300,150,20,100,240,14,1,\"x\",1.5,0,3,0,0", "0,250,400,265", "60,160,160,170",
        "60,50,300,60"}},
      // The edge clamp takes him from -3000 to 15 in the first frame without running.
      {"a start far beyond the left edge", {"400,150,100,70,-3000,90,14,1,\"x\",1,0,1,0,0", Floor}},
      // The warp throws him past the right edge, and the next frame's clamp sets him down by the
      // goal at 585.
      {"a warp to beyond the right edge",
       {"600,150,490,70,40,90,14,1,\"x\",1,0,1,0,1", Floor, "150,90,3000,90"}},
      {"a warp to beyond the left edge",
       {"600,150,0,70,500,90,14,1,\"x\",1,0,1,0,1", "-400,100,2000,115", "400,90,-900,90"}},
      // Falling states that something below can still catch must be kept.
      {"a drop down a pit onto a ledge far below",
       {"400,260,300,160,40,90,14,1,\"x\",1,0,2,0,0", "0,100,200,115", "220,200,400,215"}},
      {"a warp at the bottom of a pit up to a goal out of reach",
       {"400,200,330,-100,150,90,14,1,\"x\",1,0,1,0,1", "0,100,200,115", "250,170,380,-80"}},
      {"a wall top at the bottom of a pit",
       {"400,260,280,140,40,90,14,1,\"x\",1,1,1,0,0", "240,180,400,260", "0,100,200,115"}},
      // Each landing on the next top, 14 higher, lifts him without a jump: a climb of 98 walked.
      {"stairs of 14-pixel steps",
       {"900,200,760,-40,40,140,14,1,\"x\",1,0,8,0,0", "0,150,200,165", "200,136,280,150",
        "280,122,360,136", "360,108,440,122", "440,94,520,108", "520,80,600,94", "600,66,680,80",
        "680,52,900,66"},
       {1, 3, 8}},
  };
  for (const Case& c : cases) {
    const Level level = levelOf(c.lines);
    for (int minGap : c.gaps) {
      long expected = breadthFirstFrames(level, minGap, 120);
      ASSERT_GT(expected, 0) << c.what << " is meant to be solvable";
      SolveResult result = solve(level, minGap);
      ASSERT_TRUE(result.solved()) << c.what;
      EXPECT_EQ(static_cast<long>(result.keys.size()), expected) << c.what << ", gap " << minGap;
      EXPECT_EQ(campaign::test::playedFrames(level, result.keys, minGap), expected) << c.what;
      campaign::test::expectBoundHoldsAlong(level, result.keys, minGap);

      // With rests the route, waits not counted, is never longer; as typed it keeps the gap.
      SolveOptions rests;
      rests.minGap = minGap;
      rests.maxFrames = 400;
      rests.threads = 2;
      rests.rests = true;
      const SolveResult segments = solveLevel(level, rests);
      ASSERT_TRUE(segments.solved()) << c.what << ", gap " << minGap;
      EXPECT_LE(segments.frames(), expected) << c.what << ", gap " << minGap;
      const std::vector<SolveKey> typed = typedKeys(segments, rests);
      EXPECT_EQ(campaign::test::playedFrames(level, typed, minGap), static_cast<long>(typed.size()))
          << c.what << ", gap " << minGap;
    }
    // A jitter-proof whole route means a jitter-proof route with rests.
    for (int jitter : {1, 2}) {
      SolveOptions whole;
      whole.minGap = 3;
      whole.jitter = jitter;
      whole.maxFrames = 400;
      whole.threads = 2;
      SolveOptions rests = whole;
      rests.rests = true;
      if (!solveLevel(level, whole).solved()) continue;
      const SolveResult segments = solveLevel(level, rests);
      ASSERT_TRUE(segments.solved()) << c.what << ", jitter " << jitter;
      EXPECT_TRUE(survivesJitter(level, typedKeys(segments, rests), jitter, 0)) << c.what;
    }
  }
}

TEST(Solver, AFallOrAGoalOutOfReachIsNoSolution) {
  // The goal floats 200 pixels above a floor; the only other way is down, out of the level.
  const Level above = levelOf({"400,150,150,-130,100,90,14,1,\"x\",1,0,1,0,0", Floor});
  EXPECT_FALSE(solve(above, 1, 300).solved());
  // The goal lies below a gap: falling to it would be out of the level first.
  const Level below = levelOf({"400,150,250,200,100,90,14,1,\"x\",1,0,1,0,0", "0,100,200,115"});
  EXPECT_FALSE(solve(below, 1, 300).solved());
}

int runTool(std::vector<std::string> arguments, std::string& out, std::string& err) {
  std::ostringstream o, e;
  int status = tibolevel::runTibolevel(arguments, o, e);
  out = o.str();
  err = e.str();
  return status;
}

TEST(SolveCommand, PrintsTheFramesWritesADemoAndFailsPlainly) {
  game::test::TempDir dir;
  const std::string reachable = (dir.path() / "reachable.lev").string();
  const std::string unreachable = (dir.path() / "unreachable.lev").string();
  const std::string demo = (dir.path() / "out.demo").string();
  campaign::test::writeBytes(
      reachable, std::string("400,150,126,70,100,90,14,1,\"x\",1,0,1,0,0\r\n") + Floor + "\r\n");
  campaign::test::writeBytes(
      unreachable,
      std::string("400,150,150,-130,100,90,14,1,\"x\",1,0,1,0,0\r\n") + Floor + "\r\n");
  std::string out, err;

  EXPECT_EQ(runTool({"solve", reachable, "--min-gap", "3", "--demo", demo}, out, err), 0) << err;
  EXPECT_EQ(out.rfind("solved in 3 frames\n", 0), 0u) << out;
  EXPECT_NE(out.find("frames searched"), std::string::npos) << out;
  platform::Demo written = platform::readDemoFile(demo);
  ASSERT_EQ(written.frames.size(), 1u);
  EXPECT_EQ(written.frames.begin()->first, platform::DemoMoment(0, 0))
      << "a command-line start plays from picture 0";

  EXPECT_EQ(runTool({"solve", unreachable, "--max-frames", "40"}, out, err), 1);
  EXPECT_EQ(out.rfind("no solution within 40 frames\n", 0), 0u) << out;

  // The refusals of the command line are in the tool's own tests.
  EXPECT_EQ(runTool({"solve", (dir.path() / "missing.lev").string()}, out, err), 1);
  EXPECT_EQ(err.rfind("error 53: ", 0), 0u) << err;
}

// Three floors with gaps of 60: at a key every 8 frames, two frames off, only a route that stops
// passes. Its demo waits at each rest, and tibo2 plays it into the goal with every life kept.
TEST(SolveCommand, ADemoWaitsAtEachRestAndTibo2PlaysItIntoTheGoal) {
  game::test::TempDir dir;
  const std::string level = (dir.path() / "rests.lev").string();
  const std::string demo = (dir.path() / "rests.demo").string();
  const std::string trace = (dir.path() / "rests.trace").string();
  campaign::test::writeBytes(level,
                             "660,400,510,170,20,190,14,1,\"x\",1,0,3,0,0\r\n0,200,100,215\r\n"
                             "160,200,300,215\r\n360,200,660,215\r\n");
  std::string out, err;
  ASSERT_EQ(
      runTool({"solve", level, "--min-gap", "8", "--jitter", "2", "--threads", "2", "--demo", demo},
              out, err),
      0)
      << err;
  long frames = 0;
  long rests = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "solved in %ld frames", &frames), 1) << out;
  const size_t restsAt = out.find(" rests\n");
  ASSERT_NE(restsAt, std::string::npos) << out;
  rests = std::stol(out.substr(out.rfind(", ", restsAt) + 2));
  EXPECT_GE(rests, 1) << out;

  const platform::Demo written = platform::readDemoFile(demo);
  std::vector<long> pictures;
  for (const auto& [moment, input] : written.frames) {
    if (!input.keys.empty()) pictures.push_back(moment.frame);
  }
  ASSERT_GE(pictures.size(), 2u);
  long waited = 0;
  for (size_t i = 1; i < pictures.size(); ++i) {
    EXPECT_GE(pictures[i] - pictures[i - 1], 8) << "keys at " << pictures[i - 1];
    if (pictures[i] - pictures[i - 1] > 2 * 2 + 5) ++waited;
  }
  EXPECT_GE(waited, rests) << "a wait of more than 2 x 2 + 5 frames at each rest";

  ASSERT_EQ(campaign::test::runTibo2In(
                dir.path(), {"--headless", "--playdemo", demo, "--trace", trace, "rests.lev"}),
            0);
  const std::vector<std::string> lines = campaign::test::readLines(trace);
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(static_cast<long>(lines.size()), frames) << "the waits are played too";
  std::istringstream last(lines.back());
  std::vector<long> fields;
  for (long field = 0; last >> field;) fields.push_back(field);
  ASSERT_GE(fields.size(), 11u) << lines.back();
  EXPECT_EQ(fields[9], 5) << "lives: " << lines.back();
  EXPECT_EQ(fields[10], 1) << "the goal: " << lines.back();
}

}  // namespace
}  // namespace tibo::solver
