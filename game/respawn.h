#pragma once

#include "game/game_state.h"
#include "level/level.h"

namespace tibo::game {

// What a fall out of the level costs, after the death pictures: one life less, and Tibo back on the
// start point with no horizontal speed, facing right. His fall speed and jumpUsed stay as they
// were.
void respawnAfterFall(GameState& state, const Level& level);

}  // namespace tibo::game
