#pragma once

#include <string>

#include "game/game.h"

namespace tibo::game {

// Level entry: `found` (the file as the lookup found it) is remembered as the furthest level of
// the chain when its number is not below the furthest this run has remembered.
void rememberLevelEntered(Game& game, const std::string& found);

// The goal of a level that is not the last: the next level is remembered as soon as the
// completion box is up, when its file is there, so a run that ends at the box (the window closed,
// or a stop for the day) goes on from the next level.
void rememberNextLevel(Game& game);

}  // namespace tibo::game
