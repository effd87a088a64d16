// The remembered desktop settings: the file's format, a damaged file reported and ignored, and
// the command line winning over the file.
#include "platform/desktop_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_options.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"

namespace tibo::platform {
namespace {

using test_support::readBytes;
using test_support::TemporaryDirectory;
using test_support::writeBytes;
namespace fs = std::filesystem;

TEST(DesktopSettings, ReadsWhatTheFileSays) {
  struct Good {
    const char* text;
    DesktopSettings settings;
  };
  const Good cases[] = {
      {"", {}},
      {"# only a comment\n\n   \n", {}},
      {"fullscreen = yes\nscale = 3\naspect = no\n", {true, 3, false}},
      {"fullscreen=no\r\nscale=auto\r\naspect=yes\r\n", {false, 0, true}},
      {"  scale =16  \n\taspect\t=\tno", {std::nullopt, 16, false}},
      {"scale = 2\nscale = 5\n", {std::nullopt, 5, std::nullopt}},  // the last one counts
      // A comment may follow a value, as the documented example shows.
      {"fullscreen = no      # yes or no\nscale = auto # or 1 to 16\naspect = yes#4:3\n",
       {false, 0, true}},
  };
  for (const Good& c : cases) {
    EXPECT_EQ(parseDesktopSettings(c.text), c.settings) << c.text;
  }
}

TEST(DesktopSettings, ADamagedTextNamesItsLine) {
  struct Damaged {
    const char* text;
    int line;
    const char* mentions;
  };
  const Damaged cases[] = {
      {"fullscreen\n", 1, "name = value"},
      {"# fine\nfullscreen = maybe\n", 2, "yes or no"},
      {"aspect = YES\n", 1, "yes or no"},
      {"scale = 0\n", 1, "1 to 16"},
      {"scale = 17\n", 1, "1 to 16"},
      {"scale = 99999999999\n", 1, "1 to 16"},
      {"scale = -2\n", 1, "1 to 16"},
      {"scale =\n", 1, "1 to 16"},
      {"scale = # none\n", 1, "1 to 16"},
      {"fullscreen # = yes\n", 1, "name = value"},
      {"scale = 2\nvolume = 3\n", 2, "unknown setting 'volume'"},
      {"\x01\x02\n", 1, "name = value"},
  };
  for (const Damaged& c : cases) {
    try {
      parseDesktopSettings(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SettingsError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

TEST(DesktopSettings, WhatIsWrittenReadsBack) {
  // These include scale 0, which must come back as 0 and not as unset, the bounds 1 and 16, and
  // settings that are partly or wholly unset.
  for (const DesktopSettings& settings :
       {DesktopSettings{true, 0, true}, DesktopSettings{false, 16, false},
        DesktopSettings{true, 1, std::nullopt}, DesktopSettings{}}) {
    EXPECT_EQ(parseDesktopSettings(formatDesktopSettings(settings)), settings);
  }
}

TEST(DesktopSettings, TheFileIsMadeWithItsFolderAndADamagedOneIsReportedAndIgnored) {
  TemporaryDirectory root;
  const std::filesystem::path file = root.path() / "config" / "tibo2" / "settings.ini";
  std::ostringstream report;
  // A missing file is normal on a first run: it gives empty settings, and the check of the report
  // below shows that nothing is said about it.
  EXPECT_EQ(readDesktopSettings(file, "tibo2", report), DesktopSettings{}) << "no file yet";
  writeDesktopSettings(file, {false, 3, false}, "tibo2", report);
  EXPECT_EQ(report.str(), "");
  // The folder made on the way is open to its owner alone, mode 0700.
  EXPECT_EQ(std::filesystem::status(file.parent_path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_EQ(readDesktopSettings(file, "tibo2", report), (DesktopSettings{false, 3, false}));
  // No neighbour with ".new" added to the name may be left after a successful write.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

  // The first line is good, yet the result below is empty: one bad line discards the whole file,
  // not just that line.
  std::ofstream(file, std::ios::trunc) << "scale = 3\nscale = lots\n";
  EXPECT_EQ(readDesktopSettings(file, "tiboedit", report), DesktopSettings{});
  // The report starts with the program name given in this call, so two programs that share the
  // file can be told apart.
  EXPECT_EQ(report.str(), "tiboedit: " + file.string() +
                              ": line 2: scale must be auto or a whole number from 1 to 16, not "
                              "'lots'; ignored\n");

  std::ostringstream refused;
  // Here settings.ini would have to be a folder, but it is a file, so writing must fail. The
  // failure goes into the report and isn't thrown.
  writeDesktopSettings(root.path() / "config" / "tibo2" / "settings.ini" / "below", {}, "tibo2",
                       refused);
  EXPECT_NE(refused.str().find("not written"), std::string::npos) << refused.str();
}

TEST(DesktopSettings, TheCommandLineWinsOverTheFile) {
  // Each value differs from the default checked further down (false, 0, true), so a default that
  // slips through is noticed.
  const DesktopSettings remembered{true, 5, false};
  struct Case {
    std::vector<std::string> arguments;
    bool fullscreen;
    int scale;
    bool aspect;
  };
  // "--windowed" asks for what is the default anyway and must still beat the remembered full
  // screen. The merge therefore has to know which options were given, not just their values.
  const Case cases[] = {
      {{}, true, 5, false},
      {{"--windowed"}, false, 5, false},
      {{"--scale", "2"}, true, 2, false},
      {{"--aspect"}, true, 5, true},
      {{"--fullscreen", "--scale", "1", "--no-aspect"}, true, 1, false},
  };
  const ProgramInfo info{"tibo2", "Tibo II", "0.8"};
  for (const Case& c : cases) {
    // Parse first, then merge: the remembered settings fill in only what the arguments left open.
    const ProgramOptions options =
        withRememberedSettings(parseCommandLine(c.arguments, info).options, remembered);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.fullscreen, c.fullscreen) << shown;
    EXPECT_EQ(options.scale, c.scale) << shown;
    EXPECT_EQ(options.aspect, c.aspect) << shown;
  }
  // Nothing remembered: the defaults.
  const ProgramOptions plain = withRememberedSettings(ProgramOptions{}, DesktopSettings{});
  EXPECT_FALSE(plain.fullscreen);
  EXPECT_EQ(plain.scale, 0);
  EXPECT_TRUE(plain.aspect);
  // What is remembered: the window as it ended, the scale and aspect it ran with.
  ProgramOptions ran;
  ran.scale = 4;
  ran.aspect = false;
  // Full screen comes from the second argument, the state at the end, and not from the options,
  // where it is still false.
  EXPECT_EQ(settingsToRemember(ran, true), (DesktopSettings{true, 4, false}));
}

// What stands at the file's name is read only when it is a plain file of a few lines: a named pipe
// without a writer, a link to a device that never ends, are refused at once; an empty file says
// nothing.
TEST(DesktopSettings, OnlyAPlainFileOfModestSizeIsRead) {
  TemporaryDirectory root;
  const fs::path fifo = root.path() / "fifo.ini";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path endless = root.path() / "endless.ini";
  fs::create_symlink("/dev/zero", endless);
  const fs::path large = root.path() / "large.ini";
  writeBytes(large, std::string(100000, '#'));
  const fs::path empty = root.path() / "empty.ini";
  writeBytes(empty, "");
  const struct {
    fs::path file;
    bool reported;
  } cases[] = {{fifo, true}, {endless, true}, {large, true}, {empty, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    std::ostringstream report;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(readDesktopSettings(c.file, "tibo2", report), DesktopSettings{});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(report.str().find("tibo2: " + c.file.string() + ": cannot be read") == 0, c.reported)
        << report.str();
  }
}

// The file is written as a level is saved: no fixed temporary name a planted link could take, the
// target of a linked settings file replaced, a read-only file left as it is (and said).
TEST(DesktopSettings, WritingFollowsNoPlantedLinkAndLeavesAReadOnlyFile) {
  TemporaryDirectory root;
  const fs::path folder = root.path() / "tibo2";
  fs::create_directory(folder);
  const fs::path victim = root.path() / "victim.txt";
  writeBytes(victim, "mine");
  fs::create_symlink(victim, folder / "settings.ini.new");
  std::ostringstream report;
  writeDesktopSettings(folder / "settings.ini", {true, 2, true}, "tibo2", report);
  EXPECT_EQ(report.str(), "");
  EXPECT_EQ(readBytes(victim), "mine");
  EXPECT_EQ(readDesktopSettings(folder / "settings.ini", "tibo2", report),
            (DesktopSettings{true, 2, true}));

  const fs::path kept = root.path() / "dotfiles" / "tibo2.ini";
  fs::create_directory(kept.parent_path());
  writeBytes(kept, "scale = 4\n");
  const fs::path linked = root.path() / "linked" / "settings.ini";
  fs::create_directory(linked.parent_path());
  fs::create_symlink(kept, linked);
  writeDesktopSettings(linked, {false, 3, false}, "tibo2", report);
  EXPECT_EQ(report.str(), "");
  EXPECT_TRUE(fs::is_symlink(linked)) << "the link was replaced by a plain file";
  EXPECT_EQ(readDesktopSettings(kept, "tibo2", report), (DesktopSettings{false, 3, false}));

  const fs::path readOnly = root.path() / "read-only.ini";
  writeBytes(readOnly, "scale = 5\n");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  writeDesktopSettings(readOnly, {true, 1, true}, "tiboedit", report);
  EXPECT_EQ(readBytes(readOnly), "scale = 5\n");
  EXPECT_EQ(fs::status(readOnly).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(report.str(), "tiboedit: " + readOnly.string() +
                              ": not written: it is read-only, so this run's settings are not "
                              "remembered\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"settings.ini", "settings.ini.new"}))
      << "a temporary file was left";
}

// Two programs that close at once each replace the whole file: a reader never meets a torn one.
TEST(DesktopSettings, TwoWritersAtOnceNeverTearTheFile) {
  TemporaryDirectory root;
  const fs::path file = root.path() / "tibo2" / "settings.ini";
  const auto writer = [&](DesktopSettings settings) {
    std::ostringstream report;
    for (int i = 0; i < 150; ++i) writeDesktopSettings(file, settings, "tibo2", report);
    EXPECT_EQ(report.str(), "");
  };
  std::thread first(writer, DesktopSettings{true, 2, true});
  std::thread second(writer, DesktopSettings{false, 16, false});
  std::ostringstream damage;
  for (int i = 0; i < 300; ++i) readDesktopSettings(file, "tibo2", damage);
  first.join();
  second.join();
  EXPECT_EQ(damage.str(), "");
}

}  // namespace
}  // namespace tibo::platform
