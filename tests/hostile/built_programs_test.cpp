// Level file names handed to the built tibo2 and tiboedit as processes, through their whole
// command line: `PROGRAM --headless --frames N ... -- NAME...`.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "editor/questions.h"
#include "platform/headless/headless_backend.h"
#include "tests/hostile/error_screen_checks.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/program_process.h"
#include "tests/hostile/screenshot.h"
#include "tests/hostile/trace_lines.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/unprivileged_child.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;

// Strings, as they go straight onto a command line. The screenshot frame has to come before the
// frame limit, or the program would end without a picture.
constexpr const char* Frames = "8";
constexpr const char* ScreenshotFrame = "6";
// The width of a picture tells which screen it shows: 640 for the game screen, 320 for the prompt
// screen.
constexpr int GameScreenWidth = 640;
constexpr int PromptScreenWidth = 320;
// What KnownLevel holds that shows in a picture or a trace.
constexpr int KnownBackground = 6;
// Text, because it is compared with a word of the trace.
constexpr const char* KnownStartX = "50";

// One row of the table that both programs run through: what to put in the level directory, which
// words to pass, and what should come of it.
struct NamedFile {
  std::string label;
  std::vector<std::string> words;  // the words after "--"
  void (*make)(const fs::path& dir);
  int errorNumber;  // 0: a valid level, KnownLevel
};

// googletest finds this by argument lookup and names a failing row by its label.
void PrintTo(const NamedFile& file, std::ostream* out) {
  *out << file.label;
}

void writeKnown(const fs::path& dir, const std::string& name) {
  tibo::test_support::writeBytes((dir / name).string(), KnownLevel);
}

const std::vector<NamedFile> NamedFiles{
    {"NameBeginningWithADash",
     {"-dash.lev"},
     [](const fs::path& d) { writeKnown(d, "-dash.lev"); },
     0},
    // The words make one name, joined by single blanks.
    {"SeveralWords",
     {"my", "new", "level.lev"},
     [](const fs::path& d) { writeKnown(d, "my new level.lev"); },
     0},
    {"Directory",
     {"folder.lev"},
     [](const fs::path& d) { fs::create_directory(d / "folder.lev"); },
     75},
    {"MissingFile", {"absent.lev"}, [](const fs::path&) {}, 53},
    // Endless: it does not fit in memory, error 7.
    {"EndlessFileOfTheSystem", {"/proc/self/pagemap"}, [](const fs::path&) {}, 7},
    {"ValidFile", {"known.lev"}, [](const fs::path& d) { writeKnown(d, "known.lev"); }, 0},
};

// A level directory for the program to run in, and apart from it a place for what it writes.
class BuiltProgram : public ::testing::TestWithParam<NamedFile> {
 protected:
  // The file has to be in place before a test starts the program.
  void SetUp() override { GetParam().make(levels_.path()); }

  // Puts the common options first, then the caller's, then the name. For SeveralWords the end of
  // the line is `-- my new level.lev`; the "--" keeps a name such as -dash.lev from standing among
  // the options.
  ProgramRun run(const std::string& program, std::vector<std::string> options) {
    options.insert(options.begin(), {"--headless", "--frames", Frames, "--screenshot-at",
                                     std::string(ScreenshotFrame) + ":" + output_.at("shot.png")});
    options.push_back("--");
    options.insert(options.end(), GetParam().words.begin(), GetParam().words.end());
    return runProgramIn(levels_.path(), program, options);
  }

  // The screenshot, shown on `shown`.
  void showShot(platform::HeadlessBackend& shown) { showScreenshot(output_.at("shot.png"), shown); }
  std::string outputPath(const std::string& name) const { return output_.at(name); }

 private:
  tibo::test_support::TemporaryDirectory levels_;
  tibo::test_support::TemporaryDirectory output_;
};

// Adds nothing to its base; a class of its own gives each program its own suite over the same
// table.
class BuiltGame : public BuiltProgram {};

TEST_P(BuiltGame, ShowsTheErrorScreenOrPlaysUntilTheFrameLimit) {
  const NamedFile& file = GetParam();
  const ProgramRun game = run(TIBO2_PROGRAM, {"--trace", outputPath("trace.txt")});
  ASSERT_EQ(game.status, 0) << game.output;
  platform::HeadlessBackend shown;
  ASSERT_NO_THROW(showShot(shown));
  const std::vector<std::string> trace = linesOf(outputPath("trace.txt"));

  if (file.errorNumber != 0) {
    EXPECT_TRUE(trace.empty()) << "a level was played";
    EXPECT_TRUE(showsErrorScreen(shown, file.errorNumber));
    return;
  }
  ASSERT_FALSE(trace.empty()) << "the level was not played";
  EXPECT_EQ(field(trace.front(), 2), KnownStartX) << "Tibo did not start on the level's start";
  EXPECT_EQ(shown.shownWidth(), GameScreenWidth);
  EXPECT_EQ(shown.shownBackground(), KnownBackground);
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltGame, ::testing::ValuesIn(NamedFiles),
                         [](const auto& row) { return row.param.label; });

class BuiltEditor : public BuiltProgram {};

TEST_P(BuiltEditor, ShowsTheMessageOrTheLevelUntilTheFrameLimit) {
  const NamedFile& file = GetParam();
  const ProgramRun editor = run(TIBOEDIT_PROGRAM, {});
  ASSERT_EQ(editor.status, 0) << editor.output;
  platform::HeadlessBackend shown;
  ASSERT_NO_THROW(showShot(shown));

  if (file.errorNumber != 0) {
    EXPECT_EQ(shown.shownWidth(), PromptScreenWidth);
    EXPECT_TRUE(showsPromptLines(shown, {editor::loadFailureMessage(file.errorNumber)}));
    return;
  }
  EXPECT_EQ(shown.shownWidth(), GameScreenWidth);
  EXPECT_EQ(shown.shownBackground(), KnownBackground) << "the level was not loaded";
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltEditor, ::testing::ValuesIn(NamedFiles),
                         [](const auto& row) { return row.param.label; });

// An ordinary user in a folder that may be entered but not listed: the game finds its level in the
// player's level folder (mode 111), and tibolevel makes a new file there (mode 311, the user's).
TEST(BuiltPrograms, AFolderThatCannotBeListedHidesNoLevelAndTakesANewFile) {
  tibo::test_support::TemporaryDirectory root;
  fs::permissions(root.path(), fs::perms(0755));
  const fs::path entered = root.path() / "entered";
  const fs::path players = entered / ".no-player-data" / "tibo2" / "levels";
  fs::create_directories(players);
  writeKnown(players, "1.lev");
  const fs::path written = root.path() / "written";
  fs::create_directory(written);
  writeKnown(root.path(), "in.lev");
  const fs::path out = root.path() / "out";
  fs::create_directory(out);
  for (const fs::path& folder :
       {entered / ".no-player-data", entered / ".no-player-data" / "tibo2", players}) {
    fs::permissions(folder, fs::perms(0755));
  }
  fs::permissions(out, fs::perms(0777));
  fs::permissions(entered, fs::perms(0111));
  const bool given = ::chown(written.c_str(), tibo::test_support::NobodyUser,
                             tibo::test_support::NobodyGroup) == 0;
  fs::permissions(written, fs::perms(0311));
  if (!given) GTEST_SKIP() << "the folder cannot be given to user nobody";

  const std::optional<int> child = tibo::test_support::runInChildWithoutRoot([&] {
    const ProgramRun game = runProgramIn(
        entered, TIBO2_PROGRAM,
        {"--headless", "--frames", Frames, "--trace", (out / "trace.txt").string(), "--", "1.lev"});
    EXPECT_EQ(game.status, 0) << game.output;
    const std::vector<std::string> trace = linesOf((out / "trace.txt").string());
    EXPECT_FALSE(trace.empty()) << "the level was not played: " << game.output;
    if (!trace.empty()) {
      EXPECT_EQ(field(trace.front(), 2), KnownStartX);
    }

    const ProgramRun copy =
        runProgramIn(written, TIBOLEVEL_PROGRAM, {"copy", "../in.lev", "new.lev"});
    EXPECT_EQ(copy.status, 0) << copy.output;
  });
  fs::permissions(entered, fs::perms(0755));
  fs::permissions(written, fs::perms(0755));
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, 0) << "the child's messages are above";
  EXPECT_TRUE(fs::is_regular_file(written / "new.lev"));
}

}  // namespace
}  // namespace tibo::hostile
