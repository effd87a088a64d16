#pragma once

#include <string>
#include <string_view>

#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::game {

inline constexpr std::string_view ContinueFlag = "--continue";
inline constexpr std::string_view ContinueHelp =
    "Play goes on from the furthest level reached before, with 5 lives";

// What tibo2 tells the runner about itself: its name, window title and version, that it has
// frames of play to write with --trace, that it can start in the player's level folder, where it
// looks for levels and where its window remembers its settings; --continue starts the title's
// Play at the level the last runs got to.
inline platform::ProgramInfo tibo2ProgramInfo() {
  platform::ProgramInfo info{"tibo2", "Tibo II", "0.8"};
  info.writesPlayTrace = true;
  info.flags.push_back({std::string(ContinueFlag), std::string(ContinueHelp)});
  info.flags.push_back({std::string(UserFolderFlag), std::string(UserFolderHelp)});
  info.helpNotes = [] { return levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  return info;
}

}  // namespace tibo::game
