// Saves of the built programs as processes: killed at the rename that would put the new file in
// place, under a limit on the size of the files they may write, and rewriting a hard-linked file
// in place while held up or killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/program_process.h"
#include "tests/hostile/screenshot.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/level_fixtures.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;
using tibo::test_support::readBytes;
using tibo::test_support::TemporaryDirectory;
using tibo::test_support::writeBytes;

constexpr const char* Strace = "/usr/bin/strace";
constexpr int KilledBySigkill = -9;  // strace ends by the signal that ended its program

// Presses Save (the driver's x is the working pointer's plus 1), answers the file name and, when
// a message comes, dismisses it. The level names its next level, so no other question comes.
std::string saveDemo(const std::string& name) {
  return "0 mouse 164 5\n"
         "5 mouse 164 5 left\n"
         "6 keys \"" +
         name +
         "\" enter\n"
         "6 mouse 164 5\n"
         "14 key space\n"
         "30 end\n";
}

// The same pointer and frames without the press.
constexpr const char* IdleDemo = "0 mouse 164 5\n30 end\n";

std::set<std::string> temporaryFilesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".tibo-")) names.insert(name);
  }
  return names;
}

ProgramRun runEditor(const TemporaryDirectory& dir, const std::string& demo,
                     std::vector<std::string> before = {}, std::vector<std::string> options = {}) {
  writeBytes(dir.at("script.demo"), demo);
  std::vector<std::string> words = std::move(before);
  words.push_back(TIBOEDIT_PROGRAM);
  words.insert(words.end(), {"--headless", "--playdemo", "script.demo"});
  words.insert(words.end(), options.begin(), options.end());
  words.insert(words.end(), {"--", "known.lev"});
  const std::string program = words.front();
  words.erase(words.begin());
  return runProgramIn(dir.path(), program, words);
}

TEST(KilledSave, TheNextSaveRemovesTheLeftTemporaryFile) {
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "no strace to kill the save at its rename";
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);

  const ProgramRun killed =
      runEditor(dir, saveDemo("out.lev"),
                {Strace, "-f", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                 "inject=rename,renameat,renameat2:signal=KILL"});
  ASSERT_EQ(killed.status, KilledBySigkill) << killed.output;
  const std::set<std::string> left = temporaryFilesIn(dir.path());
  ASSERT_EQ(left.size(), 1u) << "the kill left no temporary file to clean up";
  EXPECT_EQ(readBytes(dir.at(*left.begin())), KnownLevel) << "the file was not written in full";
  EXPECT_FALSE(fs::exists(dir.at("out.lev")));

  const ProgramRun again = runEditor(dir, saveDemo("out.lev"));
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(temporaryFilesIn(dir.path()), std::set<std::string>{});
  EXPECT_EQ(readBytes(dir.at("out.lev")), KnownLevel);
}

TEST(SaveUnderAFileSizeLimit, ShowsTheErrorAndTheEditorGoesOnWithItsLevel) {
  // A level larger than the limit, with its long text off the view; the pictures stay below it.
  constexpr rlim_t Limit = 4096;
  const std::string level =
      "321,123,300,11,50,100,5,6,\"known.lev\",.25,1,1,1,0\r\n"
      "0,130,320,140\r\n0,110,320,120\r\n5000,50,\"" +
      std::string(Limit, 'W') + "\",15\r\n";
  const std::vector<std::string> shots = {"--screenshot-at", "10:message.png", "--screenshot-at",
                                          "20:after.png"};
  TemporaryDirectory limited;
  writeBytes(limited.at("known.lev"), level);
  writeBytes(limited.at("script.demo"), saveDemo("known.lev"));
  std::vector<std::string> words = {"--headless", "--playdemo", "script.demo"};
  words.insert(words.end(), shots.begin(), shots.end());
  words.insert(words.end(), {"--", "known.lev"});
  const ProgramRun run = runProgramIn(limited.path(), TIBOEDIT_PROGRAM, words, Limit);
  ASSERT_EQ(run.status, 0) << "the editor did not go on: " << run.output;
  EXPECT_EQ(readBytes(limited.at("known.lev")), level);
  EXPECT_EQ(temporaryFilesIn(limited.path()), std::set<std::string>{});

  TemporaryDirectory idle;
  writeBytes(idle.at("known.lev"), level);
  const ProgramRun idleRun = runEditor(idle, IdleDemo, {}, shots);
  ASSERT_EQ(idleRun.status, 0) << idleRun.output;

  platform::HeadlessBackend message, after, untouched;
  showScreenshot(limited.at("message.png"), message);
  EXPECT_EQ(message.shownWidth(), pc::PromptWidth) << "no message on the prompt screen";
  showScreenshot(limited.at("after.png"), after);
  showScreenshot(idle.at("after.png"), untouched);
  EXPECT_EQ(after.shownWidth(), pc::GameWidth);
  EXPECT_TRUE(after.shownPixels() == untouched.shownPixels()) << "the level shown changed";
}

std::vector<std::string> beforeSaveCopiesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("before-save-")) names.push_back(name);
  }
  return names;
}

// A file with another hard link is rewritten in place. The first save is held up in the middle of
// its rewrite (before it cuts the file to size); a second one, started meanwhile, waits for it, so
// the file ends whole with the second's level and both are right to report success.
TEST(InPlaceSave, TwoSavesAtOnceIntoAHardLinkedFileTakeTurns) {
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "no strace to hold the first save up";
  const test_support::NoLeakCheckInChildren noLeakCheck;
  TemporaryDirectory dir;
  writeBytes(dir.at("first.lev"), KnownLevel);
  writeBytes(dir.at("second.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  writeBytes(dir.at("target.lev"), std::string(2000, ' ') + KnownLevel);
  fs::create_hard_link(dir.at("target.lev"), dir.at("other-link.lev"));

  ProgramRun first;
  std::thread held([&] {
    first = runProgramIn(dir.path(), Strace,
                         {"-f", "-o", "/dev/null", "-e", "trace=ftruncate", "-e",
                          "inject=ftruncate:delay_enter=1500000", TIBOLEVEL_PROGRAM, "copy",
                          "first.lev", "target.lev"});
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const ProgramRun second =
      runProgramIn(dir.path(), TIBOLEVEL_PROGRAM, {"copy", "second.lev", "target.lev"});
  held.join();
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(readBytes(dir.at("other-link.lev")), readBytes(dir.at("second.lev")));
  EXPECT_TRUE(beforeSaveCopiesIn(dir.path() / PlayerStateFolder / "tibo2" / "recovery").empty());
}

// A rewrite in place killed before it is done keeps the old contents under a name of its own; the
// editor's next start says where, and a later save of the same file leaves that copy.
TEST(InPlaceSave, AKilledRewriteKeepsTheOldContentsAndTheNextStartSaysWhere) {
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "no strace to kill the save";
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  fs::create_hard_link(dir.at("known.lev"), dir.at("other-link.lev"));
  const fs::path recovery = dir.path() / PlayerStateFolder / "tibo2" / "recovery";

  const ProgramRun killed = runEditor(dir, saveDemo("known.lev"),
                                      {Strace, "-f", "-o", "/dev/null", "-e", "trace=ftruncate",
                                       "-e", "inject=ftruncate:signal=KILL"});
  ASSERT_EQ(killed.status, KilledBySigkill) << killed.output;
  const std::vector<std::string> kept = beforeSaveCopiesIn(recovery);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(recovery / kept[0]), KnownLevel);

  const ProgramRun saved = runEditor(dir, saveDemo("known.lev"));
  ASSERT_EQ(saved.status, 0) << saved.output;
  EXPECT_NE(saved.output.find("tiboedit: a save that did not finish kept the old contents of its "
                              "file in " +
                              (recovery / kept[0]).string()),
            std::string::npos)
      << saved.output;
  EXPECT_EQ(beforeSaveCopiesIn(recovery), kept);
  EXPECT_EQ(readBytes(recovery / kept[0]), KnownLevel);
}

}  // namespace
}  // namespace tibo::hostile
