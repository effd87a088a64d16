// The built editor short of threads or memory: F9 says it could not check and the editor goes on;
// the undo steps give way to the work; the recovery copy holds the last change whatever ends it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/failure.h"
#include "platform/headless/headless_backend.h"
#include "tests/game/game_harness.h"
#include "tests/hostile/error_screen_checks.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/program_process.h"
#include "tests/hostile/screenshot.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/temporary_directory.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;

// F9 at frame 3, its answer shown by frame 150 (a search that runs shows a frame at each of its
// reports, and keys read then are not the editor's), then "6" (20 wider) and the end.
constexpr std::string_view CheckThenWiden = "3 key scan:43\n160 key \"6\"\n170 end\n";
constexpr const char* AnswerFrame = "150";

// The one recovery copy a run left in `directory`'s state folder; empty when there is none.
std::string recoveryCopyIn(const fs::path& directory) {
  const fs::path folder = directory / PlayerStateFolder / "tibo2" / "recovery";
  std::vector<fs::path> copies;
  std::error_code none;
  for (const auto& entry : fs::directory_iterator(folder, none)) copies.push_back(entry.path());
  if (copies.size() != 1) return {};
  return test_support::readBytes(copies.front().string());
}

// The width a level file's header names.
std::string widthOf(const std::string& levelBytes) {
  return levelBytes.substr(0, levelBytes.find(','));
}

bool showsToolBarMessage(const platform::HeadlessBackend& shown, const std::string& message) {
  return game::test::showsText(shown, message, 630 - 8 * static_cast<int>(message.size()), 14, 14);
}

struct CheckRun {
  ProgramRun run;
  std::optional<std::string> message;  // the answer F9 showed, of those it can give
  std::string copy;                    // the recovery copy it left
};

const std::vector<std::string> CheckAnswers = {"Not checked: no thread for the search",
                                               "Not checked: out of memory"};

// A tower 1700 pixels tall of 31 alternating steps: its search keeps some 200 MB of states, far
// more than the editor needs to run, so under a limit of 64 MiB or less the check never has room.
[[maybe_unused]] std::string towerLevel() {
  std::string level = "1000,1700,360,120,80,1640,15,3,\"x\",1,0,31,0,0\r\n0,1650,500,1665\r\n";
  for (int step = 1; step <= 30; ++step) {
    const int x = step % 2 == 1 ? 400 : 300;
    const int y = 1650 - 50 * step;
    level += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + 200) + "," +
             std::to_string(y + 15) + "\r\n";
  }
  return level;
}

// tiboedit checks `levelBytes` with F9 under `terms`, then widens it and ends.
CheckRun checkUnder(const ProcessTerms& terms, const std::string& levelBytes = KnownLevel) {
  const test_support::TemporaryDirectory dir;
  ::chmod(dir.path().c_str(), 0777);  // the run may be user nobody's
  test_support::writeBytes(dir.at("known.lev"), levelBytes);
  test_support::writeBytes(dir.at("check.demo"), std::string(CheckThenWiden));
  CheckRun result;
  result.run = runProgramIn(dir.path(), TIBOEDIT_PROGRAM,
                            {"--headless", "--playdemo", "check.demo", "--screenshot-at",
                             std::string(AnswerFrame) + ":shot.png", "known.lev"},
                            terms);
  platform::HeadlessBackend shown;
  try {
    showScreenshot(dir.at("shot.png"), shown);
    for (const std::string& answer : CheckAnswers) {
      if (showsToolBarMessage(shown, answer)) result.message = answer;
    }
  } catch (const std::exception&) {
  }
  result.copy = recoveryCopyIn(dir.path());
  return result;
}

// Whether tiboedit runs at all under `terms` on the same level when nothing asks for the check:
// near the smallest address space the system starts it in, the editor itself finds no room.
[[maybe_unused]] bool editorRunsWithoutTheCheck(const ProcessTerms& terms) {
  const test_support::TemporaryDirectory dir;
  ::chmod(dir.path().c_str(), 0777);
  test_support::writeBytes(dir.at("known.lev"), KnownLevel);
  test_support::writeBytes(dir.at("widen.demo"), std::string("160 key \"6\"\n170 end\n"));
  return runProgramIn(dir.path(), TIBOEDIT_PROGRAM,
                      {"--headless", "--playdemo", "widen.demo", "known.lev"}, terms)
             .status == 0;
}

TEST(EditorPressure, F9WithoutAThreadSaysSoAndTheEditorGoesOn) {
  const test_support::NoLeakCheckInChildren noLeakCheck;
  ProcessTerms terms;
  terms.processLimit = 1;  // prlimit --nproc=1:1
  terms.asOrdinaryUser = true;
  const CheckRun checked = checkUnder(terms);
  if (checked.run.status == CouldNotGiveUpRoot) GTEST_SKIP() << "the test cannot become nobody";
  ASSERT_EQ(checked.run.status, 0) << checked.run.output;
  EXPECT_EQ(checked.message, CheckAnswers[0]);
  EXPECT_EQ(checked.run.output.find("Resource temporarily unavailable"), std::string::npos)
      << checked.run.output;
  // The change after the check is in the copy.
  EXPECT_EQ(widthOf(checked.copy), "341") << checked.copy;
}

// ulimit -v: from 64 MiB down to a limit under which the system no longer runs the editor, every
// run ends normally with its last change kept; at 64 MiB the tower's check finds no room, says
// so, and the editor goes on.
TEST(EditorPressure, F9UnderAnAddressSpaceLimitSaysItCouldNotCheck) {
#ifdef TIBO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run under an address space limit";
#else
  constexpr rlim_t MiB = rlim_t{1} << 20;
  int started = 0;
  for (rlim_t limit = 64 * MiB; limit >= 8 * MiB; limit -= 2 * MiB) {
    SCOPED_TRACE(::testing::Message() << "ulimit -v " << limit / 1024);
    ProcessTerms terms;
    terms.addressSpace = limit;
    const CheckRun checked = checkUnder(terms);
    // Below some limit the system's loader cannot map the program's libraries, or its C library
    // has no room left to unwind an exception (and ends the program itself), or the editor finds
    // no room even without the check.
    if (checked.run.status == 127 ||
        checked.run.output.find("must be installed for unwinding") != std::string::npos) {
      break;
    }
    if (checked.run.status != 0 && !editorRunsWithoutTheCheck(terms)) break;
    ++started;
    EXPECT_EQ(checked.run.output.find("Resource temporarily unavailable"), std::string::npos)
        << checked.run.output;
    if (checked.run.output.find("screenshot of frame") != std::string::npos) continue;
    EXPECT_EQ(checked.run.status, 0) << checked.run.output;
    EXPECT_EQ(widthOf(checked.copy), "341") << checked.run.output;
  }
  if (started == 0) GTEST_SKIP() << "the editor does not start under 64 MiB here";

  // Where the small level's check finds room depends on the build; the tower's never does. Its
  // search runs out of memory at a different place under each limit: wherever that is (in a search
  // thread, filling a table the threads share), the editor says so and goes on.
  ProcessTerms terms;
  terms.addressSpace = 64 * MiB;
  const CheckRun tower = checkUnder(terms, towerLevel());
  EXPECT_EQ(tower.run.status, 0) << tower.run.output;
  EXPECT_EQ(tower.message, CheckAnswers[1]) << tower.run.output;
  EXPECT_EQ(widthOf(tower.copy), "1020") << tower.run.output;
  for (rlim_t limit = 63 * MiB; limit >= 40 * MiB; limit -= MiB) {
    SCOPED_TRACE(::testing::Message() << "the tower under ulimit -v " << limit / 1024);
    terms.addressSpace = limit;
    const CheckRun squeezed = checkUnder(terms, towerLevel());
    if (squeezed.run.status != 0 && !editorRunsWithoutTheCheck(terms)) break;
    EXPECT_EQ(squeezed.run.status, 0) << squeezed.run.output;
    EXPECT_TRUE(squeezed.message.has_value()) << squeezed.run.output;
    EXPECT_EQ(widthOf(squeezed.copy), "1020") << squeezed.run.output;
  }
#endif
}

// A level of 100 texts of the longest a file holds: some 3 MB in memory for each copy of it.
[[maybe_unused]] std::string giantTextsLevel(std::string_view header) {
  std::string level(header);
  for (int i = 0; i < 100; ++i) {
    level += "10," + std::to_string(100 + i) + ",\"" + std::string(files::LongestString, 'A') +
             "\",1\r\n";
  }
  return level;
}

// ulimit -v: from 64 MiB down to where the system no longer runs the editor, Load takes the giant
// level, or refuses it with "Cannot load: out of memory (7)" and the editor goes on with the level
// it had; either way the next change and Save find the editor running, whatever they say.
TEST(EditorPressure, LoadUnderAnAddressSpaceLimitTakesTheLevelOrSaysItHasNoRoom) {
#ifdef TIBO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run under an address space limit";
#else
  const test_support::TemporaryDirectory dir;
  test_support::writeBytes(dir.at("small.lev"), "600,150,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  test_support::writeBytes(dir.at("big.lev"),
                           giantTextsLevel("400,150,0,0,0,0,7,0,\"x\",1,0,0,100,0\r\n"));
  // Load at frame 5, a key for a failure's screen, "6" (20 wider), Save as out.lev.
  test_support::writeBytes(dir.at("load.demo"),
                           "0 mouse 320 100\n5 mouse 90 5 left\n"
                           "6 mouse 90 5\n10 keys \"big.lev\" enter\n"
                           "30 key space\n40 key \"6\"\n"
                           "45 mouse 160 5 left\n46 mouse 160 5\n"
                           "50 keys \"out.lev\" enter\n70 key space\n"
                           "80 end\n");
  constexpr rlim_t MiB = rlim_t{1} << 20;
  int loaded = 0;
  int refused = 0;
  for (rlim_t limit = 64 * MiB; limit >= 8 * MiB; limit -= MiB) {
    SCOPED_TRACE(::testing::Message() << "ulimit -v " << limit / 1024);
    fs::remove(dir.at("out.lev"));
    fs::remove_all(dir.path() / PlayerStateFolder);
    ProcessTerms terms;
    terms.addressSpace = limit;
    const ProgramRun run = runProgramIn(
        dir.path(), TIBOEDIT_PROGRAM,
        {"--headless", "--playdemo", "load.demo", "--screenshot-at", "25:shot.png", "small.lev"},
        terms);
    if (run.status == 127 ||
        run.output.find("must be installed for unwinding") != std::string::npos) {
      break;
    }
    if (run.status != 0 && !editorRunsWithoutTheCheck(terms)) break;
    ASSERT_EQ(run.status, 0) << run.output;
    platform::HeadlessBackend shown;
    showScreenshot(dir.at("shot.png"), shown);
    if (shown.shownWidth() == 640) {
      ++loaded;
      continue;
    }
    ++refused;
    EXPECT_TRUE(
        showsPromptLines(shown, {"Enter filename:big.lev", "Cannot load: out of memory (7)"}));
    // The level it had, widened and saved.
    ASSERT_TRUE(fs::exists(dir.at("out.lev"))) << run.output;
    EXPECT_EQ(widthOf(test_support::readBytes(dir.at("out.lev"))), "620");
  }
  EXPECT_GT(loaded, 0) << "no limit left room for the level";
  EXPECT_GT(refused, 0) << "no limit was too tight for the level";
#endif
}

// A level of 100 texts of 32,767 characters, widened step by step under ulimit -v 150000: the
// oldest undo steps give way, the editor ends normally, the last undo still works and the
// recovery copy holds the last state.
TEST(EditorPressure, UndoStepsGiveWayWhenMemoryRunsShort) {
#ifdef TIBO_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run under an address space limit";
#else
  const test_support::TemporaryDirectory dir;
  test_support::writeBytes(dir.at("big.lev"),
                           giantTextsLevel("200,200,100,20,20,50,14,1,\"x\",1,0,0,100,0\r\n"));
  constexpr int Widenings = 400;
  std::string demo;
  for (int frame = 3; frame < 3 + Widenings; ++frame)
    demo += std::to_string(frame) + " key \"6\"\n";
  demo += std::to_string(Widenings + 5) + " key \"\\x1A\"\n";  // Ctrl+Z
  demo += std::to_string(Widenings + 10) + " end\n";
  test_support::writeBytes(dir.at("undo.demo"), demo);

  ProcessTerms terms;
  terms.addressSpace = rlim_t{150000} * 1024;
  const ProgramRun run = runProgramIn(dir.path(), TIBOEDIT_PROGRAM,
                                      {"--headless", "--playdemo", "undo.demo", "big.lev"}, terms);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("no recovery copy"), std::string::npos) << run.output;
  EXPECT_EQ(widthOf(recoveryCopyIn(dir.path())), std::to_string(200 + 20 * (Widenings - 1)));
#endif
}

}  // namespace
}  // namespace tibo::hostile
