#pragma once

#include <string>

#include "editor/tiboedit.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::editor {

// What tiboedit tells the runner about itself: its name, window title and version, its own flags
// --recover and --user-folder, its keys, where Load looks for levels, where its window remembers
// its settings and where F12 writes.
inline platform::ProgramInfo tiboeditProgramInfo() {
  platform::ProgramInfo info{
      "tiboedit",
      "Tibo II level editor",
      "0.8",
      false,
      {{std::string(RecoverFlag), "start with the newest recovery copy of unsaved changes"},
       {std::string(UserFolderFlag), std::string(UserFolderHelp)}}};
  info.keys = {
      {"", "The right button takes a first point and puts down the start and the goal;"},
      {"", "the left button takes the second point, places a text and presses the bar."},
      {"arrows, mouse wheel", "scroll the level (Shift+wheel sideways)"},
      {"6, 4", "widen, narrow the level"},
      {"2, 8", "heighten, lower the level"},
      {"p, w, t", "the platform, wall and text tools"},
      {"k", "Tibo pointer on and off"},
      {"Esc", "end a tool, clear the bar's message"},
      {"F5", "play-test the level as it is, unsaved"},
      {"Shift+F5", "play-test with Tibo starting at the pointer"},
      {"F9", "beatable check: search a route and grade it (Esc)"},
      {"Ctrl+Z", "undo"},
      {"Ctrl+Y, Ctrl+Shift+Z", "redo"},
      {"Del", "remove the object under the pointer, or the selection"},
      {"s",
       "Select tool on and off: a left press selects the\n"
       "topmost object, a drag moves it, a drag from within\n"
       "4 pixels of a platform's or wall's corner resizes it\n"
       "(corners put in order); Esc or another tool ends it"},
      {"Ctrl+D", "duplicate the selection 20 pixels right and down"},
      {"Ctrl+C, Ctrl+V", "copy the selection, paste the copy at the pointer"},
      {"Enter", "ask a selected text and its colour again"},
      {"g", "grid on and off: points placed, moved or resized\nsnap to 10 pixels"},
      {"Tab", "overview of the whole level; a click goes there"},
      {"Home, End", "centre the view on the start, on the goal"},
      {"F6", "type the level's size"},
      {"Ctrl+S", "save to the level's own file without a question"},
  };
  info.helpNotes = [] { return levelFoldersText(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  info.screenshotFolder = [] { return screenshotFolder(); };
  return info;
}

}  // namespace tibo::editor
