#include "files/failure.h"
#include "game/screens.h"

namespace tibo::game {

namespace {

Screen unchanged(Screen next) {
  return next;
}

// One level and no further: Esc's title menu, the next level, and Reset end the run, and the
// victory screen gives way to the completion box.
Screen singleLevel(Screen next) {
  if (next.run == titleMenu || next.run == enterLevel || next.run == startGame) {
    return Screen::end(0);
  }
  if (next.run == winGame) return Screen::to(completeLevel);
  return next;
}

}  // namespace

int runScreens(Game& game, Screen first) {
  return runScreens(game, first, unchanged);
}

int runScreens(Game& game, Screen first, ScreenRoute route) {
  Screen screen = route(first);
  while (screen.run != nullptr) {
    try {
      screen = screen.run(game);
    } catch (const files::Failure& failure) {
      if (!game.state.errorHandlerArmed) throw;
      game.state.errorNumber = static_cast<int16_t>(failure.number());
      screen = Screen::to(errorScreen);
    }
    screen = route(screen);
  }
  return screen.exitStatus;
}

void playSingleLevel(Game& game) {
  game.state.startedByPlay = 0;
  game.state.lives = 5;
  game.state.errorHandlerArmed = true;
  runScreens(game, Screen::to(startLevel), singleLevel);
}

}  // namespace tibo::game
