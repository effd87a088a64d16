#include "level/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "files/failure.h"
#include "files/folders.h"
#include "tests/support/temporary_directory.h"

namespace tibo {
namespace {

EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(UserFoldersTest, StateFolderFollowsTheBaseDirectoryRules) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string state;
  };
  const Case cases[] = {
      {{{"HOME", "/home/ann"}}, "/home/ann/.local/state/tibo2"},
      {{{"HOME", "/home/ann"}, {"XDG_STATE_HOME", "/var/st"}}, "/var/st/tibo2"},
      // Empty and relative values count as unset.
      {{{"HOME", "/home/ann"}, {"XDG_STATE_HOME", ""}}, "/home/ann/.local/state/tibo2"},
      {{{"HOME", "/home/ann"}, {"XDG_STATE_HOME", "st"}}, "/home/ann/.local/state/tibo2"},
      {{{"XDG_STATE_HOME", "/var/st"}}, "/var/st/tibo2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stateFolder(environmentOf(c.environment)).string(), c.state);
    EXPECT_EQ(recoveryFolder(environmentOf(c.environment)).string(), c.state + "/recovery");
  }
}

TEST(UserFoldersTest, NoAbsoluteHomeIsPathNotFound) {
  for (const auto& environment :
       {std::map<std::string, std::string>{}, {{"HOME", "relative"}}, {{"HOME", ""}}}) {
    try {
      stateFolder(environmentOf(environment));
      ADD_FAILURE() << "no failure";
    } catch (const files::Failure& failure) {
      EXPECT_EQ(failure.number(), files::error_number::PathNotFound);
    }
  }
}

TEST(UserFoldersTest, EnsureFolderMakesPrivateParentsAndKeepsWhatExists) {
  test_support::TemporaryDirectory dir;
  const std::filesystem::path folder = dir.path() / "a" / "b" / "recovery";
  files::ensureFolder(folder);
  files::ensureFolder(folder);  // already there
  struct stat status {};
  ASSERT_EQ(::stat((dir.path() / "a").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  const std::filesystem::path file = dir.path() / "plain";
  std::FILE* made = std::fopen(file.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  EXPECT_THROW(files::ensureFolder(file / "below"), files::Failure);
  EXPECT_THROW(files::ensureFolder(file), files::Failure);
}

}  // namespace
}  // namespace tibo
