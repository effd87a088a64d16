#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "files/failure.h"
#include "game/hidden_modes.h"
#include "game/play_step.h"
#include "pc/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// Every kind of object: walls to bounce off and bump under, platforms, warps forward and back, a
// text, and the goal at the far end.
#define SAMPLE_LEVEL                                                                        \
  {                                                                                         \
    "3000,400,2900,150,100,190,14,1,\"x\",1,2,3,1,2", "400,150,460,250", "700,100,900,140", \
        "0,200,3000,210", "200,150,350,160", "950,120,1100,130", "1200,190,1500,100",       \
        "1600,190,200,100", "50,50,\"Hello, Tibo\",15"                                      \
  }

// What the frame loop sets before the world of a frame runs, and what play never touches.
void takeFrameStart(const GameState& recorded, GameState& state) {
  state.fps = recorded.fps;
  state.framesThisSecond = recorded.framesThisSecond;
  state.secondStart = recorded.secondStart;
  state.delayCount = recorded.delayCount;
  state.rateSign = recorded.rateSign;
  state.frameKey = recorded.frameKey;
  state.mouseState = recorded.mouseState;
  state.levelTime = recorded.levelTime;
  state.levelStartClock = recorded.levelStartClock;
  state.runStartClock = recorded.runStartClock;
  state.levelFileName = recorded.levelFileName;
  state.commandTail = recorded.commandTail;
  state.titleBounce = recorded.titleBounce;
  state.errorHandlerArmed = recorded.errorHandlerArmed;
  state.levelEntryClock = recorded.levelEntryClock;
}

// A scripted run: the codes for God mode (no falls), Supertibo mode (air jumps, gravity, speed,
// no clipping), random colours and white Tibo, with steering and jumps between and after them.
void scriptKeys(platform::HeadlessBackend& backend) {
  long frame = 2;
  const auto type = [&](const std::string& letters) {
    for (char c : letters) backend.keyAt(frame++, std::string(1, c));
  };
  type("NODEATH");
  type("GRAVYTRAINZ");
  type("++>w");
  type("RAINBOW");
  const std::string moves[] = {pc::KeyRight, pc::KeyUp, "",        pc::KeyRight, pc::KeyDown,
                               pc::KeyLeft,  "",        pc::KeyUp, pc::KeyRight, ""};
  uint32_t seed = 12345;
  for (; frame < 400; ++frame) {
    seed = seed * 1103515245u + 12345u;
    const std::string& key = moves[(seed >> 16) % 10];
    if (!key.empty()) backend.keyAt(frame, key);
    if (frame == 200) type("MONOTONEw-<");
  }
}

// What a frame leaves in the machine besides the record: the background colour and the next
// number of the random generator. Both runs take it at the end of every frame of play, so drawing
// that number keeps their generators in step for as long as they agree.
struct MachineProbe {
  int background = 0;
  float nextRandom = 0;
  bool operator==(const MachineProbe&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MachineProbe& probe) {
  return out << "background " << probe.background << ", next random " << probe.nextRandom;
}

MachineProbe probe(pc::Machine& machine) {
  return MachineProbe{machine.background(), machine.rnd()};
}

// Takes a probe at the end of every frame of play of `run`.
void probeEveryFrame(GameHarness& run, std::vector<MachineProbe>& probes) {
  run.onPlayFrame = [&run, &probes](const Game&) { probes.push_back(probe(run.machine)); };
}

// Plays the recorded frames of `run` again with drawing off, on a game of its own that starts on
// the same level: each frame must leave the same record, gravity and machine probe. The plain form,
// on a state, a level and a generator of its own with no machine, goes along and must leave the
// same record, gravity and next random number. Answers the outcome of every frame replayed.
std::vector<PlayOutcome> replayWithoutDrawing(const GameHarness& run,
                                              const std::vector<MachineProbe>& probes,
                                              std::initializer_list<std::string> level) {
  EXPECT_EQ(probes.size(), run.playFrames.size());
  PlayBench bench(level);
  GameState& state = bench.game.state;
  GameState plainState = state;
  Level plainLevel = bench.game.level;
  pc::Random24 plainRandom = bench.machine.random();
  std::vector<PlayOutcome> outcomes;
  for (size_t i = 0; i < run.playFrames.size() && i < probes.size(); ++i) {
    const PlayFrame& recorded = run.playFrames[i];
    takeFrameStart(recorded.state, state);
    takeFrameStart(recorded.state, plainState);
    outcomes.push_back(playStep(bench.game, Drawing::Off));
    const std::string where = "frame " + std::to_string(i);
    EXPECT_EQ(playStep(plainState, plainLevel, plainRandom), outcomes.back()) << where;
    if (describe(plainState) != describe(recorded.state)) {
      ADD_FAILURE() << where << " (plain)\n" << describe(plainState) << "drawn:\n"
                    << describe(recorded.state);
      break;
    }
    EXPECT_EQ(plainLevel.header.gravity, recorded.header.gravity) << where << " (plain)";
    EXPECT_EQ(plainRandom.next(), probes[i].nextRandom) << where << " (plain)";
    if (describe(state) != describe(recorded.state)) {
      ADD_FAILURE() << where << "\n" << describe(state) << "drawn:\n" << describe(recorded.state);
      break;
    }
    EXPECT_EQ(bench.game.level.header.gravity, recorded.header.gravity) << where;
    const MachineProbe replayed = probe(bench.machine);
    if (replayed != probes[i]) {
      ADD_FAILURE() << where << ": " << replayed << ", drawn: " << probes[i];
      break;
    }
  }
  EXPECT_EQ(bench.machine.frameCount(), 0) << "nothing is shown";
  return outcomes;
}

TEST(PlayStep, GivesTheSameStateFrameByFrameWithDrawingOnAndOff) {
  GameHarness run;
  run.writeLevel("t.lev", SAMPLE_LEVEL);
  scriptKeys(run.backend);
  std::vector<MachineProbe> probes;
  probeEveryFrame(run, probes);
  run.run("t.lev", 420);
  ASSERT_GT(run.playFrames.size(), 300u);
  EXPECT_EQ(run.lastPlayFrame().state.godMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.supertiboMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.randomColourMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.whiteTiboMode, 1);

  const std::vector<PlayOutcome> outcomes = replayWithoutDrawing(run, probes, SAMPLE_LEVEL);
  ASSERT_EQ(outcomes.size(), run.playFrames.size());
  int moved = 0;
  for (size_t i = 1; i < run.playFrames.size(); ++i) {
    if (run.playFrames[i].state.tiboX != run.playFrames[i - 1].state.tiboX) ++moved;
  }
  EXPECT_GT(moved, 100) << "the script kept Tibo moving";
  for (size_t i = 0; i + 1 < outcomes.size(); ++i) {
    ASSERT_EQ(outcomes[i], PlayOutcome::Continue) << "frame " << i;
  }
  EXPECT_EQ(outcomes.back(),
            run.endedAtFrameLimit() ? PlayOutcome::Continue : PlayOutcome::GoalReached);
}

// Tibo (colour -1, drawn white) starts in the air over nothing and falls out again and again; a
// wall and a platform stand aside for the random overlays to draw on, with a text in colour -1
// and an empty one in colour -5 (which draws nothing and so cannot fail).
#define FALLING_LEVEL                                                               \
  {                                                                                 \
    "600,150,450,0,300,50,-1,2,\"x\",1,1,1,2,1", "450,40,550,60", "20,100,120,110", \
        "60,20,560,20", "30,30,\"white\",-1", "200,30,\"\",-5"                      \
  }

TEST(PlayStep, FallsAndGameOverGiveTheSameStateWithDrawingOnAndOff) {
  GameHarness run;
  run.writeLevel("f.lev", FALLING_LEVEL);
  run.backend.typeAt(2, "RAINBOW");
  std::vector<MachineProbe> probes;
  probeEveryFrame(run, probes);
  run.run("f.lev", 1200);
  ASSERT_TRUE(run.endedAtFrameLimit()) << "the game-over screen waits for a key";
  EXPECT_EQ(run.lastPlayFrame().state.randomColourMode, 1);

  const std::vector<PlayOutcome> outcomes = replayWithoutDrawing(run, probes, FALLING_LEVEL);
  ASSERT_EQ(outcomes.size(), run.playFrames.size());
  std::vector<int> livesAfterFalls;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i] != PlayOutcome::Fell) continue;
    const GameState& state = run.playFrames[i].state;
    livesAfterFalls.push_back(state.lives);
    EXPECT_EQ(state.tiboX, 300) << "frame " << i;
    EXPECT_EQ(state.tiboY, 50) << "frame " << i;
    EXPECT_EQ(state.speedY, 10) << "frame " << i << ": the fall speed is kept";
  }
  EXPECT_EQ(livesAfterFalls, (std::vector<int>{4, 3, 2, 1, 0, -1}));
  EXPECT_EQ(outcomes.back(), PlayOutcome::GameOver);
}

TEST(PlayStep, AnswersHowTheFrameEnded) {
  struct Case {
    const char* what;
    int16_t tiboY, lives, godMode;
    std::string key;
    PlayOutcome outcome;
  };
  // Level 400 x 250, goal at (300, 0); Tibo at x 100 unless said.
  const Case cases[] = {
      {"nothing happens", 100, 5, 0, "", PlayOutcome::Continue},
      {"on the bottom edge", 250, 5, 0, "", PlayOutcome::Continue},
      {"below the level", 251, 5, 0, "", PlayOutcome::Fell},
      {"below the level in God mode", 251, 5, 1, "", PlayOutcome::Continue},
      {"Esc before the fall test", 251, 5, 0, pc::KeyEsc, PlayOutcome::Escape},
      {"no lives left", 100, -1, 0, "", PlayOutcome::GameOver},
  };
  for (const Case& c : cases) {
    for (Drawing drawing : {Drawing::Off, Drawing::On}) {
      PlayBench bench({"400,250,300,0,100,100,14,1,\"x\",1,0,0,0,0"});
      GameState& state = bench.game.state;
      state.tiboY = c.tiboY;
      state.lives = c.lives;
      state.godMode = c.godMode;
      state.frameKey = c.key;
      EXPECT_EQ(playStep(bench.game, drawing), c.outcome)
          << c.what << (drawing == Drawing::On ? ", drawn" : "");
    }
  }

  PlayBench atGoal({"400,250,300,0,350,20,14,1,\"x\",1,0,0,0,0"});  // inside 8 < y < 30
  EXPECT_EQ(playStep(atGoal.game, Drawing::Off), PlayOutcome::GoalReached);
  EXPECT_EQ(atGoal.game.state.goalReached, 1);
}

TEST(PlayStep, AFallLosesALifeWithOrWithoutTheDeathPictures) {
  for (const auto& [drawing, pictures] :
       {std::pair{Drawing::Off, 0}, std::pair{Drawing::On, 129}}) {
    // Level 400 x 250 with the start at (100, 100); Tibo is just above the bottom edge, falling.
    PlayBench bench({"400,250,300,0,100,100,14,1,\"x\",1,0,0,0,0"});
    GameState& state = bench.game.state;
    state.tiboX = 250;
    state.tiboY = 245;
    state.speedX = 7;
    state.speedY = 10;
    state.facing = -1;
    state.jumpUsed = 1;
    state.walkFrame = 3;
    EXPECT_EQ(playStep(bench.game, drawing), PlayOutcome::Fell);
    const std::string how = drawing == Drawing::On ? "drawn" : "not drawn";
    EXPECT_EQ(bench.machine.frameCount(), pictures) << how;
    EXPECT_EQ(state.lives, 4) << how;
    EXPECT_EQ(state.tiboX, 100) << how;
    EXPECT_EQ(state.tiboY, 100) << how;
    EXPECT_EQ(state.speedX, 0) << how;
    EXPECT_EQ(state.facing, 1) << how;
    EXPECT_EQ(state.speedY, 10) << how << ": the fall speed is kept";
    EXPECT_EQ(state.jumpUsed, 1) << how;
    EXPECT_EQ(state.walkFrame, 4) << how << ": the motion step's walk frame stays";
  }
}

TEST(PlayStep, AColourTheDisplayRefusesFailsAtTheSamePointWithDrawingOnAndOff) {
  struct Case {
    const char* what;
    int tiboColour;
    int16_t randomColour, whiteTibo;
    const char* text;  // a level text line, or nullptr for none
    bool fails;
    int xAfter;  // the warp at the start carries Tibo from 100 to 300 before the texts are drawn
  };
  const Case cases[] = {
      {"a level text in colour -5", 14, 0, 0, "10,10,\"bad\",-5", true, 300},
      {"an empty level text in colour -5 draws nothing", 14, 0, 0, "10,10,\"\",-5", false, 300},
      {"a level text in colour -1 is drawn white", 14, 0, 0, "10,10,\"ok\",-1", false, 300},
      {"Tibo in colour -5, before the warps", -5, 0, 0, nullptr, true, 100},
      {"Tibo in colour -1 is drawn white", -1, 0, 0, nullptr, false, 300},
      {"Tibo in colour -5 in white-Tibo mode", -5, 0, 1, nullptr, false, 300},
      {"Tibo in colour -5 in random-colour mode", -5, 1, 0, nullptr, false, 300},
      {"Tibo in colour -5 with both modes: not drawn", -5, 1, 1, nullptr, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string header = "400,250,300,0,100,100," + std::to_string(c.tiboColour) +
                               ",1,\"x\",1,0,0," + (c.text ? "1" : "0") + ",1";
    const std::string warp = "100,100,300,100";
    std::string described[2];
    float nextRandom[2] = {};
    for (Drawing drawing : {Drawing::On, Drawing::Off}) {
      const int at = drawing == Drawing::On ? 0 : 1;
      PlayBench bench = c.text ? PlayBench({header, warp, c.text}) : PlayBench({header, warp});
      bench.game.state.randomColourMode = c.randomColour;
      bench.game.state.whiteTiboMode = c.whiteTibo;
      int failure = 0;
      try {
        // The frame loop sets the random background before the play step; without drawing the
        // play step draws that number itself.
        if (drawing == Drawing::On) randomBackground(bench.game);
        EXPECT_EQ(playStep(bench.game, drawing), PlayOutcome::Continue);
      } catch (const files::Failure& f) {
        failure = f.number();
      }
      EXPECT_EQ(failure, c.fails ? files::error_number::IllegalFunctionCall : 0) << at;
      EXPECT_EQ(bench.game.state.tiboX, c.xAfter) << at;
      described[at] = describe(bench.game.state);
      nextRandom[at] = bench.machine.rnd();
    }
    EXPECT_EQ(described[1], described[0]);
    EXPECT_EQ(nextRandom[1], nextRandom[0]);
  }
}

}  // namespace
}  // namespace tibo::game::test
