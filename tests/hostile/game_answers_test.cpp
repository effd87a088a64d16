// Hostile answers at both questions of tibo2's title menu: the target frame rate, then a level
// played at it, and the name of the level file to load.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/game_harness.h"
#include "tests/hostile/answer_checks.h"
#include "tests/hostile/error_screen_checks.h"
#include "tests/hostile/hostile_answers.h"
#include "tests/hostile/hostile_files.h"

namespace tibo::hostile {
namespace {

using game::test::GameHarness;

constexpr int MenuX = 320;
constexpr int PlayY = 50, LoadY = 65, DelayY = 80;
constexpr long KeysPerFrame = 10;  // fewer than the keyboard's 15, so that none is dropped
constexpr long FramesOfPlay = 10;

// Clicks a title menu button at `frame`, then types `keys` from the next frame on; answers the
// first frame after the last key.
long clickAndType(GameHarness& run, long frame, int y, const std::string& keys) {
  run.backend.mouseAt(frame, MenuX, y, 1);
  run.backend.mouseAt(frame + 1, 0, 0, 0);
  long at = frame + 1;
  for (std::size_t i = 0; i < keys.size(); i += KeysPerFrame) {
    run.backend.typeAt(at++, std::string_view(keys).substr(i, KeysPerFrame));
  }
  return at;
}

// The keys of the answer, and of the plain answer after it when it gives "Redo from start".
std::string keysFor(AnswerKind kind, const HostileAnswer& answer) {
  std::string keys = answer.typed + "\r";
  if (answer.redo) keys += plainAnswer(kind).typed + "\r";
  return keys;
}

std::string keptOf(AnswerKind kind, const HostileAnswer& answer) {
  return answer.redo ? plainAnswer(kind).kept : answer.kept;
}

// Watches the prompt screen for "Redo from start" before the question.
void watchForRedo(GameHarness& run, const std::string& prompt, bool& redoShown) {
  run.backend.onShow = [&run, prompt, &redoShown](long, const pc::Picture&) {
    if (run.machine.mode() == pc::ScreenMode::Prompt && showsRedoBefore(run.machine, prompt)) {
      redoShown = true;
    }
  };
}

std::string rowName(const ::testing::TestParamInfo<HostileAnswer>& row) {
  return row.param.label;
}

const std::string KnownLevelFile = KnownLevel;

class HostileFrameRate : public ::testing::TestWithParam<HostileAnswer> {};

TEST_P(HostileFrameRate, IsTakenOrAskedAgainAndTheLevelPlays) {
  const HostileAnswer& answer = GetParam();
  const std::string prompt = "Enter target framerate(default 25): ";
  GameHarness run;
  run.writeFile("0.lev", KnownLevelFile);
  bool redoShown = false;
  watchForRedo(run, prompt, redoShown);
  const long typed = clickAndType(run, 1, DelayY, keysFor(AnswerKind::Integer, answer));
  run.backend.mouseAt(typed + 2, MenuX, PlayY, 1);
  run.backend.mouseAt(typed + 3, 0, 0, 0);
  run.run("", typed + 3 + FramesOfPlay);

  EXPECT_EQ(redoShown, answer.redo);
  EXPECT_EQ(std::to_string(run.game.state.targetFps), keptOf(AnswerKind::Integer, answer));
  EXPECT_EQ(run.game.state.errorNumber, 0);
  EXPECT_GE(run.playFrames.size(), FramesOfPlay - 1) << "the level was not played";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFrameRate,
                         ::testing::ValuesIn(hostileAnswers(AnswerKind::Integer)), rowName);

class HostileLevelName : public ::testing::TestWithParam<HostileAnswer> {};

TEST_P(HostileLevelName, IsTakenOrAskedAgainThenPlaysOrShowsTheError) {
  const HostileAnswer& answer = GetParam();
  GameHarness run;
  run.writeFile(PlainLevelName, KnownLevelFile);
  bool redoShown = false;
  watchForRedo(run, "Enter filename:", redoShown);
  const long typed = clickAndType(run, 1, LoadY, keysFor(AnswerKind::FileName, answer));
  run.run("", typed + FramesOfPlay);

  EXPECT_EQ(redoShown, answer.redo);
  EXPECT_EQ(run.game.state.levelFileName, keptOf(AnswerKind::FileName, answer));
  const int failure = answer.redo ? 0 : answer.loadFailure;
  EXPECT_EQ(run.game.state.errorNumber, failure);
  EXPECT_EQ(run.playFrames.empty(), failure != 0);
  if (failure == 0) return;
  // The failure came right behind the question: the error screen replaces the prompt screen.
  EXPECT_EQ(run.machine.mode(), pc::ScreenMode::Game);
  EXPECT_TRUE(showsErrorScreen(run.backend, failure));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileLevelName,
                         ::testing::ValuesIn(hostileAnswers(AnswerKind::FileName)), rowName);

}  // namespace
}  // namespace tibo::hostile
