#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/chain_progress.h"
#include "level/level_search.h"
#include "level/user_folders.h"
#include "platform/program.h"

namespace tibo::game {

inline constexpr std::string_view ContinueFlag = "--continue";
inline constexpr std::string_view ContinueHelp =
    "Play goes on from the furthest level reached before, with 5 lives";

// Where the furthest level reached is kept, and how the menu entry uses it.
inline std::string progressNote() {
  const std::filesystem::path file = progressFileOfPlayer();
  return "\nThe furthest level reached is remembered in\n  " +
         (file.empty() ? std::string("(no state folder: HOME is not set)") : file.string()) +
         "\nfor --continue. The desktop menu's entry starts with --continue; its action\n"
         "\"Start from the first level\" starts without it.\n";
}

// What tibo2 tells the runner about itself: its name, window title and version, that it has
// frames of play to write with --trace, that it can start in the player's level folder, where it
// looks for levels, its keys, where its window remembers its settings and where F12 writes;
// --continue starts the title's Play at the level the last runs got to.
inline platform::ProgramInfo tibo2ProgramInfo() {
  platform::ProgramInfo info{"tibo2", "Tibo II", "0.8"};
  info.writesPlayTrace = true;
  info.flags.push_back({std::string(ContinueFlag), std::string(ContinueHelp)});
  info.flags.push_back({std::string(UserFolderFlag), std::string(UserFolderHelp)});
  info.keys = {
      {"Left, Right", "steer: each press adds speed, friction takes it away"},
      {"Up", "jump (again as soon as Tibo lands)"},
      {"Down", "brake"},
      {"Esc", "back to the title menu"},
      {"any key, a click", "go on from the completion and victory screens"},
      {"", "The title menu is played with the mouse: Play, Load, Delay, Quit, Read me."},
      {"", "Letter codes typed while playing switch hidden modes on and off; finding"},
      {"", "them is left to the player."},
  };
  info.helpNotes = [] { return levelFoldersText() + progressNote(); };
  info.settingsFile = [] { return desktopSettingsFile(); };
  info.screenshotFolder = [] { return screenshotFolder(); };
  return info;
}

}  // namespace tibo::game
