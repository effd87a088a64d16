#pragma once

#include <string>

#include "editor/tiboedit.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::editor {

// The keys of the editor beyond the original's, as --help lists them.
inline constexpr const char* EditorKeysHelp =
    "Keys beyond the original's:\n"
    "  F5 play-test, F9 beatable check, Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo,\n"
    "  Del removes the object under the pointer (or the selection), the wheel scrolls\n"
    "  s    Select tool on and off: a left press selects the topmost object, a drag\n"
    "       moves it, a drag from within 4 pixels of a platform's or wall's corner\n"
    "       resizes it (corners put in order); Esc or another tool ends it\n"
    "  Ctrl+D duplicates the selection 20 pixels right and down, Ctrl+C copies it,\n"
    "  Ctrl+V pastes the copy at the pointer, Enter asks a selected text again\n"
    "  g    grid on and off: points placed, moved or resized snap to 10 pixels\n"
    "\n";

// What tiboedit tells the runner about itself: its name, window title and version, its own flags
// --recover and --user-folder, its keys, where Load looks for levels and where its window
// remembers its settings.
inline platform::ProgramInfo tiboeditProgramInfo() {
  platform::ProgramInfo info{
      "tiboedit",
      "Tibo II level editor",
      "0.8",
      false,
      {{std::string(RecoverFlag), "start with the newest recovery copy of unsaved changes"},
       {std::string(UserFolderFlag), std::string(UserFolderHelp)}}};
  info.helpNotes = [] { return EditorKeysHelp + levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  return info;
}

}  // namespace tibo::editor
