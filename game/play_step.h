#pragma once

#include "game/game.h"

namespace tibo::game {

// How a frame's world logic ended: on into the next frame, or out of play.
enum class PlayOutcome {
  Continue,     // the frame goes on to present its picture
  GameOver,     // lives below 0 at the start of the frame's world
  GoalReached,  // Tibo is inside the goal box
  Escape,       // the frame's key was Esc
  Fell,         // Tibo fell below the level with God mode off: a life was lost, he is on the start
                // point again and the frame goes on to present its picture
};

enum class Drawing { On, Off };

// The world of one frame of play, from the steering to the fall test, on `state.frameKey`:
// movement, the typed codes, the edge clamp, the game-over test, the camera, the objects in drawing
// order with the collision test after each, the second Tibo, the head-up display, Esc, the fall
// test with its lost life and the God-mode floor. It stops at the game-over test, the goal and Esc;
// a fall goes on to the God-mode floor, which only acts in God mode.
//
// With drawing off no pixel is drawn, and a lost life shows no death pictures, but everything else
// the drawing does happens as it would: the frame's random numbers are drawn in the same order,
// the random background that the frame loop sets before clearing the page included, and a colour
// the display refuses (a level text's or Tibo's below -1) fails with the same error at the same
// point. So the state, the random generator's included, is the same as with drawing on.
PlayOutcome playStep(Game& game, Drawing drawing);

// The same frame with drawing off on plain state, with no machine: the game's state, its level and
// the 24-bit generator (the random background is drawn but set nowhere). The solver steps it.
PlayOutcome playStep(GameState& state, Level& level, pc::Random24& random);

// Tibo on the level's start point with no speed, the level clocks at 0: the start of every level.
void placeTiboAtStart(GameState& state, const LevelHeader& header);

}  // namespace tibo::game
