// The table of hostile level files read by the level library alone.
#include <gtest/gtest.h>

#include <optional>

#include "level/level_file.h"
#include "pc/failure.h"
#include "tests/hostile/file_rights.h"
#include "tests/hostile/hostile_files.h"
#include "tests/level/test_support.h"

namespace tibo::hostile {
namespace {

class HostileFileInLibrary : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFileInLibrary, ReadsOrFailsWithItsNumber) {
  const HostileFile& file = GetParam();
  tibo::testing::TemporaryDirectory dir;
  const std::string path = dir.at(file.make(dir.path()));
  std::optional<OrdinaryFileRights> rights;
  if (file.unreadable) {
    rights.emplace();
    if (!rights->inForce()) GTEST_SKIP() << "cannot make a file unreadable: " << rights->why();
    if (!cannotOpenForReading(path)) GTEST_SKIP() << "the file stays readable here";
  }
  Level level;
  if (file.errorNumber == 0) {
    ASSERT_NO_THROW(readLevelFile(path, level));
    EXPECT_TRUE(readsAsTheRow(file, level));
    return;
  }
  try {
    readLevelFile(path, level);
    ADD_FAILURE() << "the file read as a level";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), file.errorNumber) << failure.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileInLibrary, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& row) { return row.param.label; });

}  // namespace
}  // namespace tibo::hostile
