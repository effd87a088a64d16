#pragma once

// One play step of the real game on a movement state, with drawing off: the step the search and
// every replay of a route take, on plain game state.

#include "game/game_state.h"
#include "level/level.h"
#include "pc/random24.h"
#include "solver/frame_bound.h"
#include "solver/solver.h"

namespace tibo::solver {

// Lost: he fell out, or the step failed as it would in the game (a position past the 16-bit range).
enum class StepEnd { Going, Goal, Lost };

// Tibo on the level's start point, with no speed, as every level begins.
MoveState startState(const Level& level, int16_t jumpUsed);

class Stepper {
 public:
  explicit Stepper(const Level& level);
  Stepper(const Stepper&) = delete;
  Stepper& operator=(const Stepper&) = delete;

  // sinceKey is left to the caller.
  StepEnd step(const MoveState& from, SolveKey key, MoveState& to);

 private:
  game::GameState state_;
  Level level_;
  pc::Random24 random_;
};

}  // namespace tibo::solver
