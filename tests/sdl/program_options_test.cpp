/*
 * Checks parseCommandLine and usageText by what they return, mostly with tables that pair a list
 * of arguments with the expected result. A parse gives back a CommandLine whose action tells which
 * part to look at: the options after Run, the problem text after Refuse. Flags that belong to one
 * program are passed in as a list, and the last test gives the same list to both functions. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "kit/program_options.h"

namespace tibo::kit {
namespace {

using Action = CommandLine::Action;

// One row of the table below. The program's own name is not among the arguments: the first word is
// already an option or the start of the tail.
struct Case {
  std::vector<std::string> arguments;
  Action action;
  std::string commandTail;
};

TEST(CommandLine, SplitsOptionsFromTheCommandTail) {
  // The words of the tail are joined with single spaces, so "my", "level", "file" become "my level
  // file". A "--" ends the options and is dropped itself: in the row with --scale, the 2 goes to
  // the option, the "--" vanishes and "x y" remains. Help wins over version even when it comes
  // second.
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
    CommandLine line = parseCommandLine(c.arguments);
    // The rows have no names, so the printed arguments tell which one failed.
    std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.options.commandTail, c.commandTail) << shown;
  }
}

TEST(CommandLine, ReadsEveryOption) {
  CommandLine line = parseCommandLine(
      {"--fullscreen", "--scale", "3", "--no-aspect", "--headless", "--frames", "120",
       "--screenshot-at", "0:first.png", "--screenshot-at", "99:dir/last:one.png", "--record",
       "out.demo", "--playdemo", "in.demo", "--trace", "run.trace", "0.lev"});
  // Stops here on a refusal and prints its reason; the checks below would otherwise only show a
  // row of unset options.
  ASSERT_EQ(line.action, Action::Run) << line.problem;
  const ProgramOptions& o = line.options;
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 3);
  EXPECT_FALSE(o.aspect);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  using Shot = std::pair<long, std::string>;
  // --screenshot-at may be repeated and keeps the order given. Only the first colon separates
  // frame from file, so "99:dir/last:one.png" is frame 99 and the file "dir/last:one.png".
  EXPECT_EQ(o.screenshots, (std::vector<Shot>{{0, "first.png"}, {99, "dir/last:one.png"}}));
  EXPECT_EQ(o.recordPath, "out.demo");
  EXPECT_EQ(o.demoPath, "in.demo");
  EXPECT_EQ(o.tracePath, "run.trace");
  EXPECT_EQ(o.commandTail, "0.lev");
}

TEST(CommandLine, DefaultsWithoutOptions) {
  ProgramOptions o = parseCommandLine({}).options;
  EXPECT_FALSE(o.fullscreen);
  // Zero lies outside the 1 to 16 that --scale accepts, so it can only mean that no scale was
  // given. The -1 for frames works the same way, as --frames refuses it.
  EXPECT_EQ(o.scale, 0);
  EXPECT_TRUE(o.aspect);
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.frames, -1);
  EXPECT_TRUE(o.screenshots.empty());
}

TEST(CommandLine, RefusesBadOptionsWithAReason) {
  struct Refusal {
    std::vector<std::string> arguments;
    std::string reasonMentions;
  };
  // The rows with a bad value for --frames or --screenshot-at also pass --headless, because both
  // options are refused without it, as the last two rows show. The scale made of nines does not
  // fit 64 bits either, and must still be answered with the range.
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
    CommandLine line = parseCommandLine(r.arguments);
    EXPECT_EQ(line.action, Action::Refuse) << ::testing::PrintToString(r.arguments);
    EXPECT_NE(line.problem.find(r.reasonMentions), std::string::npos)
        << line.problem << " should mention " << r.reasonMentions;
  }
}

TEST(CommandLine, ScaleTakesEveryMultipleFrom1To16) {
  for (int scale = 1; scale <= 16; ++scale) {
    CommandLine line = parseCommandLine({"--scale", std::to_string(scale)});
    ASSERT_EQ(line.action, Action::Run) << line.problem;
    EXPECT_EQ(line.options.scale, scale);
  }
}

TEST(CommandLine, UsageNamesTheProgramAndEveryOption) {
  std::string usage = usageText({"tiboedit", "Tibo II level editor", "0.8"});
  // The search is for plain substrings. F12 is a key and not an option, but the text has to name
  // it too.
  for (const char* word :
       {"tiboedit", "--fullscreen", "--scale", "--no-aspect", "--help", "--version", "--headless",
        "--frames", "--screenshot-at", "--record", "--playdemo", "--trace", "F12"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

TEST(CommandLine, AProgramsOwnFlagsAreKnownOnlyToIt) {
  const std::vector<ProgramFlag> flags{{"--recover", "start with the newest recovery copy"}};
  const struct {
    std::vector<std::string> arguments;
    Action action;
    // The flags expected back, dashes included. The list stays empty when the same word stands in
    // the tail.
    std::vector<std::string> given;
    std::string commandTail;
  } cases[] = {
      {{"--recover"}, Action::Run, {"--recover"}, ""},
      {{"--headless", "--recover", "a.lev"}, Action::Run, {"--recover"}, "a.lev"},
      {{"--", "--recover"}, Action::Run, {}, "--recover"},  // a level file of that name
      {{"a.lev", "--recover"}, Action::Run, {}, "a.lev --recover"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, flags);
    EXPECT_EQ(line.action, c.action) << line.problem;
    EXPECT_EQ(line.options.programFlags, c.given);
    EXPECT_EQ(line.options.commandTail, c.commandTail);
  }
  // Without the list the same word is unknown again, so the calls above may leave nothing behind
  // in the parser.
  const CommandLine elsewhere = parseCommandLine({"--recover"});
  EXPECT_EQ(elsewhere.action, Action::Refuse);
  EXPECT_EQ(elsewhere.problem, "unknown option '--recover'");

  const std::string usage = usageText({"tiboedit", "Tibo II level editor", "0.8", flags});
  // The match takes in the heading, the line breaks and the padding, so a shift of the description
  // column fails here.
  EXPECT_NE(usage.find("Tibo II level editor:\n  --recover                start with the newest "
                       "recovery copy\n"),
            std::string::npos)
      << usage;
  EXPECT_EQ(usageText({"tibo2", "Tibo II", "0.8"}).find("--recover"), std::string::npos);
}

}  // namespace
}  // namespace tibo::kit
