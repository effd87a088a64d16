#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/play_trace.h"
#include "game/screens.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/demo/demo.h"
#include "platform/demo/demo_backends.h"
#include "platform/headless/headless_backend.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"
#include "tests/support/temporary_directory.h"

namespace tibo::platform {
namespace {

using campaign::test::readLines;
using campaign::test::runTibo2In;
using campaign::test::writeBytes;

// What a program sees in one frame: the key it reads and the mouse driver's two answers.
struct Seen {
  long frame;
  std::string key;
  int16_t buttons, x, y;
  int16_t buttonsAgain;
  bool operator==(const Seen&) const = default;
};

// A program that reads one key and then the mouse twice each frame, as the game's title menu reads
// a key before the mouse, until the backend ends the run or `frames` pictures were shown.
std::vector<Seen> runProbe(pc::Backend& backend, long frames) {
  pc::Machine machine(backend);
  std::vector<Seen> seen;
  try {
    while (machine.frameCount() < frames) {
      std::string key = machine.inkey();
      int16_t ax = 3, bx = 0, cx = 0, dx = 0;
      machine.mouseDriver(ax, bx, cx, dx);
      int16_t again = 3, buttonsAgain = 0, ignoredX = 0, ignoredY = 0;
      machine.mouseDriver(again, buttonsAgain, ignoredX, ignoredY);
      seen.push_back({machine.frameCount(), key, bx, cx, dx, buttonsAgain});
      machine.present();
    }
  } catch (const pc::ProgramEnd&) {
  }
  return seen;
}

// Input that arrives while a frame is under way, as on the desktop: each key or pointer change is
// delivered at a chosen poll of a frame (0 the poll after the frame's picture, 1 on the mouse
// driver's readings), or at the first poll after that one when the frame makes no such poll.
class PollScriptedBackend : public HeadlessBackend {
 public:
  void keyAtPoll(long frame, int poll, const std::string& key) {
    input_[{frame, poll}].keys.push_back(key);
  }
  void typeAtPoll(long frame, int poll, std::string_view text) {
    for (char c : text) keyAtPoll(frame, poll, std::string(1, c));
  }
  void mouseAtPoll(long frame, int poll, int x, int y, int buttons) {
    input_[{frame, poll}].pointer = pc::PointerReading{x, y, buttons};
    input_[{frame, poll}].movesPointer = true;
  }

  void poll(pc::Machine& machine) override {
    HeadlessBackend::poll(machine);
    const long frame = machine.frameCount();
    pollOfFrame_ = frame == frame_ ? pollOfFrame_ + 1 : 0;
    frame_ = frame;
    while (!input_.empty() && input_.begin()->first <= std::pair{frame, pollOfFrame_}) {
      const Input& input = input_.begin()->second;
      for (const std::string& key : input.keys) machine.keyboard().push(key);
      if (input.movesPointer) pointer_ = input.pointer;
      input_.erase(input_.begin());
    }
  }
  pc::PointerReading pointer() override { return pointer_; }

 private:
  struct Input {
    std::vector<std::string> keys;
    bool movesPointer = false;
    pc::PointerReading pointer;
  };
  std::map<std::pair<long, int>, Input> input_;
  long frame_ = -1;
  int pollOfFrame_ = 0;
  pc::PointerReading pointer_;
};

void script(HeadlessBackend& backend) {
  backend.keyAt(0, pc::KeyUp);
  backend.keyAt(2, pc::KeyRight);
  backend.keyAt(2, pc::KeyLeft);  // two keys in one frame reach the program a frame apart
  backend.typeAt(5, "ab");
  backend.mouseAt(1, 10, 20, 1);
  backend.mouseAt(6, 30, 40, 0);
  backend.keyAt(9, pc::KeyEsc);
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
  EXPECT_EQ(demo.frames.at(2).keys, (std::vector<std::string>{pc::KeyRight, pc::KeyLeft}));

  // The wrapped backend's own input is ignored, and the demo's end ends the run.
  HeadlessBackend other;
  other.keyAt(1, "z");
  other.mouseAt(0, 5, 5, 2);
  DemoPlayer player(other, demo);
  EXPECT_EQ(runProbe(player, 100), expected);
}

// A key that arrives at the mouse driver's reading is read by the next frame's key read, and a
// click can begin and end within one frame; both come back at the same poll.
TEST(DemoBackends, InputAtLaterPollsOfAFrameIsPlayedBackAtThoseSamePolls) {
  game::test::TempDir dir;
  const std::string path = (dir.path() / "polls.demo").string();
  auto script = [](PollScriptedBackend& backend) {
    backend.keyAtPoll(3, 1, pc::KeyRight);
    backend.keyAtPoll(3, 2, pc::KeyLeft);
    backend.mouseAtPoll(5, 1, 50, 60, 1);
    backend.mouseAtPoll(5, 2, 50, 60, 0);
    backend.keyAtPoll(7, 9, "q");  // frame 7 makes no tenth poll: it comes at frame 8's first
    backend.setFrameLimit(10);
  };
  PollScriptedBackend direct;
  script(direct);
  const std::vector<Seen> expected = runProbe(direct, 100);
  ASSERT_EQ(expected.size(), 11u);
  EXPECT_EQ(expected[4].key, pc::KeyRight) << "read by the frame after the one it arrived in";
  EXPECT_EQ(expected[5].buttons, 1);
  EXPECT_EQ(expected[5].buttonsAgain, 0);

  PollScriptedBackend recorded;
  script(recorded);
  {
    DemoRecorder recorder(recorded, path);
    EXPECT_EQ(runProbe(recorder, 100), expected);
  }
  const std::vector<std::string> lines = readLines(path);
  for (const char* line : {"3.1 key right", "3.2 key left", "5.1 mouse 50 60 left",
                           "5.2 mouse 50 60", "8 key \"q\"", "10 end"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  HeadlessBackend plain;
  DemoPlayer player(plain, readDemoFile(path));
  EXPECT_EQ(runProbe(player, 100), expected);
}

TEST(DemoBackends, AHandWrittenDemoCountsFramesAsTheHeadlessScriptDoes) {
  HeadlessBackend scripted;
  scripted.keyAt(0, pc::KeyUp);
  scripted.typeAt(3, "ab");
  scripted.mouseAt(3, 100, 50, 1);
  scripted.keyAt(4, pc::KeyEnter);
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

TEST(DemoBackends, ARecordingPassesTheWheelThroughAndAPlayedDemoHasNone) {
  HeadlessBackend wrapped;
  wrapped.wheelAt(0, pc::WheelTurn{2, 1});
  pc::Machine probe(wrapped);
  probe.inkey();  // delivers frame 0's input
  DemoPlayer player(wrapped, parseDemo("0 key up\n"));
  EXPECT_EQ(player.wheel(), (pc::WheelTurn{0, 0}));
  const test_support::TemporaryDirectory dir;
  DemoRecorder recorder(wrapped, dir.at("demo.txt"));
  EXPECT_EQ(recorder.wheel(), (pc::WheelTurn{2, 1}));
}

// The wheel is read beside the mouse driver, once a frame after its polls; a recorded turn comes
// back at the same poll, and the wrapped backend's own turns are not the demo's input.
TEST(DemoBackends, WheelTurnsInARecordingComeBackAtTheSameFrames) {
  const auto runWheelProbe = [](pc::Backend& backend) {
    pc::Machine machine(backend);
    std::vector<std::pair<long, pc::WheelTurn>> turns;
    try {
      for (;;) {
        machine.inkey();
        int16_t ax = 3, bx = 0, cx = 0, dx = 0;
        machine.mouseDriver(ax, bx, cx, dx);
        const pc::WheelTurn turn = machine.mouseWheel();
        if (turn != pc::WheelTurn{}) turns.emplace_back(machine.frameCount(), turn);
        machine.present();
      }
    } catch (const pc::ProgramEnd&) {
    }
    return turns;
  };
  const auto script = [](HeadlessBackend& backend) {
    backend.wheelAt(0, pc::WheelTurn{1, 0});
    backend.wheelAt(3, pc::WheelTurn{-2, 0});
    backend.wheelAt(3, pc::WheelTurn{0, 1});
    backend.wheelAt(7, pc::WheelTurn{0, -3});
    backend.setFrameLimit(10);
  };
  HeadlessBackend direct;
  script(direct);
  const auto expected = runWheelProbe(direct);
  ASSERT_EQ(expected.size(), 3u);

  const test_support::TemporaryDirectory dir;
  HeadlessBackend recorded;
  script(recorded);
  {
    DemoRecorder recorder(recorded, dir.at("wheel.demo"));
    EXPECT_EQ(runWheelProbe(recorder), expected);
  }
  HeadlessBackend other;
  other.wheelAt(1, pc::WheelTurn{5, 5});
  DemoPlayer player(other, readDemoFile(dir.at("wheel.demo")));
  EXPECT_EQ(runWheelProbe(player), expected);
}

// Runs tibo2 from its title menu on `backend` in `dir`, recording its input to `demoPath`; answers
// its trace and leaves the game as the run ended it in `ended`.
std::vector<std::string> recordTibo2(pc::Backend& backend, const std::filesystem::path& dir,
                                     const std::string& demoPath,
                                     game::GameState* ended = nullptr) {
  std::vector<std::string> trace;
  DemoRecorder recorder(backend, demoPath);
  pc::Machine machine(recorder);
  game::Game game(machine);
  game.onPlayFrame = [&trace](const game::Game& g) {
    trace.push_back(game::traceLine(g.playFrameStart, g.state));
  };
  campaign::test::InDirectory inRunDirectory(dir);
  EXPECT_THROW(game::runTibo2(game, ""), pc::ProgramEnd) << "the frame limit ends the run";
  if (ended) *ended = game.state;
  return trace;
}

std::vector<std::string> playedBackTrace(const std::filesystem::path& dir,
                                         const std::string& demoPath) {
  const std::string tracePath = (dir / "played.trace").string();
  EXPECT_EQ(runTibo2In(dir, {"--headless", "--playdemo", demoPath, "--trace", tracePath}), 0);
  return readLines(tracePath);
}

// A whole game: the title menu's Play, steering, a typed code, Esc back to the title, Play again,
// Esc, Load with a file name typed on the prompt screen, recorded on the headless backend and
// played back through tibo2's command line.
TEST(DemoBackends, ARecordedGameGivesTheSameTraceWhenPlayedBack) {
  game::test::TempDir dir;
  campaign::test::copyCampaign(dir.path());
  const std::string demoPath = (dir.path() / "game.demo").string();

  HeadlessBackend backend;
  backend.mouseAt(0, 320, 50, 1);  // Play
  backend.mouseAt(1, 320, 50, 0);
  backend.keyAt(5, pc::KeyRight);
  backend.keyAt(9, pc::KeyRight);
  backend.keyAt(12, pc::KeyUp);
  backend.typeAt(20, "NODEATH");
  backend.keyAt(40, pc::KeyLeft);
  backend.keyAt(60, pc::KeyEsc);
  backend.mouseAt(70, 320, 50, 1);  // Play again: the same level from its start
  backend.mouseAt(71, 320, 50, 0);
  backend.keyAt(80, pc::KeyRight);
  backend.keyAt(81, pc::KeyDown);
  backend.keyAt(100, pc::KeyEsc);
  backend.mouseAt(110, 320, 65, 1);  // Load
  backend.mouseAt(111, 320, 65, 0);
  backend.typeAt(120, "1.lev\r");
  backend.keyAt(160, pc::KeyRight);
  backend.setFrameLimit(200);
  game::GameState ended;
  const std::vector<std::string> recordedTrace = recordTibo2(backend, dir.path(), demoPath, &ended);
  EXPECT_EQ(ended.godMode, 1);
  EXPECT_EQ(ended.levelFileName, "1.lev");
  ASSERT_GT(recordedTrace.size(), 100u);
  EXPECT_EQ(playedBackTrace(dir.path(), demoPath), recordedTrace);
}

// On the desktop keys also arrive at the mouse driver's readings. The title menu reads its key
// before the mouse, play reads the mouse first: a key that comes with the click on Play is thrown
// away by no one and steers the first frame of play, which a playback by frame alone gets wrong.
TEST(DemoBackends, KeysArrivingWithinAFrameOnTheTitleAndInPlayReplayExactly) {
  game::test::TempDir dir;
  campaign::test::copyCampaign(dir.path());
  const std::string demoPath = (dir.path() / "desktop.demo").string();

  PollScriptedBackend backend;
  backend.mouseAtPoll(2, 1, 320, 50, 1);  // Play, at the title menu's reading of the mouse
  backend.keyAtPoll(2, 1, pc::KeyRight);
  backend.mouseAtPoll(3, 1, 320, 50, 0);
  backend.keyAtPoll(10, 1, pc::KeyRight);
  backend.keyAtPoll(14, 1, pc::KeyUp);
  backend.keyAtPoll(20, 0, pc::KeyLeft);
  backend.keyAtPoll(20, 1, pc::KeyLeft);
  backend.keyAtPoll(40, 1, pc::KeyEsc);
  backend.mouseAtPoll(50, 1, 320, 50, 1);  // Play again
  backend.keyAtPoll(50, 1, pc::KeyLeft);
  backend.mouseAtPoll(51, 1, 320, 50, 0);
  backend.keyAtPoll(60, 2, pc::KeyUp);  // a poll play never makes: the next frame's first
  backend.setFrameLimit(80);
  const std::vector<std::string> recordedTrace = recordTibo2(backend, dir.path(), demoPath);
  ASSERT_GT(recordedTrace.size(), 40u);
  EXPECT_EQ(recordedTrace.front().substr(0, 13), "2 0 70 160 9 ")
      << "the key that came with the click steers the first frame of play";
  EXPECT_EQ(playedBackTrace(dir.path(), demoPath), recordedTrace);
}

// The error screen's Reset leads, with no level named on the command line, to the title menu,
// whose reading of the mouse in the same frame already sees the button let go. Both readings
// must come back, or the replay stays on the error screen.
TEST(DemoBackends, APressAndReleaseWithinOneFrameOnTheErrorScreenReplays) {
  game::test::TempDir dir;
  campaign::test::copyCampaign(dir.path());
  const std::string demoPath = (dir.path() / "reset.demo").string();

  PollScriptedBackend backend;
  backend.mouseAtPoll(2, 1, 320, 65, 1);  // Load
  backend.mouseAtPoll(3, 1, 320, 65, 0);
  backend.typeAtPoll(10, 0, "missing.lev\r");
  backend.mouseAtPoll(30, 1, 285, 140, 1);  // Reset, pressed and let go in frame 30
  backend.mouseAtPoll(30, 2, 285, 140, 0);
  backend.mouseAtPoll(40, 1, 320, 50, 1);  // Play, from the title menu that Reset led to
  backend.mouseAtPoll(41, 1, 320, 50, 0);
  backend.keyAtPoll(45, 1, pc::KeyRight);
  backend.setFrameLimit(70);
  const std::vector<std::string> recordedTrace = recordTibo2(backend, dir.path(), demoPath);
  ASSERT_FALSE(recordedTrace.empty()) << "Reset and Play led to level 0";
  EXPECT_EQ(recordedTrace.front().substr(0, 3), "40 ");
  EXPECT_EQ(playedBackTrace(dir.path(), demoPath), recordedTrace);
}

// --record on the command line, over a demo being played: the recording plays back the same run.
TEST(DemoBackends, Tibo2RecordsWhatItPlaysFromItsCommandLine) {
  game::test::TempDir dir;
  campaign::test::copyCampaign(dir.path());
  const std::string handPath = (dir.path() / "hand.demo").string();
  const std::string recordPath = (dir.path() / "again.demo").string();
  const std::string firstTrace = (dir.path() / "first.trace").string();
  writeBytes(handPath,
             "0 mouse 320 50 left  # Play\n"
             "1 mouse 320 50\n"
             "4 key right\n"
             "9 key up\n"
             "15 keys \"RAINBOW\"\n"
             "30 key left\n"
             "30.1 key right  # with play's reading of the mouse: read in frame 31\n"
             "60 end\n");
  ASSERT_EQ(runTibo2In(dir.path(), {"--headless", "--playdemo", handPath, "--record", recordPath,
                                    "--trace", firstTrace}),
            0);
  const std::vector<std::string> first = readLines(firstTrace);
  ASSERT_GT(first.size(), 50u);
  // The keys are recorded at the polls that delivered them; the pointer at the readings that saw
  // it.
  auto keysOf = [](const Demo& demo) {
    std::map<DemoMoment, std::vector<std::string>> keys;
    for (const auto& [moment, input] : demo.frames) {
      if (!input.keys.empty()) keys[moment] = input.keys;
    }
    return keys;
  };
  EXPECT_EQ(keysOf(readDemoFile(recordPath)), keysOf(readDemoFile(handPath)));
  EXPECT_EQ(playedBackTrace(dir.path(), recordPath), first);
}

TEST(DemoBackends, Tibo2RefusesADemoThatDoesNotParse) {
  game::test::TempDir dir;
  const std::string path = (dir.path() / "bad.demo").string();
  writeBytes(path, "# steps\n10 key right\n12 key rihgt\n");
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
}  // namespace tibo::platform
