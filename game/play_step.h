#pragma once

#include "game/game.h"

namespace tibo::game {

// How a frame's world logic ended: on into the next frame, or out of play.
enum class PlayOutcome {
  Continue,     // the frame goes on to present its picture
  GameOver,     // lives below 0 at the start of the frame's world
  GoalReached,  // Tibo is inside the goal box
  Escape,       // the frame's key was Esc
  Fell,         // Tibo fell below the level with God mode off: a life is lost
};

enum class Drawing { On, Off };

// The world of one frame of play, from the steering to the fall test, on `state.frameKey`:
// movement, the typed codes, the edge clamp, the game-over test, the camera, the objects in drawing
// order with the collision test after each, the second Tibo, the head-up display, Esc, the fall
// test and the God-mode floor. It stops at the first outcome other than Continue; on Fell the
// caller loses the life (the God-mode floor, which only acts in God mode, then has nothing to do).
//
// With drawing off nothing is drawn and no random colour is drawn (they only choose colours); the
// state changes are the same, in the same order.
PlayOutcome playStep(Game& game, Drawing drawing);

// Tibo on the level's start point with no speed, the level clocks at 0: the start of every level.
void placeTiboAtStart(GameState& state, const LevelHeader& header);

}  // namespace tibo::game
