// Where level names are looked up: the current directory, then the player's folder, then the
// installed campaign; and where the player's folders are.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/failure.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/working_directory.h"

namespace tibo {
namespace {

using test_support::TemporaryDirectory;
namespace fs = std::filesystem;

// Three folders, each holding the files named in its case; "here" is the working directory.
struct SearchCase {
  // Names the row in the test output, both through PrintTo and in the failure message.
  const char* what;
  std::vector<std::string> here, player, installed;
  // What is passed to findLevelFile, relative to each folder in turn.
  std::string name;
  std::string found;  // "here/..", "player/..", "installed/.." or the name as it comes back
};

const SearchCase SearchCases[] = {
    {"beside the player wins", {"a.lev"}, {"a.lev"}, {"a.lev"}, "a.lev", "here/a.lev"},
    {"the player's folder before the campaign", {}, {"a.lev"}, {"a.lev"}, "a.lev", "player/a.lev"},
    {"the installed campaign last", {}, {}, {"a.lev"}, "a.lev", "installed/a.lev"},
    {"letter case matched in the current directory",
     {"Level3.lev"},
     {},
     {},
     "LEVEL3.LEV",
     "here/Level3.lev"},
    {"letter case matched in the player's folder",
     {},
     {"Level3.lev"},
     {},
     "LEVEL3.LEV",
     "player/Level3.lev"},
    {"letter case matched in the campaign", {}, {}, {"0.lev"}, "0.LEV", "installed/0.lev"},
    {"a case match here still wins", {"a.LEV"}, {"A.LEV"}, {}, "A.LEV", "here/a.LEV"},
    {"a sub-folder below a folder",
     {},
     {"pack/one.lev"},
     {},
     "PACK/ONE.LEV",
     "player/pack/one.lev"},
    {"found nowhere: the name as given", {"b.lev"}, {"c.lev"}, {"d.lev"}, "a.lev", "a.lev"},
    {"the empty name is not looked up", {}, {"x"}, {}, "", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SearchCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << c.what;
}

// Holds no state; it only ties the parameter type to the tests.
class LevelSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LevelSearch, FindsTheFirstFolderThatHoldsTheName) {
  const SearchCase& c = GetParam();
  TemporaryDirectory root;
  const std::map<std::string, const std::vector<std::string>*> contents = {
      {"here", &c.here}, {"player", &c.player}, {"installed", &c.installed}};
  for (const auto& [folder, files] : contents) {
    fs::create_directories(root.path() / folder);
    for (const std::string& file : *files) {
      fs::create_directories((root.path() / folder / file).parent_path());
      test_support::writeBytes(root.at(folder + "/" + file), folder);
    }
  }
  test_support::WorkingDirectory inside(root.path() / "here");
  const std::string found = findLevelFile(
      c.name, {root.path() / "missing", root.path() / "player", root.path() / "installed"});
  std::string expected = c.found;
  if (expected.rfind("here/", 0) == 0) {
    expected = expected.substr(5);
  } else if (expected.find('/') != std::string::npos) {
    expected = root.at(expected);
  }
  EXPECT_EQ(found, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, LevelSearch, ::testing::ValuesIn(SearchCases));

TEST(LevelSearchNames, AnAbsoluteNameIsOnlyTakenAsGiven) {
  TemporaryDirectory root;
  fs::create_directories(root.path() / "player" / "tmp");
  test_support::writeBytes(root.at("player/tmp/a.lev"), "x");
  const std::string absolute = root.at("nowhere/a.lev");
  EXPECT_EQ(findLevelFile(absolute, {root.path() / "player"}), absolute);
}

TEST(LevelSearchNames, AFileInsteadOfAFolderIsPassedOver) {
  TemporaryDirectory root;
  test_support::writeBytes(root.at("player"), "not a folder");
  fs::create_directories(root.path() / "installed");
  test_support::writeBytes(root.at("installed/a.lev"), "x");
  test_support::WorkingDirectory inside(root.path());
  EXPECT_EQ(findLevelFile("a.lev", {root.path() / "player", root.path() / "installed"}),
            root.at("installed/a.lev"));
}

using Environment = std::map<std::string, std::string>;

// Captures the map by value, so the lookup stays valid when it is built from a temporary, as
// several tests do. A variable set to "" is returned as an empty string, distinct from an unset
// one, which gives nullopt.
EnvironmentLookup lookupIn(const Environment& environment) {
  return [environment](const std::string& name) -> std::optional<std::string> {
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
  };
}

// The empty string is checked in two ways: playerLevelFolder must throw PathNotFound, while
// desktopSettingsFile must return "".
struct FolderCase {
  Environment environment;
  std::string levels, settings;  // "" when the environment names no folder
};

TEST(PlayerFolders, FollowTheBaseDirectoryRules) {
  const FolderCase cases[] = {
      {{{"HOME", "/home/p"}},
       "/home/p/.local/share/tibo2/levels",
       "/home/p/.config/tibo2/settings.ini"},
      {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}},
       "/data/tibo2/levels",
       "/conf/tibo2/settings.ini"},
      // Empty or relative values count as unset.
      {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "conf"}},
       "/home/p/.local/share/tibo2/levels",
       "/home/p/.config/tibo2/settings.ini"},
      {{{"XDG_DATA_HOME", "/data"}}, "/data/tibo2/levels", ""},
      {{}, "", ""},
      {{{"HOME", "relative"}}, "", ""},
  };
  for (const FolderCase& c : cases) {
    const EnvironmentLookup environment = lookupIn(c.environment);
    if (c.levels.empty()) {
      try {
        playerLevelFolder(environment);
        ADD_FAILURE() << "a level folder without HOME";
      } catch (const files::Failure& failure) {
        EXPECT_EQ(failure.number(), files::error_number::PathNotFound);
      }
    } else {
      EXPECT_EQ(playerLevelFolder(environment), c.levels);
    }
    EXPECT_EQ(desktopSettingsFile(environment), c.settings);
  }
}

TEST(PlayerFolders, StartingInThePlayersFolderMakesAndEntersIt) {
  TemporaryDirectory root;
  // Entering the folder changes the directory of the whole process. This guard is declared after
  // root so that it ends first, before the temporary directory goes.
  test_support::WorkingDirectory stay(root.path());
  const EnvironmentLookup environment = lookupIn({{"XDG_DATA_HOME", root.at("data")}});
  // Not even "data" exists yet, so all three levels, data/tibo2/levels, have to be made.
  enterPlayerLevelFolder(environment);
  EXPECT_EQ(fs::current_path(), root.path() / "data" / "tibo2" / "levels");
  // Masked to the nine permission bits, so a set-group-ID bit inherited from the parent directory
  // does not count.
  EXPECT_EQ(fs::status(root.path() / "data" / "tibo2").permissions() & fs::perms::all,
            fs::perms::owner_all);
  // Once more when it is already there.
  fs::current_path(root.path());
  enterPlayerLevelFolder(environment);
  EXPECT_EQ(fs::current_path(), root.path() / "data" / "tibo2" / "levels");
}

TEST(PlayerFolders, AFileWhereThePlayersFolderShouldBeFailsWith75) {
  TemporaryDirectory root;
  test_support::WorkingDirectory stay(root.path());
  test_support::writeBytes(root.at("data"), "");
  try {
    enterPlayerLevelFolder(lookupIn({{"XDG_DATA_HOME", root.at("data")}}));
    ADD_FAILURE() << "entered a folder below a file";
  } catch (const files::Failure& failure) {
    EXPECT_EQ(failure.number(), files::error_number::PathFileAccessError);
  }
  EXPECT_EQ(fs::current_path(), root.path());
}

TEST(PlayerFolders, TheStandardSearchIsThePlayersFolderThenTheCampaign) {
  const LevelFolders folders = standardLevelFolders(lookupIn({{"HOME", "/home/p"}}));
  // Stops the test before the two entries are indexed; further folders after them are allowed.
  ASSERT_GE(folders.size(), 2u);
  EXPECT_EQ(folders[0], "/home/p/.local/share/tibo2/levels");
  EXPECT_EQ(folders[1], installedLevelFolders()[0]);
  // The test program runs from the build tree: its campaign folder is the one beside its bin/.
  EXPECT_EQ(folders[1].filename(), "levels");
  EXPECT_EQ(folders[1].parent_path().filename(), "tibo2");
}

}  // namespace
}  // namespace tibo
