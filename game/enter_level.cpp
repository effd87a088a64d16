#include <filesystem>
#include <iostream>
#include <system_error>

#include "game/chain_progress.h"
#include "game/play_step.h"
#include "game/screens.h"
#include "level/level_file.h"
#include "level/level_search.h"

namespace tibo::game {

namespace {

// The file as found, absolute, so that a run started in another folder finds it again.
std::string foundFileToRemember(const std::string& found) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(found, error);
  return error ? found : absolute.lexically_normal().string();
}

void rememberProgress(Game& game, const std::string& found) {
  const GameState& state = game.state;
  if (game.progressFile.empty() || state.levelNumber < game.furthestLevelEntered) return;
  game.furthestLevelEntered = state.levelNumber;
  writeChainProgress(game.progressFile, {foundFileToRemember(found), state.levelNumber}, std::cerr);
}

}  // namespace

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
  rememberProgress(game, found);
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
