// Wheel turns through the built editor: turns that pile up in one frame are recorded as a demo
// that replays, and turns made while the game or a question has the screen do not scroll after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hostile/hostile_files.h"
#include "tests/hostile/program_process.h"
#include "tests/support/level_fixtures.h"

namespace tibo::hostile {
namespace {

// tiboedit on KnownLevel playing `demo`, with a screenshot of frame `shotFrame`; answers the run
// and the screenshot's bytes.
struct EditorRun {
  ProgramRun run;
  std::string shot;
};
EditorRun editWith(const test_support::TemporaryDirectory& dir, const std::string& demo,
                   long shotFrame, std::vector<std::string> more = {}) {
  test_support::writeBytes(dir.at("known.lev"), KnownLevel);
  test_support::writeBytes(dir.at("in.demo"), demo);
  std::vector<std::string> options{"--headless", "--playdemo", "in.demo", "--screenshot-at",
                                   std::to_string(shotFrame) + ":shot.png"};
  options.insert(options.end(), more.begin(), more.end());
  options.push_back("known.lev");
  EditorRun result{runProgramIn(dir.path(), TIBOEDIT_PROGRAM, options), ""};
  result.shot = test_support::readBytes(dir.at("shot.png"));
  return result;
}

TEST(WheelTurns, TurnsPilingUpInOneFrameAreRecordedAsADemoThatReplays) {
  // Three moments of one frame: the editor reads the wheel once, after the first two.
  const std::string piled = "5 wheel 800 0\n5.1 wheel 800 0\n5.2 wheel 800 0\n20 end\n";
  const test_support::TemporaryDirectory dir;
  const EditorRun recorded = editWith(dir, piled, 15, {"--record", dir.at("recorded.demo")});
  ASSERT_EQ(recorded.run.status, 0) << recorded.run.output;
  const std::string recording = test_support::readBytes(dir.at("recorded.demo"));

  const test_support::TemporaryDirectory again;
  test_support::writeBytes(again.at("recorded.demo"), recording);
  const EditorRun replayed = editWith(again, recording, 15);
  ASSERT_EQ(replayed.run.status, 0) << replayed.run.output << "\n" << recording;
  EXPECT_EQ(replayed.shot, recorded.shot) << "the replay shows another picture";

  const test_support::TemporaryDirectory still;
  EXPECT_NE(editWith(still, "20 end\n", 15).shot, recorded.shot) << "the turns did not scroll";
}

TEST(WheelTurns, TurnsDuringAPlayTestOrAQuestionDoNotScrollAfterIt) {
  const struct {
    const char* what;
    std::string before, after;  // the demo's lines before and after the turns
  } cases[] = {
      // F5, then Esc in play brings the editor back.
      {"play-test", "3 key scan:3F\n", "30 key esc\n"},
      // BG col asks for a colour on the prompt screen.
      {"question", "3 mouse 420 5 left\n4 mouse 420 5\n", "30 keys \"6\" enter\n"},
  };
  const std::string turns = "10 wheel 1000 -1000\n11 wheel 1000 -1000\n12 wheel 7 3\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test_support::TemporaryDirectory turned, still;
    const EditorRun withTurns = editWith(turned, c.before + turns + c.after + "60 end\n", 50);
    const EditorRun without = editWith(still, c.before + c.after + "60 end\n", 50);
    ASSERT_EQ(withTurns.run.status, 0) << withTurns.run.output;
    ASSERT_EQ(without.run.status, 0) << without.run.output;
    EXPECT_EQ(withTurns.shot, without.shot);
  }
}

}  // namespace
}  // namespace tibo::hostile
