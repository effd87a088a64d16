// tibo2 remembers the furthest level of a chain in its state folder; --continue's Play goes on
// from there. Through the built program, each run's state kept below its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/hostile/program_process.h"
#include "tests/hostile/trace_lines.h"
#include "tests/support/level_fixtures.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;

// Tibo starts inside the goal's box: the level is won in its first frame.
constexpr std::string_view WonAtOnce =
    "640,200,100,80,150,100,14,1,\"1.lev\",1,0,1,0,0\r\n"
    "0,110,640,120\r\n";
// No floor: Tibo falls out of the level a few frames after each start, until the game is over.
constexpr std::string_view LostAtOnce = "640,200,500,10,300,100,14,1,\"x\",1,0,0,0,0\r\n";
constexpr const char* LostAtOnceStartX = "300";

// Play pressed on the title menu; `more` after it; the end at `end`.
std::string playDemo(const std::string& more, long end) {
  return "5 mouse 320 50 left\n8 mouse 320 50\n" + more + std::to_string(end) + " end\n";
}
// Level 0 won, the completion box's key, then every life lost on level 1 and the game-over
// screen's key, which ends the program.
const std::string ToTheGameOver = playDemo("40 key enter\n1500 key enter\n", 1600);
const std::string PlayOnly = playDemo("", 40);

struct Chain {
  test_support::TemporaryDirectory dir;
  Chain() {
    test_support::writeBytes(dir.at("0.lev"), WonAtOnce);
    test_support::writeBytes(dir.at("1.lev"), LostAtOnce);
  }
  fs::path progressFile() const {
    return dir.path() / PlayerStateFolder / "tibo2" / "progress.ini";
  }

  // tibo2 with `options` playing `demo`; answers the run and leaves the trace in trace.txt.
  ProgramRun play(const std::string& demo, std::vector<std::string> options = {}) const {
    test_support::writeBytes(dir.at("run.demo"), demo);
    options.insert(options.begin(),
                   {"--headless", "--playdemo", "run.demo", "--trace", "trace.txt"});
    return runProgramIn(dir.path(), TIBO2_PROGRAM, options);
  }
  std::vector<std::string> traceLines() const { return linesOf(dir.at("trace.txt")); }
};

TEST(GameProgress, ContinueGoesOnFromTheLevelReachedWithFiveLivesEachTime) {
  const Chain chain;
  const ProgramRun first = chain.play(ToTheGameOver);
  ASSERT_EQ(first.status, 0) << first.output;
  const std::vector<std::string> played = chain.traceLines();
  ASSERT_FALSE(played.empty());
  ASSERT_EQ(field(played.back(), 1), "1") << "level 1 was not entered";
  ASSERT_EQ(field(played.back(), 9), "-1") << "the game did not end in the game over";
  EXPECT_EQ(test_support::readBytes(chain.progressFile()),
            "# tibo2: the furthest level of a chain that a run has entered\nlevel = " +
                (fs::canonical(chain.dir.path()) / "1.lev").string() + "\nnumber = 1\n");

  // Twice: a run that goes on from level 1 remembers level 1 again.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(::testing::Message() << "--continue run " << run + 1);
    const ProgramRun continued = chain.play(PlayOnly, {"--continue"});
    ASSERT_EQ(continued.status, 0) << continued.output;
    EXPECT_EQ(continued.output, "");
    const std::vector<std::string> trace = chain.traceLines();
    ASSERT_FALSE(trace.empty()) << "Play entered no level";
    EXPECT_EQ(field(trace.front(), 1), "1");
    EXPECT_EQ(field(trace.front(), 2), LostAtOnceStartX);
    EXPECT_EQ(field(trace.front(), 9), "5");
  }
}

TEST(GameProgress, ARunWithoutContinueReadsNothingAndIsRemembered) {
  const Chain chain;
  ASSERT_EQ(chain.play(ToTheGameOver).status, 0);
  // Damaged since: a run that reads nothing does not complain of it, and replaces it.
  test_support::writeBytes(chain.progressFile(), "damaged\n");
  const ProgramRun fresh = chain.play(PlayOnly);
  ASSERT_EQ(fresh.status, 0) << fresh.output;
  EXPECT_EQ(fresh.output, "");
  const std::vector<std::string> trace = chain.traceLines();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(field(trace.front(), 1), "0");
  const std::string remembered = test_support::readBytes(chain.progressFile());
  EXPECT_NE(remembered.find("/1.lev\nnumber = 1\n"), std::string::npos) << remembered;
}

// Level 0 won, and the run ends while the completion box waits for its key (the window closed,
// a stop for the day): the next --continue starts at level 1 all the same.
TEST(GameProgress, ARunThatEndsAtTheCompletionBoxGoesOnFromTheNextLevel) {
  const Chain chain;
  const ProgramRun won = chain.play(PlayOnly);
  ASSERT_EQ(won.status, 0) << won.output;
  ASSERT_EQ(field(chain.traceLines().back(), 1), "0") << "level 1 was entered";
  const ProgramRun continued = chain.play(PlayOnly, {"--continue"});
  ASSERT_EQ(continued.status, 0) << continued.output;
  const std::vector<std::string> trace = chain.traceLines();
  ASSERT_FALSE(trace.empty()) << "Play entered no level";
  EXPECT_EQ(field(trace.front(), 1), "1");
  EXPECT_EQ(field(trace.front(), 9), "5");
}

// Load on the title menu of a run that continues plays the level typed as a run without the
// option would (its level number is not the chain's), and the chain's progress stays.
TEST(GameProgress, ALevelLoadedInARunThatContinuesLeavesTheChainsProgress) {
  const Chain chain;
  ASSERT_EQ(chain.play(ToTheGameOver).status, 0);
  const std::string reached = test_support::readBytes(chain.progressFile());
  test_support::writeBytes(chain.dir.at("other.lev"), LostAtOnce);
  const std::string loadOther =
      "5 mouse 320 65 left\n8 mouse 320 65\n12 keys \"other.lev\" enter\n";
  const ProgramRun loaded = chain.play(loadOther + "60 end\n", {"--continue"});
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  const std::vector<std::string> trace = chain.traceLines();
  ASSERT_FALSE(trace.empty()) << "Load entered no level";
  EXPECT_EQ(field(trace.front(), 1), "0");
  EXPECT_EQ(test_support::readBytes(chain.progressFile()), reached);
}

TEST(GameProgress, AMissingOrDamagedProgressFileStartsAtTheFirstLevelAndSaysSo) {
  const struct {
    const char* what;
    void (*make)(const fs::path& file);
    const char* says;
  } cases[] = {
      {"missing", [](const fs::path&) {}, "no progress remembered in"},
      {"empty", [](const fs::path& f) { test_support::writeBytes(f, ""); }, "is damaged"},
      {"cut short",
       [](const fs::path& f) { test_support::writeBytes(f, "level = /somewhere/1.lev\n"); },
       "is damaged"},
      {"number out of range",
       [](const fs::path& f) {
         test_support::writeBytes(f, "level = /somewhere/1.lev\nnumber = 40000\n");
       },
       "is damaged"},
      {"garbage", [](const fs::path& f) { test_support::writeBytes(f, "\x01\x02\xff"); },
       "is damaged"},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "not read"},
      // The campaign replaced or the folder moved since: not an error screen at every start.
      {"naming a level that is gone",
       [](const fs::path& f) {
         test_support::writeBytes(
             f, "level = " + (f.parent_path() / "gone" / "7.lev").string() + "\nnumber = 7\n");
       },
       "7.lev, is not there any more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Chain chain;
    fs::create_directories(chain.progressFile().parent_path());
    c.make(chain.progressFile());
    const ProgramRun run = chain.play(PlayOnly, {"--continue"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Play starts at the first level"), std::string::npos) << run.output;
    const std::vector<std::string> trace = chain.traceLines();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(field(trace.front(), 1), "0");
  }
}

}  // namespace
}  // namespace tibo::hostile
