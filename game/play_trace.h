#pragma once

#include <string>

#include "game/game.h"

namespace tibo::game {

// One line per frame of play, space-separated: the frame number as demos count frames (the
// machine's frame count as the frame began, before any death pictures), levelNumber, tiboX, tiboY,
// speedX, speedY, facing, walkFrame, jumpUsed, lives and goalReached.
std::string traceLine(long frame, const GameState& state);

}  // namespace tibo::game
