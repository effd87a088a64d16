#include <string_view>

#include "game/screens.h"
#include "routines/command_tail.h"
#include "routines/mouse.h"

namespace tibo::game {

Screen startGame(Game& game) {
  GameState& state = game.state;
  state.levelFileName = "0.lev";
  state.targetFps = DefaultTargetFps;
  game.machine.setGameScreen();
  state.titleBounce.bounceX = 320;
  state.lives = 5;
  if (state.commandTail.empty()) return Screen::to(titleMenu);
  game.continueAt.reset();  // a level named on the command line is played as always
  state.levelFileName = state.commandTail;
  return Screen::to(enterLevel);
}

int runTibo2(Game& game, const std::string& commandTail) {
  pc::Machine& machine = game.machine;
  machine.setMouseRoutine(routines::BuildMouseRoutine());
  machine.clear();
  const bool mouseFound = routines::MouseReset(machine) == -1;
  machine.print(mouseFound ? "Mouse found and initialized" : "Mouse not found");
  routines::MouseShow(machine);
  game.state.commandTail = routines::levelNameFromCommandTail(commandTail);
  return runScreens(game, Screen::to(startGame));
}

int runTibo2(pc::Machine& machine, const std::string& commandTail) {
  Game game(machine);
  return runTibo2(game, commandTail);
}

}  // namespace tibo::game
