#pragma once

#include "game/game_state.h"
#include "pc/machine.h"

namespace tibo::game {

// The level clock: starts at the level's first frame and counts whole seconds; level 0 has none.
void runLevelClock(GameState& state, pc::Machine& machine);

// Counts the frames of the current second; at the end of a second they become `fps`.
void countFrame(GameState& state, pc::Machine& machine);

// Nudges `delayCount` every frame by how far the last second's `fps` was from the target, outside
// a dead band of one frame per second either way, and sets the sign shown beside the rate.
void adjustGovernor(GameState& state);

// Spends `delayCount` busy-wait passes, after clamping it at 0.
void spendDelay(GameState& state, pc::Machine& machine);

}  // namespace tibo::game
