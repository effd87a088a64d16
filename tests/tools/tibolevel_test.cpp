#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/level_fixtures.h"
#include "tests/support/unprivileged_child.h"
#include "tools/tibolevel/subcommands.h"

namespace tibo::tibolevel {
namespace {

using test_support::ExampleLevelBytes;
using test_support::readBytes;
using test_support::TemporaryDirectory;
using test_support::writeBytes;

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Gives runTibolevel a string stream for each of its outputs, so a test can tell results from
// messages. The arguments start at the subcommand; no program name comes first.
ToolRun run(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const int exitCode = runTibolevel(arguments, out, err);
  return {exitCode, out.str(), err.str()};
}

TEST(Tibolevel, CheckPrintsTheHeaderFieldsAndCounts) {
  TemporaryDirectory dir;
  writeBytes(dir.at("0.lev"), ExampleLevelBytes);
  const ToolRun result = run({"check", dir.at("0.lev")});
  EXPECT_EQ(result.exitCode, ExitSuccess);
  // Compared whole, so the order of the fields, the quotes round the name and the gravity written
  // as .5 without a leading zero are all fixed here.
  EXPECT_EQ(result.out,
            "width 400\nheight 150\ngoalX 340\ngoalY 100\nstartX 20\nstartY 100\n"
            "tiboColor 14\nbackgroundColor 1\nnextLevel \"0.lev\"\ngravity .5\n"
            "wallCount 1\nplatformCount 2\ntextCount 1\nwarpCount 1\n");
  EXPECT_EQ(result.err, "");
}

TEST(Tibolevel, CheckReportsTheErrorNumberOnOneLine) {
  TemporaryDirectory dir;
  // The last four header numbers count walls, platforms, texts and warps. This file announces 1,
  // 2, 1 and 1 but ends after the header; many.lev asks for 101 walls; giant.lev holds one text of
  // 1,048,576 characters.
  writeBytes(dir.at("short.lev"), "400,150,340,100,20,100,14,1,\"0.lev\",.5,1,2,1,1\r\n");
  writeBytes(dir.at("many.lev"), "200,75,0,0,0,0,7,0,\"x\",1,101,0,0,0\r\n");
  writeBytes(dir.at("giant.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,1,0\r\n0,0,\"" +
                                      std::string(1 << 20, 'W') + "\",15\r\n");
  const struct {
    std::string file;
    std::string prefix;
  } cases[] = {
      {dir.at("short.lev"), "error 62: "},
      {dir.at("missing.lev"), "error 53: "},
      {dir.at("many.lev"), "error 9: "},
      {dir.at("giant.lev"), "error 15: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun result = run({"check", c.file});
    EXPECT_EQ(result.exitCode, ExitFailure);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(c.prefix, 0), 0u) << result.err;
    // The first newline must also be the last character, which makes the message exactly one line.
    // An empty message would pass this comparison, with npos on both sides, so the prefix check
    // above is needed too.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
}

TEST(Tibolevel, CopyWritesWhatTheEditorWouldSave) {
  TemporaryDirectory dir;
  writeBytes(dir.at("in.lev"), ExampleLevelBytes);
  EXPECT_EQ(run({"copy", dir.at("in.lev"), dir.at("out.lev")}).exitCode, ExitSuccess);
  EXPECT_EQ(readBytes(dir.at("out.lev")), ExampleLevelBytes);

  // A hand-written file comes out in the writer's spelling.
  writeBytes(dir.at("hand.lev"), " 200, 75,0,0,0,0,7,0,x,0.50,0,0,0,0\n");
  // The spaces go, x gains quotes, 0.50 becomes .5 and the bare line feed becomes a carriage
  // return and line feed.
  EXPECT_EQ(run({"copy", dir.at("hand.lev"), dir.at("clean.lev")}).exitCode, ExitSuccess);
  EXPECT_EQ(readBytes(dir.at("clean.lev")), "200,75,0,0,0,0,7,0,\"x\",.5,0,0,0,0\r\n");

  const ToolRun missing = run({"copy", dir.at("none.lev"), dir.at("never.lev")});
  EXPECT_EQ(missing.exitCode, ExitFailure);
  EXPECT_EQ(missing.err.rfind("error 53: ", 0), 0u);
  // A source that cannot be read must not leave an empty target behind.
  EXPECT_FALSE(std::filesystem::exists(dir.at("never.lev")));
}

// An output that cannot be written fails with its error number and leaves what was there.
TEST(Tibolevel, CopyToAnUnwritableFileFailsAndLeavesTheTargetAsItWas) {
  TemporaryDirectory dir;
  writeBytes(dir.at("in.lev"), ExampleLevelBytes);
  std::filesystem::create_directory(dir.at("adir"));
  // Each target fails for a different reason. The third uses the source file itself as if it were
  // a directory, so that case could also damage the input.
  const struct {
    const char* what;
    std::string out;
    const char* prefix;
  } cases[] = {
      {"a directory", dir.at("adir"), "error 75: "},
      {"in a missing directory", dir.at("none/out.lev"), "error 76: "},
      {"below a file", dir.at("in.lev/out.lev"), "error 76: "},
      {"an empty name", "", "error 64: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun result = run({"copy", dir.at("in.lev"), c.out});
    EXPECT_EQ(result.exitCode, ExitFailure);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(c.prefix, 0), 0u) << result.err;
  }
  // Checked after all the cases: no stray file in the directory, no missing parent created, and
  // the source unchanged.
  EXPECT_TRUE(std::filesystem::is_empty(dir.at("adir")));
  EXPECT_FALSE(std::filesystem::exists(dir.at("none")));
  EXPECT_EQ(readBytes(dir.at("in.lev")), ExampleLevelBytes);

  // A read-only directory binds an ordinary user (root writes there anyway).
  std::filesystem::create_directory(dir.at("locked"));
  writeBytes(dir.at("locked/old.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  // mkdtemp-style directories are open to their owner alone, so without this the child, once it is
  // another user, could not reach in.lev and would fail for the wrong reason.
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  std::filesystem::permissions(dir.at("locked"), std::filesystem::perms(0555));
  // Only the exit code comes back from the child; its captured text is lost with it. When the
  // tests do not run as root, the child keeps the current user, whom the directory's mode binds
  // already.
  const std::optional<int> child = test_support::runInChildWithoutRoot([&] {
    return run({"copy", dir.at("in.lev"), dir.at("locked/old.lev")}).exitCode;
  });
  // An ordinary user can delete old.lev only while its directory is writable, and the skip below
  // leaves the test at once, so the mode is restored before anything else.
  std::filesystem::permissions(dir.at("locked"), std::filesystem::perms(0755));
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, ExitFailure);
  EXPECT_EQ(readBytes(dir.at("locked/old.lev")), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
}

// Every refusal of solve's command line, and the values at the ends of each range, which it takes.
TEST(Tibolevel, SolveRefusesAWrongCommandLineWithUsage) {
  TemporaryDirectory dir;
  // Tibo starts on a floor inside the goal box.
  const std::string level = dir.at("goal.lev");
  // The accepted command lines must also find a route, even with --max-frames 1, so the level has
  // to be solved within a single frame.
  writeBytes(level, "400,150,50,70,100,90,14,1,\"x\",1,0,1,0,0\r\n0,100,400,110\r\n");
  const struct {
    std::vector<std::string> arguments;
    const char* problem;  // nullptr: taken
  } cases[] = {
      {{"solve"}, ""},  // fewer operands than the subcommand takes: only its usage line
      {{"solve", "--min-gap", "3"}, "a level file is needed"},
      {{"solve", level, "--min-gap"}, "--min-gap needs a value"},
      {{"solve", level, "--max-frames"}, "--max-frames needs a value"},
      {{"solve", level, "--demo"}, "--demo needs a value"},
      {{"solve", level, "--min-gap", "0"}, "--min-gap takes a whole number from 1 to 128"},
      {{"solve", level, "--min-gap", "129"}, "--min-gap takes a whole number from 1 to 128"},
      {{"solve", level, "--min-gap", "3x"}, "--min-gap takes a whole number from 1 to 128"},
      {{"solve", level, "--min-gap", ""}, "--min-gap takes a whole number from 1 to 128"},
      {{"solve", level, "--max-frames", "0"}, "--max-frames takes a whole number from 1 to 65535"},
      {{"solve", level, "--max-frames", "65536"},
       "--max-frames takes a whole number from 1 to 65535"},
      {{"solve", level, "--max-frames", "x"}, "--max-frames takes a whole number from 1 to 65535"},
      {{"solve", level, "--max-frames", "-5"}, "--max-frames takes a whole number from 1 to 65535"},
      {{"solve", level, "--speed", "3"}, "unexpected argument \"--speed\""},
      {{"solve", "--speed", level}, "unexpected argument \"--speed\""},
      {{"solve", level, "--min-gap", "1"}, nullptr},
      {{"solve", level, "--min-gap", "128"}, nullptr},
      {{"solve", level, "--max-frames", "1"}, nullptr},
      {{"solve", level, "--max-frames", "65535"}, nullptr},
  };
  for (const auto& c : cases) {
    std::string line;
    // Brackets keep an empty argument visible in the trace, as [].
    for (const std::string& word : c.arguments) line += "[" + word + "]";
    SCOPED_TRACE(line);
    const ToolRun result = run(c.arguments);
    if (c.problem == nullptr) {
      EXPECT_EQ(result.exitCode, ExitSuccess) << result.err;
      EXPECT_EQ(result.out.rfind("solved in ", 0), 0u) << result.out;
      continue;
    }
    EXPECT_EQ(result.exitCode, ExitUsage);
    EXPECT_EQ(result.out, "");
    // A row with an empty problem skips only this comparison; the exit code, the silent standard
    // output and the usage line are still required of it.
    if (*c.problem != '\0') {
      EXPECT_EQ(result.err.rfind("tibolevel solve: " + std::string(c.problem) + "\n", 0), 0u)
          << result.err;
    }
    EXPECT_NE(result.err.find("usage: tibolevel solve"), std::string::npos) << result.err;
  }
  // Kept out of the table because the message quotes a path known only at run time, while the
  // table's problems are string literals.
  const ToolRun twoLevels = run({"solve", level, level});
  EXPECT_EQ(twoLevels.exitCode, ExitUsage);
  EXPECT_NE(twoLevels.err.find("unexpected argument \"" + level + "\""), std::string::npos)
      << twoLevels.err;
}

// What copy writes, copy reads again: the largest double is written with its digits cut toward
// zero, not rounded up past the range.
TEST(Tibolevel, CopyOfTheLargestGravityReadsBack) {
  TemporaryDirectory dir;
  writeBytes(dir.at("top.lev"), "200,75,0,0,0,0,7,0,\"x\",1.7976931348623157D+308,0,0,0,0\r\n");
  // The source has 17 digits and the writer keeps 16. Rounding 1.7976931348623157 up would give
  // 1.797693134862316, which at D+308 is beyond the largest double and could not be read again.
  // The second copy must equal the first, so the spelling is stable.
  constexpr std::string_view Written =
      "200,75,0,0,0,0,7,0,\"x\",1.797693134862315D+308,0,0,0,0\r\n";
  ASSERT_EQ(run({"copy", dir.at("top.lev"), dir.at("once.lev")}).exitCode, ExitSuccess);
  EXPECT_EQ(readBytes(dir.at("once.lev")), Written);
  const ToolRun again = run({"copy", dir.at("once.lev"), dir.at("twice.lev")});
  EXPECT_EQ(again.exitCode, ExitSuccess) << again.err;
  EXPECT_EQ(readBytes(dir.at("twice.lev")), Written);
}

TEST(Tibolevel, CommandLineMistakesExitWithUsage) {
  const ToolRun help = run({"--help"});
  EXPECT_EQ(help.exitCode, ExitSuccess);
  EXPECT_NE(help.out.find("usage: tibolevel"), std::string::npos);
  for (const Subcommand& subcommand : subcommands()) {
    EXPECT_NE(help.out.find(subcommand.name), std::string::npos) << subcommand.name;
  }

  // Every help reads in a terminal of 80 columns.
  for (const std::vector<std::string>& asked :
       {std::vector<std::string>{"--help"}, {"solve", "--help"}, {"grade", "--help"}}) {
    const ToolRun shown = run(asked);
    EXPECT_EQ(shown.exitCode, ExitSuccess) << asked.front();
    std::istringstream lines(shown.out + shown.err);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << asked.front() << ": " << line;
    }
  }

  const std::vector<std::string> mistakes[] = {{}, {"frob"}, {"check"}, {"copy", "only-one"}};
  for (const auto& arguments : mistakes) {
    const ToolRun result = run(arguments);
    EXPECT_EQ(result.exitCode, ExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage: tibolevel"), std::string::npos) << result.err;
  }
}

// Across a short pit timing hardly matters; across the long one only an exact hop onto a pillar
// 2 pixels wide gets Tibo over.
constexpr const char* ShortPit =
    "900,200,400,70,20,90,14,1,\"x\",1,0,2,0,0\r\n0,100,200,115\r\n300,100,900,115\r\n";
// The platforms span 0 to 200, 420 to 422 and 900 to 1400, which leaves gaps of 220 and 478 pixels
// on either side of the pillar. In ShortPit the single gap is 100 pixels.
constexpr const char* PillarPit =
    "1400,200,1000,70,20,90,14,1,\"x\",1,0,3,0,0\r\n0,100,200,115\r\n420,100,422,115\r\n"
    "900,100,1400,115\r\n";

TEST(Tibolevel, SolveTellsTheRouteAndItsSlack) {
  TemporaryDirectory dir;
  writeBytes(dir.at("short.lev"), ShortPit);
  writeBytes(dir.at("pillar.lev"), PillarPit);
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;  // what standard output starts with
    std::string err;  // what standard error holds
  };
  const std::vector<Case> cases = {
      {{"solve", dir.at("short.lev")},
       ExitSuccess,
       "solved in 16 frames\nroute: 16 frames, 6 keys, smallest key gap 3, slack 12+, 0 rests\n",
       ""},
      {{"solve", dir.at("short.lev"), "--no-rests"},
       ExitSuccess,
       "solved in 16 frames\nroute: 16 frames, 6 keys, smallest key gap 3, slack 12+\n",
       ""},
      {{"solve", dir.at("pillar.lev")},
       ExitSuccess,
       "solved in 32 frames\nroute: 32 frames, 10 keys, smallest key gap 3, slack 0, 0 rests\n",
       ""},
      {{"solve", dir.at("pillar.lev"), "--jitter", "1", "--max-frames", "200"},
       ExitFailure,
       "no solution within 200 frames that survives a jitter of 1",
       ""},
      {{"solve", dir.at("short.lev"), "--min-gap", "6", "--jitter", "2", "--threads", "2"},
       ExitSuccess,
       "solved in ",
       ""},
      {{"solve", dir.at("short.lev"), "--jitter", "3"},
       ExitUsage,
       "",
       "tibolevel solve: --jitter must be smaller than --min-gap\nusage: tibolevel solve"},
      {{"solve", dir.at("short.lev"), "--max-states", "0"},
       ExitUsage,
       "",
       "--max-states takes a whole number from 1 to "},
      {{"solve", "--help"}, ExitSuccess, "usage: tibolevel solve FILE", ""},
  };
  for (const Case& c : cases) {
    const ToolRun result = run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.back() << ": " << result.err;
    EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
  }
}

// A link loop or a damaged level in the folder is named with its reason and marked in its row;
// the others are graded all the same, and the run fails at the end.
TEST(Tibolevel, GradeOfAFolderNamesTheFilesItCannotReadAndGoesOn) {
  TemporaryDirectory dir;
  writeBytes(dir.at("short.lev"), ShortPit);
  writeBytes(dir.at("damaged.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,zero,0,0\r\n");
  std::filesystem::create_symlink("loop.lev", dir.at("loop.lev"));
  const ToolRun table = run({"grade", dir.path().string()});
  EXPECT_EQ(table.exitCode, ExitFailure);
  EXPECT_EQ(
      table.out.rfind(
          "| level | size | gravity | grade | rests | hardest segment | shortest route | route "
          "at the grade | slack |\n"
          "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n"
          "| damaged.lev | not read (error 13) | - | - | - | - | - | - | - |\n"
          "| loop.lev | not read (error 75) | - | - | - | - | - | - | - |\n"
          "| short.lev | 900×200 | 1 | 6 | 1 | 71,90 (frame 9), grade 6 | 16 | 42 | 2 |\n"
          "graded 1 levels in ",
          0),
      0u)
      << table.out;
  EXPECT_NE(table.out.find(" s (slowest short.lev, "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find(" s); 2 not read\n"), std::string::npos) << table.out;
  EXPECT_NE(table.err.find("tibolevel: " + dir.at("damaged.lev") + ": error 13: "),
            std::string::npos)
      << table.err;
  EXPECT_NE(table.err.find("tibolevel: " + dir.at("loop.lev") + ": error 75: "), std::string::npos)
      << table.err;
}

TEST(Tibolevel, GradeTellsTheLargestKeyGapThatSurvivesTwoFramesOffAndTheHardestSegment) {
  TemporaryDirectory dir;
  writeBytes(dir.at("short.lev"), ShortPit);
  writeBytes(dir.at("pillar.lev"), PillarPit);
  // Tibo starts under the flag: no key to be late with.
  writeBytes(dir.at("at_goal.lev"),
             "400,200,100,70,150,90,14,1,\"x\",1,0,1,0,0\r\n0,100,400,115\r\n");
  writeBytes(dir.at("notes.txt"), "not a level");

  // Two frames off, Tibo stops once on the far floor before the last run to the flag.
  const ToolRun easy = run({"grade", dir.at("short.lev"), "--threads", "2"});
  EXPECT_EQ(easy.exitCode, ExitSuccess) << easy.err;
  EXPECT_EQ(easy.out,
            "grade 6\n"
            "shortest route 16 frames (a key every 3 frames at most, exact timing)\n"
            "route at grade 6: 42 frames, 8 keys, smallest key gap 6, slack 2, 1 rest\n"
            "hardest segment from 71,90 (frame 9), grade 6\n");
  const ToolRun oneFrameOff =
      run({"grade", dir.at("short.lev"), "--jitter", "1", "--no-rests", "--threads", "2"});
  EXPECT_EQ(oneFrameOff.out,
            "grade 7\n"
            "shortest route 16 frames (a key every 3 frames at most, exact timing)\n"
            "route at grade 7: 50 frames, 7 keys, smallest key gap 7, slack 1\n");
  const ToolRun hard = run({"grade", dir.at("pillar.lev"), "--threads", "2"});
  EXPECT_EQ(hard.exitCode, ExitFailure);
  EXPECT_EQ(hard.out,
            "grade -\n"
            "shortest route 32 frames (a key every 3 frames at most, exact timing)\n"
            "no route found that survives a jitter of 2\n");

  const ToolRun table = run({"grade", dir.path().string(), "--threads", "2"});
  EXPECT_EQ(table.exitCode, ExitSuccess) << table.err;
  EXPECT_EQ(
      table.out.rfind(
          "| level | size | gravity | grade | rests | hardest segment | shortest route | "
          "route at the grade | slack |\n"
          "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n"
          "| at_goal.lev | 400×200 | 1 | 12 | 0 | 150,90 (frame 0), grade 12 | 1 | 1 | 12+ |\n"
          "| pillar.lev | 1400×200 | 1 | - | - | - | 32 | - | - |\n"
          "| short.lev | 900×200 | 1 | 6 | 1 | 71,90 (frame 9), grade 6 | 16 | 42 | 2 |\n"
          "graded 3 levels in ",
          0),
      0u)
      << table.out;
  EXPECT_EQ(run({"grade", dir.at("missing.lev")}).err.rfind("error 53: ", 0), 0u);
  // A budget too small for any gap's search grades nothing, and says it only ran out of states.
  const ToolRun starved = run({"grade", dir.at("short.lev"), "--max-states", "10"});
  EXPECT_EQ(starved.exitCode, ExitFailure);
  EXPECT_EQ(starved.out,
            "grade gave up\n"
            "shortest route 16 frames (a key every 3 frames at most, exact timing)\n"
            "at a key every 3 frames: gave up after 10 states (--max-states 10): no route found "
            "and none ruled out\n");
  const ToolRun help = run({"grade", "--help"});
  EXPECT_EQ(help.exitCode, ExitSuccess);
  EXPECT_EQ(help.out.rfind("usage: tibolevel grade FILE|DIR [--jitter J]", 0), 0u) << help.out;
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"grade", dir.at("short.lev"), "--max-states"},
        {"grade", dir.at("short.lev"), "--max-states", "0"},
        {"grade", dir.at("short.lev"), "--frob", "1"},
        {"grade", dir.at("short.lev"), "--jitter", "3"},
        {"grade", dir.at("short.lev"), dir.at("pillar.lev")}}) {
    const ToolRun wrong = run(bad);
    EXPECT_EQ(wrong.exitCode, ExitUsage) << bad.back();
    EXPECT_NE(wrong.err.find("usage: tibolevel grade"), std::string::npos) << wrong.err;
  }
}

}  // namespace
}  // namespace tibo::tibolevel
