#include <gtest/gtest.h>

#include "platform/program_options.h"

namespace tibo::platform {
namespace {

using Action = CommandLine::Action;

// A program with frames of play and a flag of its own, and one without either.
const ProgramInfo Game{"tibo2",
                       "Tibo II",
                       "0.8",
                       /*writesPlayTrace=*/true,
                       {{"--user-folder", "play in the player's level folder"}}};
// Differs from Game in the two things that decide which options are accepted: its own option list,
// and writesPlayTrace, without which --trace is refused.
const ProgramInfo Editor{"tiboedit",
                         "Tibo II level editor",
                         "0.8",
                         /*writesPlayTrace=*/false,
                         {{"--recover", "start with the newest recovery copy"}}};

// One row of the table below. Rows that expect Help or Version also expect an empty tail.
struct Case {
  std::vector<std::string> arguments;
  Action action;
  std::string commandTail;
};

// The tail is what remains once the options are read, joined with single blanks. For --scale 2 --
// x y the 2 is used up as the value of --scale, the -- is dropped and the tail is "x y". Since
// --version followed by --help gives Help, an earlier --version does not settle the action.
TEST(CommandLine, SplitsOptionsFromTheCommandTail) {
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{"level3.lev"}, Action::Run, "level3.lev"},
      {{"my", "level", "file"}, Action::Run, "my level file"},
      {{"--fullscreen", "a.lev"}, Action::Run, "a.lev"},
      // An option after the first word of the tail is part of the tail.
      {{"a.lev", "--fullscreen"}, Action::Run, "a.lev --fullscreen"},
      {{"--", "--odd-name.lev"}, Action::Run, "--odd-name.lev"},
      {{"--scale", "2", "--", "x", "y"}, Action::Run, "x y"},
      {{"--"}, Action::Run, ""},
      {{"--help"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"--version", "--help"}, Action::Help, ""},
  };
  for (const Case& c : cases) {
    CommandLine line = parseCommandLine(c.arguments, Game);
    // The loop gives each row the same line numbers, so the row's words go into the message to
    // tell which one failed.
    std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.options.commandTail, c.commandTail) << shown;
  }
}

// All these options share one line so that a value taken by the wrong option shows up in another
// field. --force takes no value, so the 0.lev after it has to land in the tail.
TEST(CommandLine, ReadsEveryOption) {
  CommandLine line = parseCommandLine(
      {"--fullscreen", "--scale", "3", "--no-aspect", "--headless", "--frames", "120",
       "--screenshot-at", "0:first.png", "--screenshot-at", "99:dir/last:one.png", "--record",
       "out.demo", "--playdemo", "in.demo", "--trace", "run.trace", "--force", "0.lev"},
      Game);
  // The field checks below say nothing useful about a refused line, so the test stops here with
  // the parser's reason.
  ASSERT_EQ(line.action, Action::Run) << line.problem;
  const ProgramOptions& o = line.options;
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 3);
  EXPECT_FALSE(o.aspect);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  using Shot = std::pair<long, std::string>;
  // The number ends at the first colon: 99:dir/last:one.png gives 99 and dir/last:one.png, so a
  // file name may hold colons itself. Repeating the option adds a screenshot instead of replacing
  // the earlier one.
  EXPECT_EQ(o.screenshots, (std::vector<Shot>{{0, "first.png"}, {99, "dir/last:one.png"}}));
  EXPECT_EQ(o.recordPath, "out.demo");
  EXPECT_EQ(o.demoPath, "in.demo");
  EXPECT_EQ(o.tracePath, "run.trace");
  EXPECT_TRUE(o.force);
  EXPECT_EQ(o.commandTail, "0.lev");
}

TEST(CommandLine, DefaultsWithoutOptions) {
  ProgramOptions o = parseCommandLine({}, Game).options;
  EXPECT_FALSE(o.fullscreen);
  // Outside the 1 to 16 that --scale accepts, so no scale given by the user can look like this
  // default.
  EXPECT_EQ(o.scale, 0);
  EXPECT_TRUE(o.aspect);
  EXPECT_FALSE(o.headless);
  // A negative value stands for no limit asked for, since --frames -1 is refused on the command
  // line and cannot collide with it.
  EXPECT_EQ(o.frames, -1);
  EXPECT_TRUE(o.screenshots.empty());
  EXPECT_FALSE(o.force);
}

// A row passes only if the line is refused and the message holds the given fragment, so a refusal
// for the wrong reason fails too. The rows with bad frame numbers include --headless because
// --frames and --screenshot-at are refused without it, as the last two rows show, and that message
// could hide the one under test.
TEST(CommandLine, RefusesBadOptionsWithAReason) {
  struct Refusal {
    std::vector<std::string> arguments;
    std::string reasonMentions;
  };
  const Refusal refusals[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x", "a.lev"}, "unknown option '-x'"},
      {{"-"}, "unknown option '-'"},
      {{"--fullscreen=yes"}, "unknown option"},
      {{"--scale"}, "needs a value"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "two"}, "--scale"},
      {{"--scale", "2x"}, "--scale"},
      {{"--scale", "17"}, "from 1 to 16"},
      {{"--scale", "-3"}, "from 1 to 16"},
      {{"--scale", "2147483649"}, "from 1 to 16"},  // more than an int holds
      {{"--scale", "99999999999999999999999"}, "from 1 to 16"},
      {{"--headless", "--frames", "-1"}, "--frames"},
      {{"--headless", "--screenshot-at", "12"}, "FRAME:FILE"},
      {{"--headless", "--screenshot-at", "x:a.png"}, "FRAME:FILE"},
      {{"--headless", "--screenshot-at", "5:"}, "FRAME:FILE"},
      {{"--record", ""}, "file name"},
      {{"--frames", "10"}, "--headless"},
      {{"--screenshot-at", "1:a.png"}, "--headless"},
  };
  for (const Refusal& r : refusals) {
    CommandLine line = parseCommandLine(r.arguments, Game);
    EXPECT_EQ(line.action, Action::Refuse) << ::testing::PrintToString(r.arguments);
    EXPECT_NE(line.problem.find(r.reasonMentions), std::string::npos)
        << line.problem << " should mention " << r.reasonMentions;
  }
}

// Covers the accepted range with both ends; 0 and 17, the values just outside it, are among the
// refusals above.
TEST(CommandLine, ScaleTakesEveryMultipleFrom1To16) {
  for (int scale = 1; scale <= 16; ++scale) {
    CommandLine line = parseCommandLine({"--scale", std::to_string(scale)}, Game);
    ASSERT_EQ(line.action, Action::Run) << line.problem;
    EXPECT_EQ(line.options.scale, scale);
  }
}

// The list of words covers options, the game's own option with its description, and keys and
// gamepad controls. The editor's text must leave out what its ProgramInfo does not declare, so
// there a result of npos is the success.
TEST(CommandLine, UsageNamesTheProgramAndEveryOptionItTakes) {
  std::string usage = usageText(Game);
  for (const char* word :
       {"tibo2", "--fullscreen", "--scale", "--no-aspect", "--help", "--version", "--headless",
        "--frames", "--screenshot-at", "--record", "--playdemo", "--trace", "--force",
        "--user-folder", "play in the player's level folder", "F12", "right stick", "shoulder",
        "phones"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  std::string editorUsage = usageText(Editor);
  EXPECT_NE(editorUsage.find("--recover"), std::string::npos);
  EXPECT_NE(editorUsage.find("--force"), std::string::npos);
  EXPECT_EQ(editorUsage.find("--trace"), std::string::npos);
  EXPECT_EQ(editorUsage.find("--user-folder"), std::string::npos);
}

// --user-folder takes no value, so the --trace after it is still read as an option, t.txt becomes
// its value and a.lev is left as the tail. The same words are then refused for the program that
// does not declare them.
TEST(CommandLine, TakesOnlyTheOptionsTheProgramDeclares) {
  CommandLine game = parseCommandLine({"--user-folder", "--trace", "t.txt", "a.lev"}, Game);
  ASSERT_EQ(game.action, Action::Run) << game.problem;
  EXPECT_TRUE(game.options.has("--user-folder"));
  EXPECT_FALSE(game.options.has("--recover"));
  EXPECT_EQ(game.options.tracePath, "t.txt");
  EXPECT_EQ(game.options.commandTail, "a.lev");

  CommandLine editor = parseCommandLine({"--recover"}, Editor);
  ASSERT_EQ(editor.action, Action::Run) << editor.problem;
  EXPECT_TRUE(editor.options.has("--recover"));

  // The first element names its type so that the list's element type can be deduced; the bare
  // braces after it then convert to the same vector type.
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"--trace", "t.txt"}, {"--user-folder"}}) {
    CommandLine line = parseCommandLine(refused, Editor);
    EXPECT_EQ(line.action, Action::Refuse) << refused[0];
  }
  EXPECT_EQ(parseCommandLine({"--recover"}, Game).action, Action::Refuse);
}

}  // namespace
}  // namespace tibo::platform

namespace tibo::platform {
namespace {

// Each display choice can be made either way on the command line, and says that it was made, so
// that it wins over the remembered settings; the last word of a pair counts.
TEST(CommandLine, DisplayChoicesSayWhetherTheyWereGiven) {
  // Each value is paired with a flag that tells a choice from a default. After --fullscreen
  // --windowed, fullscreen is false just as with no options at all, but fullscreenGiven is true.
  struct Display {
    std::vector<std::string> arguments;
    bool fullscreen, fullscreenGiven;
    int scale;
    bool scaleGiven, aspect, aspectGiven;
  };
  const Display cases[] = {
      {{}, false, false, 0, false, true, false},
      {{"--fullscreen"}, true, true, 0, false, true, false},
      {{"--fullscreen", "--windowed"}, false, true, 0, false, true, false},
      {{"--windowed", "--fullscreen"}, true, true, 0, false, true, false},
      {{"--scale", "4"}, false, false, 4, true, true, false},
      {{"--no-aspect"}, false, false, 0, false, false, true},
      {{"--no-aspect", "--aspect"}, false, false, 0, false, true, true},
  };
  for (const Display& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, Game);
    ASSERT_EQ(line.action, Action::Run) << line.problem;
    const ProgramOptions& o = line.options;
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(o.fullscreen, c.fullscreen) << shown;
    EXPECT_EQ(o.fullscreenGiven, c.fullscreenGiven) << shown;
    EXPECT_EQ(o.scale, c.scale) << shown;
    EXPECT_EQ(o.scaleGiven, c.scaleGiven) << shown;
    EXPECT_EQ(o.aspect, c.aspect) << shown;
    EXPECT_EQ(o.aspectGiven, c.aspectGiven) << shown;
  }
}

TEST(CommandLine, UsageEndsWithTheProgramsNotesAndTheSettingsFile) {
  // A copy, because Game is const and shared. Game sets neither helpNotes nor settingsFile, so the
  // first check covers usageText with both callbacks empty.
  ProgramInfo info = Game;
  EXPECT_EQ(usageText(info).find("remembered"), std::string::npos);
  info.helpNotes = [] { return std::string("Level files are looked up in: here\n"); };
  info.settingsFile = [] { return std::filesystem::path("/conf/tibo2/settings.ini"); };
  const std::string usage = usageText(info);
  for (const char* word : {"--windowed", "--aspect", "Level files are looked up in: here\n",
                           "/conf/tibo2/settings.ini"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  // An empty path counts like no callback at all: the text about remembered settings, recognised
  // by that one word, is left out.
  info.settingsFile = [] { return std::filesystem::path(); };  // no folder for it
  EXPECT_EQ(usageText(info).find("remembered"), std::string::npos);
}

// The program's keys in the options' column (a help of several lines stays under its key), the
// window's keys after them with the folder F12 writes to, the program's own lines last.
TEST(CommandLine, UsageListsTheProgramsKeysThenTheWindowsKeys) {
  ProgramInfo info = Game;
  info.keys = {{"Up", "jump"},
               {"", "A line of its own."},
               {"s", "select on and off:\na drag moves"},
               {"Ctrl+Z", "undo"}};
  const auto keysOf = [](const std::string& usage) {
    const std::size_t from = usage.find("Keys:\n");
    return usage.substr(from, usage.find("\n\n", from) - from);
  };
  EXPECT_EQ(keysOf(usageText(info)),
            "Keys:\n"
            "  Up                       jump\n"
            "  s                        select on and off:\n"
            "                           a drag moves\n"
            "  Ctrl+Z                   undo\n"
            "  Alt+Enter, F11           fullscreen on and off\n"
            "  F12                      save the shown picture as tibo-NNNN.png in\n"
            "                           the current directory (it shows a note)\n"
            "  A line of its own.");
  info.screenshotFolder = [] { return std::filesystem::path("/home/ann/Pictures/tibo2"); };
  EXPECT_NE(keysOf(usageText(info)).find("\n                           /home/ann/Pictures/tibo2 ("),
            std::string::npos);
}

}  // namespace
}  // namespace tibo::platform

#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "files/failure.h"
#include "platform/program_runner.h"

namespace tibo::platform {
namespace {

// What a failure that escaped the program says on standard error as it ends with status 1.
TEST(ProgramAnswers, AnEscapedFailureIsNamedWithItsNumber) {
  const ProgramInfo info{"tiboedit", "Tibo II level editor", "0.8"};
  const struct {
    void (*fail)();
    std::string says;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "tiboedit: out of memory (error 7)\n"},
      {[] { throw files::Failure(files::error_number::DiskFull, "disk full"); },
       "tiboedit: disk full (error 61)\n"},
      {[] { throw std::runtime_error("something else"); }, "tiboedit: something else\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream said;
    std::streambuf* const standardError = std::cerr.rdbuf(said.rdbuf());
    const int status = reportingFailures(info, [&c]() -> int {
      c.fail();
      return 0;
    });
    std::cerr.rdbuf(standardError);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said.str(), c.says);
  }
}

}  // namespace
}  // namespace tibo::platform
