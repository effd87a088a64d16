#pragma once

#include "game/game.h"

namespace tibo::game {

// The screens of tibo2. Each runs its loop and answers the next screen.
Screen startGame(Game& game);   // the second half of start-up; the error screen's Reset too
Screen enterLevel(Game& game);  // arms the error handler, reads levelFileName, enters play
Screen startLevel(Game& game);  // enterLevel after the read: game.level's screen, Tibo, clock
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
// The same with every screen answered (the error screen included) passed through `route` first,
// which may put another in its place: a run of part of the game.
using ScreenRoute = Screen (*)(Screen next);
int runScreens(Game& game, Screen first, ScreenRoute route);

// Plays game.level as the title menu's Load enters a level (5 lives), with the error handler armed,
// until Esc, the game over, or the goal and its completion box, the final level's included; the
// next level is not entered. A failure shows the error screen, whose Quit and Reset both end the
// run.
void playSingleLevel(Game& game);

// The whole program: start-up (mouse routine, mouse message, defaults, game screen, command tail).
int runTibo2(pc::Machine& machine, const std::string& commandTail);
// The same on a Game made by the caller, which can then look at it while and after it runs.
int runTibo2(Game& game, const std::string& commandTail);

}  // namespace tibo::game
