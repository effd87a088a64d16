#pragma once

#include <string>

#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::editor {

// What tiboedit tells the runner about itself: its name, window title and version, that it can
// start in the player's level folder, where Load looks for levels and where its window remembers
// its settings.
inline kit::ProgramInfo tiboeditProgramInfo() {
  kit::ProgramInfo info{"tiboedit", "Tibo II level editor", "0.8"};
  info.flags.push_back({std::string(UserFolderFlag), std::string(UserFolderHelp)});
  info.helpNotes = [] { return levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  return info;
}

}  // namespace tibo::editor
