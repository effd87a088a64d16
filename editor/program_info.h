#pragma once

#include <string>
#include <string_view>

#include "editor/tiboedit.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::editor {

// The keys beyond the original's, for --help.
inline constexpr std::string_view EditorKeysHelp =
    "Keys beyond the original's:\n"
    "  F5 play-test, Shift+F5 from the pointer, F9 beatable check and grade\n"
    "  Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo, Del removes the object under the pointer\n"
    "  Tab overview of the whole level, Home and End centre the start and the goal\n"
    "  F6 types the level's size, Ctrl+S saves under the file name without a question\n";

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
  info.helpNotes = [] { return std::string(EditorKeysHelp) + levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  return info;
}

}  // namespace tibo::editor
