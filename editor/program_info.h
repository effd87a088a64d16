#pragma once

#include <string>

#include "editor/tiboedit.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::editor {

// What tiboedit tells the runner about itself: its name, window title and version, its own flags
// --recover and --user-folder, where Load looks for levels and where its window remembers its
// settings.
inline platform::ProgramInfo tiboeditProgramInfo() {
  platform::ProgramInfo info{
      "tiboedit",
      "Tibo II level editor",
      "0.8",
      false,
      {{std::string(RecoverFlag), "start with the newest recovery copy of unsaved changes"},
       {std::string(UserFolderFlag), std::string(UserFolderHelp)}}};
  info.helpNotes = [] { return levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  return info;
}

}  // namespace tibo::editor
