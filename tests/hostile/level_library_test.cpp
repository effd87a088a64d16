// The table of hostile level files read by the level library alone.
#include <gtest/gtest.h>

#include <optional>

#include "files/failure.h"
#include "level/level_file.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/ordinary_user.h"
#include "tests/support/level_fixtures.h"

namespace tibo::hostile {
namespace {

// A suite of its own, so each row gets a separately named test and one failing row does not hide
// the others.
class HostileFileInLibrary : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileFileInLibrary, ReadsOrFailsWithItsNumber) {
  const HostileFile& file = GetParam();
  tibo::test_support::TemporaryDirectory dir;
  const std::string path = dir.at(file.make(dir.path()));
  const auto check = [&] {
    Level level;
    if (file.errorNumber == 0) {
      ASSERT_NO_THROW(readLevelFile(path, level));
      EXPECT_TRUE(readsAsTheRow(file, level));
      return;
    }
    try {
      readLevelFile(path, level);
      ADD_FAILURE() << "the file read as a level";
    } catch (const files::Failure& failure) {
      EXPECT_EQ(failure.number(), file.errorNumber) << failure.what();
    }
  };
  if (!file.unreadable) return check();
  const std::optional<int> child = asOrdinaryUser(dir.path(), path, check);
  if (!child) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*child, 0) << "the check failed as an ordinary user; its messages are above";
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileInLibrary, ::testing::ValuesIn(hostileFiles()),
                         [](const auto& row) { return row.param.label; });

}  // namespace
}  // namespace tibo::hostile
