#include <iostream>

#include "game/play_step.h"
#include "game/progress_keeping.h"
#include "game/screens.h"
#include "level/level_file.h"
#include "level/level_search.h"

namespace tibo::game {

// The level file is read (and closed) by readLevelFile; the game holds no other files open. The
// current directory is searched first, so a name that was found before is found the same way. A
// name found nowhere still fails in the reader with the original's error screen; the terminal is
// told the name and the folders.
Screen enterLevel(Game& game) {
  GameState& state = game.state;
  state.errorHandlerArmed = true;
  const std::string found =
      findLevelFileTelling(state.levelFileName, game.levelFolders, "tibo2", std::cerr);
  readLevelFile(found, game.level);
  rememberLevelEntered(game, found);
  return startLevel(game);
}

Screen startLevel(Game& game) {
  GameState& state = game.state;
  game.machine.setGameScreen();
  game.machine.setBackground(game.level.header.backgroundColor);
  placeTiboAtStart(state, game.level.header);
  state.levelEntryClock = game.machine.timer();
  return Screen::to(playLevel);
}

}  // namespace tibo::game
