#include "game/play_step.h"
#include "game/screens.h"
#include "level/level_file.h"

namespace tibo::game {

// The level file is read (and closed) by readLevelFile; the game holds no other files open.
Screen enterLevel(Game& game) {
  GameState& state = game.state;
  state.errorHandlerArmed = true;
  readLevelFile(state.levelFileName, game.level);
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
