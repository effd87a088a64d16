#pragma once

#include <string>

#include "game/game.h"

namespace tibo::game {

// floor(random * n) from the generator, in single precision: 0 .. n - 1.
int randomBelow(pc::Random24& random, int n);
inline int randomBelow(pc::Machine& machine, int n) {
  return randomBelow(machine.random(), n);
}
// A random colour 1..14.
inline int randomColour(pc::Random24& random) {
  return randomBelow(random, 14) + 1;
}
inline int randomColour(pc::Machine& machine) {
  return randomColour(machine.random());
}

// The typed codes and the hidden modes, called by the frame loop at fixed steps.

// Frame step 1: in random-colour mode a random background 1..14 is set.
void randomBackground(Game& game);
// Frame step 10: the four code machines in table order, then the Supertibo-mode keys.
void runCodeMachines(GameState& state, Level& level, const std::string& key);
// Frame step 14: Tibo's first pass is left out only when random-colour and white-Tibo modes are
// both on.
inline bool firstPassDrawn(const GameState& state) {
  return state.randomColourMode != 1 || state.whiteTiboMode != 1;
}
// Frame step 14: the colour of Tibo's first pass when firstPassDrawn says it is drawn; any number
// the level gives, -1 and below included, is passed on as it stands. (When the pass is left out it
// answers -1 and draws no random number.)
int firstPassColour(const GameState& state, const Level& level, pc::Random24& random);
inline int firstPassColour(Game& game) {
  return firstPassColour(game.state, game.level, game.machine.random());
}
// Frame steps 17 and 18: the random-colour overlay on a platform or wall just drawn (screen
// corners).
void randomOverlay(Game& game, int x1, int y1, int x2, int y2);
// Frame step 21: Supertibo mode's blinking second Tibo.
void drawSecondTibo(Game& game);
// Frame step 24, after the fall test: the God-mode floor.
void godFloor(GameState& state, const Level& level, const std::string& key);

}  // namespace tibo::game
