#pragma once

#include "game/game.h"

namespace tibo::game {

// The screens of tibo2. Each runs its loop and answers the next screen.
Screen startGame(Game& game);   // the second half of start-up; the error screen's Reset too
Screen enterLevel(Game& game);  // arms the error handler, reads levelFileName, enters play
Screen playLevel(Game& game);   // the frame loop
Screen titleMenu(Game& game);
Screen readMeScreen(Game& game);
Screen errorScreen(Game& game);  // shows game.state.errorNumber
Screen completeLevel(Game& game);
Screen winGame(Game& game);
Screen gameOver(Game& game);

// Runs screens from `first` until one ends the program. Once the error handler is armed, a
// Failure from any screen goes to errorScreen with its number; before that it propagates.
int runScreens(Game& game, Screen first);

// The whole program: start-up (mouse routine, mouse message, defaults, game screen, command tail).
int runTibo2(kit::Machine& machine, const std::string& commandTail);
// The same on a Game made by the caller, which can then look at it while and after it runs.
int runTibo2(Game& game, const std::string& commandTail);

}  // namespace tibo::game
