// Faults while tiboedit saves: the old file stays whole, nothing is left beside it, and the level
// in memory is the one that was being saved. Where a rename cannot replace the file but the file
// itself may be written, it is rewritten in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "editor/questions.h"
#include "level/level_bytes.h"
#include "tests/editor/editor_session.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/level_dump.h"
#include "tests/hostile/save_faults.h"
#include "tests/support/environment_variable.h"
#include "tests/support/unprivileged_child.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;
using editor::test::EditorSession;

const std::string FileName = "disk/level.lev";

std::set<std::string> entriesOf(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class FaultWhileSaving : public ::testing::TestWithParam<SaveFaultCase> {};

TEST_P(FaultWhileSaving, LeavesTheOldFileAndTheLevelAsTheyWere) {
  const SaveFaultCase& fault = GetParam();
  EditorSession session;
  // A file rewritten in place has its old contents kept here until the new ones are flushed.
  const test_support::EnvironmentVariable stateHome("XDG_STATE_HOME", session.pathOf("state"));
  const fs::path directory = fs::path(session.pathOf("disk"));
  fs::create_directory(directory);
  Level known;
  readLevel(KnownLevel, known);
  const std::string oldBytes = formatLevel(known);

  std::string whyNot;
  const std::unique_ptr<SaveFault> armed =
      fault.arm(directory, fs::path(FileName).filename().string(), oldBytes, whyNot);
  if (!armed) GTEST_SKIP() << "this machine cannot have the fault: " << whyNot;

  Level beingSaved;
  std::set<std::string> entriesBefore;
  // Wider by 20, so that a save that went through would change the file.
  session.key("6").then([&](EditorSession& s) {
    beingSaved = s.state.level;
    entriesBefore = entriesOf(directory);
  });
  session.pressButton("Save").answer("Enter filename:", FileName);
  if (fault.errorNumber != 0) session.dismiss(fault.message);
  session.then([&](EditorSession& s) {
    EXPECT_EQ(dumpLevel(s.state.level), dumpLevel(beingSaved));
    EXPECT_EQ(entriesOf(directory), entriesBefore) << "a file was left beside the level";
  });
  session.release().idle();
  const auto saveAndCheck = [&] {
    EXPECT_EQ(session.run(FileName), EditorSession::ScriptDone);
    ASSERT_EQ(beingSaved.header.width, known.header.width + 20) << "the level was not widened";
    const fs::path recovery = session.pathOf("state/tibo2/recovery");
    if (fs::exists(recovery)) {
      EXPECT_TRUE(fs::is_empty(recovery)) << "a copy of the old file stayed";
    }
    const std::string onDisk = session.readFile(FileName);
    // A second name of the file shows what the file holds.
    if (fs::exists(directory / "other-name.lev")) {
      EXPECT_EQ(session.readFile("disk/other-name.lev"), onDisk);
    }
    if (fault.errorNumber == 0) {
      EXPECT_EQ(onDisk, formatLevel(beingSaved));
    } else {
      EXPECT_EQ(onDisk, oldBytes) << "the old file was touched";
    }
  };
  if (!armed->bindsOrdinaryUsersOnly()) return saveAndCheck();
  const std::optional<int> child = test_support::runInChildWithoutRoot(saveAndCheck);
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, 0) << "the save failed as an ordinary user; its messages are above";
}

INSTANTIATE_TEST_SUITE_P(Table, FaultWhileSaving, ::testing::ValuesIn(saveFaults()),
                         [](const auto& row) { return row.param.label; });

}  // namespace
}  // namespace tibo::hostile
