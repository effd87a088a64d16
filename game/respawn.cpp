/*
 * Restarts Tibo after a fall; lives may reach -1, which the next playStep answers with GameOver.
 */
#include "game/respawn.h"

namespace tibo::game {

void respawnAfterFall(GameState& state, const Level& level) {
  state.lives -= 1;
  state.speedX = 0;
  state.tiboX = level.header.startX;
  state.tiboY = level.header.startY;
  state.facing = 1;
}

}  // namespace tibo::game
