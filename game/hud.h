#pragma once

#include "game/game_state.h"
#include "pc/machine.h"

namespace tibo::game {

// The head-up display across the top of the screen, drawn last so that it covers the world.
void drawHud(pc::Machine& machine, const GameState& state);

}  // namespace tibo::game
