#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/play_trace.h"
#include "game/screens.h"
#include "kit/demo.h"
#include "kit/demo_backends.h"
#include "kit/headless_backend.h"
#include "kit/keyboard.h"
#include "kit/machine.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"

namespace tibo::kit {
namespace {

using campaign::test::readLines;
using campaign::test::runTibo2In;
using campaign::test::writeText;

// What a program sees in one frame: the key it reads and the mouse driver's answer.
struct Seen {
  long frame;
  std::string key;
  int16_t buttons, x, y;
  bool operator==(const Seen&) const = default;
};

// A program that reads one key and the mouse each frame, as the game's screens do, until the
// backend ends the run or `frames` pictures were shown.
std::vector<Seen> runProbe(Backend& backend, long frames) {
  Machine machine(backend);
  std::vector<Seen> seen;
  try {
    while (machine.frameCount() < frames) {
      std::string key = machine.inkey();
      int16_t ax = 3, bx = 0, cx = 0, dx = 0;
      machine.mouseDriver(ax, bx, cx, dx);
      seen.push_back({machine.frameCount(), key, bx, cx, dx});
      machine.present();
    }
  } catch (const ProgramEnd&) {
  }
  return seen;
}

void script(HeadlessBackend& backend) {
  backend.keyAt(0, KeyUp);
  backend.keyAt(2, KeyRight);
  backend.keyAt(2, KeyLeft);  // two keys in one frame reach the program a frame apart
  backend.typeAt(5, "ab");
  backend.mouseAt(1, 10, 20, 1);
  backend.mouseAt(6, 30, 40, 0);
  backend.keyAt(9, KeyEsc);
  backend.setFrameLimit(12);
}

TEST(DemoBackends, RecordingThenPlayingGivesTheScriptedRunAgain) {
  game::test::TempDir dir;
  const std::string path = (dir.path() / "probe.demo").string();

  HeadlessBackend direct;
  script(direct);
  const std::vector<Seen> expected = runProbe(direct, 100);
  ASSERT_EQ(expected.size(), 13u);  // frames 0..12; showing picture 12 ends it

  HeadlessBackend recorded;
  script(recorded);
  {
    DemoRecorder recorder(recorded, path);
    EXPECT_EQ(runProbe(recorder, 100), expected) << "the recorder must not change the run";
  }
  Demo demo = readDemoFile(path);
  EXPECT_EQ(demo.endFrame, 12) << "the frame limit's end is recorded";
  EXPECT_EQ(demo.frames.at(2).keys, (std::vector<std::string>{KeyRight, KeyLeft}));

  // The wrapped backend's own input is ignored, and the demo's end ends the run.
  HeadlessBackend other;
  other.keyAt(1, "z");
  other.mouseAt(0, 5, 5, 2);
  DemoPlayer player(other, demo);
  EXPECT_EQ(runProbe(player, 100), expected);
}

TEST(DemoBackends, AHandWrittenDemoCountsFramesAsTheHeadlessScriptDoes) {
  HeadlessBackend scripted;
  scripted.keyAt(0, KeyUp);
  scripted.typeAt(3, "ab");
  scripted.mouseAt(3, 100, 50, 1);
  scripted.keyAt(4, KeyEnter);
  scripted.mouseAt(6, 100, 50, 0);
  scripted.setFrameLimit(8);
  const std::vector<Seen> expected = runProbe(scripted, 100);

  HeadlessBackend plain;
  DemoPlayer player(plain, parseDemo("0 key up\n"
                                     "3 keys \"ab\"\n"
                                     "3 mouse 100 50 left\n"
                                     "4 key enter\n"
                                     "6 mouse 100 50\n"
                                     "8 end\n"));
  EXPECT_EQ(runProbe(player, 100), expected);
}

// A whole game: the title menu's Play, steering, a typed code, Esc back to the title, Play again,
// Esc, Load with a file name typed on the prompt screen, recorded on the headless backend and
// played back through tibo2's command line.
TEST(DemoBackends, ARecordedGameGivesTheSameTraceWhenPlayedBack) {
  game::test::TempDir dir;
  campaign::test::copyCampaign(dir.path());
  const std::string demoPath = (dir.path() / "game.demo").string();
  const std::string tracePath = (dir.path() / "game.trace").string();

  std::vector<std::string> recordedTrace;
  {
    HeadlessBackend backend;
    backend.mouseAt(0, 320, 50, 1);  // Play
    backend.mouseAt(1, 320, 50, 0);
    backend.keyAt(5, KeyRight);
    backend.keyAt(9, KeyRight);
    backend.keyAt(12, KeyUp);
    backend.typeAt(20, "NODEATH");
    backend.keyAt(40, KeyLeft);
    backend.keyAt(60, KeyEsc);
    backend.mouseAt(70, 320, 50, 1);  // Play again: the same level from its start
    backend.mouseAt(71, 320, 50, 0);
    backend.keyAt(80, KeyRight);
    backend.keyAt(81, KeyDown);
    backend.keyAt(100, KeyEsc);
    backend.mouseAt(110, 320, 65, 1);  // Load
    backend.mouseAt(111, 320, 65, 0);
    backend.typeAt(120, "1.lev\r");
    backend.keyAt(160, KeyRight);
    backend.setFrameLimit(200);
    DemoRecorder recorder(backend, demoPath);
    Machine machine(recorder);
    game::Game game(machine);
    game.onPlayFrame = [&](const game::Game& g) {
      recordedTrace.push_back(game::traceLine(machine.frameCount(), g.state));
    };
    campaign::test::InDirectory inRunDirectory(dir.path());
    EXPECT_THROW(game::runTibo2(game, ""), ProgramEnd);
    EXPECT_EQ(game.state.godMode, 1);
    EXPECT_EQ(game.state.levelFileName, "1.lev");
  }
  ASSERT_GT(recordedTrace.size(), 100u);

  EXPECT_EQ(runTibo2In(dir.path(), {"--headless", "--playdemo", demoPath, "--trace", tracePath}),
            0);
  EXPECT_EQ(readLines(tracePath), recordedTrace);
}

TEST(DemoBackends, Tibo2RefusesADemoThatDoesNotParse) {
  game::test::TempDir dir;
  const std::string path = (dir.path() / "bad.demo").string();
  writeText(path, "# steps\n10 key right\n12 key rihgt\n");
  testing::internal::CaptureStderr();
  int status = runTibo2In(dir.path(), {"--headless", "--playdemo", path});
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(said.find("bad.demo:3: unknown key 'rihgt'"), std::string::npos) << said;

  testing::internal::CaptureStderr();
  status = runTibo2In(dir.path(), {"--headless", "--playdemo", path + ".missing"});
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace tibo::kit
