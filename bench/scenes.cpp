#include "bench/scenes.h"

#include "editor/level_commands.h"
#include "editor/main_loop.h"
#include "editor/overview.h"
#include "game/screens.h"
#include "routines/mouse.h"

namespace tibo::bench {

void playLevelFile(game::Game& game, const std::string& path) {
  game.machine.setMouseRoutine(routines::BuildMouseRoutine());
  game.machine.setGameScreen();
  game.state.levelFileName = path;
  game::runScreens(game, game::Screen::to(game::enterLevel));
}

void runTitleMenu(game::Game& game) {
  game::runTibo2(game, "");
}

void editLevelFile(pc::Machine& machine, editor::EditorState& state, const std::string& path) {
  machine.setMouseRoutine(routines::BuildMouseRoutine());
  machine.setGameScreen();
  editor::loadLevelFile(machine, state, path);
  editor::runMainLoop(machine, state);
}

void overviewOfLevelFile(pc::Machine& machine, editor::EditorState& state,
                         const std::string& path) {
  machine.setMouseRoutine(routines::BuildMouseRoutine());
  machine.setGameScreen();
  editor::loadLevelFile(machine, state, path);
  editor::runOverview(machine, state);
}

}  // namespace tibo::bench
