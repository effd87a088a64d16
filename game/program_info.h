#pragma once

#include <string>

#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::game {

// What tibo2 tells the runner about itself: its name, window title and version, that it has
// frames of play to write with --trace, that it can start in the player's level folder, where it
// looks for levels and where its window remembers its settings.
inline platform::ProgramInfo tibo2ProgramInfo() {
  platform::ProgramInfo info{"tibo2", "Tibo II", "0.8"};
  info.writesPlayTrace = true;
  info.flags.push_back({std::string(UserFolderFlag), std::string(UserFolderHelp)});
  info.helpNotes = [] { return levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  return info;
}

}  // namespace tibo::game
