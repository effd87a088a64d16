#include "game/screens.h"
#include "pc/failure.h"

namespace tibo::game {

int runScreens(Game& game, Screen first) {
  Screen screen = first;
  while (screen.run != nullptr) {
    try {
      screen = screen.run(game);
    } catch (const Failure& failure) {
      if (!game.state.errorHandlerArmed) throw;
      game.state.errorNumber = static_cast<int16_t>(failure.number());
      screen = Screen::to(errorScreen);
    }
  }
  return screen.exitStatus;
}

}  // namespace tibo::game
