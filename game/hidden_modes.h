#pragma once

#include <string>

#include "game/game.h"

namespace tibo::game {

// floor(random * n) from the machine's generator, in single precision: 0 .. n - 1.
int randomBelow(kit::Machine& machine, int n);
// A random colour 1..14.
inline int randomColour(kit::Machine& machine) {
  return randomBelow(machine, 14) + 1;
}

// The typed codes and the hidden modes, called by the frame loop at fixed steps.

// Frame step 1: in random-colour mode a random background 1..14 is set.
void randomBackground(Game& game);
// Frame step 10: the four code machines in table order, then the Supertibo-mode keys.
void runCodeMachines(GameState& state, Level& level, const std::string& key);
// Frame step 14: the colour of Tibo's first pass, or -1 when that pass is not drawn.
int firstPassColour(Game& game);
// Frame steps 17 and 18: the random-colour overlay on a platform or wall just drawn (screen
// corners).
void randomOverlay(Game& game, int x1, int y1, int x2, int y2);
// Frame step 21: Supertibo mode's blinking second Tibo.
void drawSecondTibo(Game& game);
// Frame step 24, after the fall test: the God-mode floor.
void godFloor(GameState& state, const Level& level, const std::string& key);

}  // namespace tibo::game
