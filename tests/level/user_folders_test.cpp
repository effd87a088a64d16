#include "level/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "files/failure.h"
#include "files/folders.h"
#include "tests/support/temporary_directory.h"

namespace tibo {
namespace {

// The lambda holds its own copy of the map, so the lookup stays usable after the argument is gone.
// A missing name gives nullopt while a variable set to "" gives an empty string, and the cases
// below rely on that difference.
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

TEST(UserFoldersTest, ScreenshotsGoToThePicturesFolderTheUserDirsFileNames) {
  test_support::TemporaryDirectory config;
  struct Case {
    const char* dirsFile;  // nullptr: there is none
    std::string screenshots;
  };
  const Case cases[] = {
      {nullptr, "/home/ann/Pictures/tibo2"},
      {"# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ann/Bilder/tibo2"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/shots\"\n",
       "/srv/shots/tibo2"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann/tibo2"},  // pictures disabled: the home
      // Forms xdg-user-dir does not take, and a commented line, leave the default.
      {"XDG_PICTURES_DIR=\"relative/pics\"\n#XDG_PICTURES_DIR=\"/no\"\nXDG_PICTURES_DIR=/bare\n",
       "/home/ann/Pictures/tibo2"},
      {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"$HOME/last\"\n", "/home/ann/last/tibo2"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(config.path() / "user-dirs.dirs");
    if (c.dirsFile != nullptr) std::ofstream(config.path() / "user-dirs.dirs") << c.dirsFile;
    const auto environment =
        environmentOf({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", config.path().string()}});
    EXPECT_EQ(screenshotFolder(environment).string(), c.screenshots)
        << (c.dirsFile ? c.dirsFile : "no file");
  }
  // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
  std::filesystem::create_directories(config.path() / ".config");
  std::ofstream(config.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/P\"\n";
  EXPECT_EQ(screenshotFolder(environmentOf({{"HOME", config.path().string()}})),
            config.path() / "P" / "tibo2");
  EXPECT_EQ(screenshotFolder(environmentOf({})), std::filesystem::path());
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
