#pragma once

#include "game/game_state.h"
#include "level/level.h"

namespace tibo::game {

// The tests made right after each object is drawn. Every comparison is strict and in level
// coordinates; each test changes the state at once, so later tests see its result.

// Inside the warp's box Tibo is carried to its destination.
void testWarp(GameState& state, const Warp& warp);
// Landing on the platform's top edge, also while rising.
void testPlatform(GameState& state, const Platform& platform);
// Head bump under the wall, landing on its top, then a bounce off its left or right face.
void testWall(GameState& state, const Wall& wall);
// Between the goal's posts and below the flag's top edge.
void testGoal(GameState& state, const LevelHeader& header);

}  // namespace tibo::game
