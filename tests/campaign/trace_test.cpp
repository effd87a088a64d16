#include <gtest/gtest.h>

#include "editor/program_info.h"
#include "game/program_info.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "platform/program.h"
#include "tests/campaign/campaign_support.h"
#include "tests/game/game_harness.h"

namespace tibo::campaign::test {
namespace {

struct TraceLine {
  long frame = 0;
  long lives = 0;
  long walkFrame = 0;
};

std::vector<TraceLine> readTrace(const std::filesystem::path& path) {
  std::vector<TraceLine> trace;
  for (const std::string& text : readLines(path)) {
    std::istringstream in(text);
    long levelNumber, x, y, speedX, speedY, facing, jumpUsed;
    TraceLine line;
    in >> line.frame >> levelNumber >> x >> y >> speedX >> speedY >> facing >> line.walkFrame >>
        jumpUsed >> line.lives;
    trace.push_back(line);
  }
  return trace;
}

size_t firstLineWithLives(const std::vector<TraceLine>& trace, long lives) {
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].lives == lives) return i;
  }
  return trace.size();
}

// A frame that loses a life shows the death pictures before the next frame, and the trace numbers
// it as it began: the number a demo gives the key that frame reads.
TEST(Trace, AFrameThatLosesALifeHasTheNumberItBeganWith) {
  game::test::TempDir dir;
  writeBytes(dir.path() / "fall.lev", "400,150,340,100,200,100,14,1,\"x\",1,0,0,0,0\r\n");
  const std::filesystem::path plain = dir.path() / "plain.trace";
  ASSERT_EQ(runTibo2In(dir.path(),
                       {"--headless", "--frames", "200", "--trace", plain.string(), "fall.lev"}),
            0);
  const std::vector<TraceLine> trace = readTrace(plain);
  const size_t death = firstLineWithLives(trace, 4);
  ASSERT_LT(death + 1, trace.size()) << "Tibo falls out with nothing to stand on";
  for (size_t i = 0; i < death; ++i) EXPECT_EQ(trace[i + 1].frame, trace[i].frame + 1) << i;
  EXPECT_EQ(trace[death + 1].frame, trace[death].frame + 130) << "129 death pictures between";
  EXPECT_EQ(trace[death].walkFrame, 2);

  // A key for that frame number steers the frame that falls out: the walk frame moves on, which
  // the respawn leaves as it is.
  const std::filesystem::path demo = dir.path() / "key.demo";
  const std::filesystem::path keyed = dir.path() / "keyed.trace";
  writeBytes(demo, std::to_string(trace[death].frame) + " key right\n");
  ASSERT_EQ(runTibo2In(dir.path(), {"--headless", "--frames", "200", "--playdemo", demo.string(),
                                    "--trace", keyed.string(), "fall.lev"}),
            0);
  const std::vector<TraceLine> steered = readTrace(keyed);
  ASSERT_EQ(firstLineWithLives(steered, 4), death);
  EXPECT_EQ(steered[death].frame, trace[death].frame);
  EXPECT_EQ(steered[death].walkFrame, 3);
}

// A trace that cannot be written ends the run before the game starts, as any failure before the
// first level entry does: a message and status 1, not a run without its trace.
TEST(Trace, ATraceThatCannotBeWrittenEndsTheRunWithStatus1) {
  game::test::TempDir dir;
  writeBytes(dir.path() / "fall.lev", "400,150,340,100,200,100,14,1,\"x\",1,0,0,0,0\r\n");
  const struct {
    const char* what;
    std::filesystem::path trace;
    const char* ending;  // of the one line on standard error
  } cases[] = {
      {"in a missing directory", dir.path() / "missing" / "play.trace", " (error 76)\n"},
      {"a directory", dir.path(), " (error 75)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::internal::CaptureStderr();
    const int status = runTibo2In(
        dir.path(), {"--headless", "--frames", "20", "--trace", c.trace.string(), "fall.lev"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(err.starts_with("tibo2: ") && err.ends_with(c.ending)) << err;
    EXPECT_NE(err.find(c.trace.string()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

struct RunOutput {
  int status = 0;
  bool bodyRan = false;
  std::string out;
  std::string err;
};

RunOutput runAs(const platform::ProgramInfo& info, std::vector<std::string> words) {
  words.insert(words.begin(), info.executable);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  RunOutput run;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run.status = platform::runProgram(static_cast<int>(words.size()), argv.data(), info,
                                    [&run](pc::Machine&, const platform::ProgramOptions&) {
                                      run.bodyRan = true;
                                      return 0;
                                    });
  run.err = testing::internal::GetCapturedStderr();
  run.out = testing::internal::GetCapturedStdout();
  return run;
}

// The editor has no frames of play: --trace there is a mistake, not an empty file.
TEST(Trace, OnlyTheGameTakesATrace) {
  game::test::TempDir dir;
  const std::string trace = (dir.path() / "edit.trace").string();
  const RunOutput editor =
      runAs(editor::tiboeditProgramInfo(), {"--headless", "--frames", "3", "--trace", trace});
  EXPECT_EQ(editor.status, 2);
  EXPECT_FALSE(editor.bodyRan);
  EXPECT_NE(editor.err.find("tiboedit: option '--trace' writes frames of play"), std::string::npos)
      << editor.err;
  EXPECT_FALSE(std::filesystem::exists(trace));

  const RunOutput game =
      runAs(game::tibo2ProgramInfo(), {"--headless", "--frames", "3", "--trace", trace});
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_TRUE(game.bodyRan);
}

}  // namespace
}  // namespace tibo::campaign::test
