#pragma once

#include "game/game.h"

namespace tibo::game {

// Frame step 24 when Tibo fell below the level and God mode is off: the 129-picture death
// sequence, one life less, respawn. Returns into the frame.
void loseLife(Game& game);

// The completion, victory and game-over screens are in screens.h (completeLevel, winGame,
// gameOver).

}  // namespace tibo::game
