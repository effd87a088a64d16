#pragma once

// Where a level file's name is looked up, by the game's first level, each next level and Load,
// and by the editor's Load. In this order:
//   1. as given: a relative name against the current directory (so a level beside the player
//      always wins, and every level chain that worked from a folder still works the same);
//   2. for a relative name not found there, each further folder in turn: the player's level
//      folder ($XDG_DATA_HOME/tibo2/levels), then the installed campaign.
// Letter case is matched in every folder as the level reader matches it (files/name_case.h),
// but only below the folder itself. A name found nowhere comes back as given, so reading it fails
// as it always did (53 for a missing file). Nothing here writes into any of the folders.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "level/user_folders.h"

namespace tibo {

// The folders searched after the current directory, in order.
using LevelFolders = std::vector<std::filesystem::path>;

// The file to read for `name`: the current directory's match, else the first further folder's,
// else `name` unchanged. A directory that cannot be listed (one that may be entered but not read)
// holds no other case of the name, and the lookup goes on to the next folder.
std::string findLevelFile(const std::string& name, const LevelFolders& furtherFolders);

// What findLevelFile answers, and when `name` is found nowhere, the lines that say so: the name
// and every folder it was looked for in, each folder that is missing marked so.
struct LevelLookup {
  std::string path;
  std::string notFound;  // empty when `path` is there
};
LevelLookup lookUpLevelFile(const std::string& name, const LevelFolders& furtherFolders);

// findLevelFile for a program's level entry or Load: a name found nowhere is also told on `report`
// as "PROGRAM: level file ... not found in:" with the folders, so a player who sees only the
// screen's "File could not be found." can learn why from the terminal.
std::string findLevelFileTelling(const std::string& name, const LevelFolders& furtherFolders,
                                 std::string_view program, std::ostream& report);

// $XDG_DATA_HOME/tibo2/levels, by default ~/.local/share/tibo2/levels.
std::filesystem::path playerLevelFolder(const EnvironmentLookup& environment = processEnvironment);

// The installed campaign: share/tibo2/levels beside the running program's own bin/ folder (so a
// copy installed under any prefix, also one staged with DESTDIR, finds its own levels), then the
// folder of the prefix the build was configured for when that is another one.
LevelFolders installedLevelFolders();

// What a program run searches after the current directory: the player's level folder (when the
// environment names one) and the installed campaign.
LevelFolders standardLevelFolders(const EnvironmentLookup& environment = processEnvironment);

// The option that starts a program in the player's level folder, as the desktop entries do.
inline constexpr std::string_view UserFolderFlag = "--user-folder";
inline constexpr std::string_view UserFolderHelp =
    "start in the player's level folder (made when missing)";

// Makes the player's level folder when it is missing and makes it the working directory. Throws
// Failure (76 without HOME, 75 when the folder cannot be made or entered).
void enterPlayerLevelFolder(const EnvironmentLookup& environment = processEnvironment);

// What a program run searches after the current directory; with `startInPlayerFolder` (the
// desktop entries' --user-folder) the player's level folder is made and entered first.
LevelFolders programLevelFolders(bool startInPlayerFolder);

// The lookup order with this run's folders, for --help.
std::string levelFoldersText(const EnvironmentLookup& environment = processEnvironment);

}  // namespace tibo
