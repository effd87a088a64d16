#pragma once

#include <string>

#include "game/game_state.h"
#include "level/level.h"

namespace tibo::game {

// Steering, jump, brake, walk animation, friction and gravity for the frame's key.
void moveTibo(GameState& state, const Level& level, const std::string& key);

// Keeps Tibo 15 pixels inside the level's left and right edges, pushing him back in.
void clampToLevelEdges(GameState& state, const LevelHeader& header);

}  // namespace tibo::game
