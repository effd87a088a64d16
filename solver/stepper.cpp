#include "solver/stepper.h"

#include "files/failure.h"
#include "game/play_step.h"

namespace tibo::solver {

MoveState startState(const Level& level, int16_t jumpUsed) {
  MoveState start;
  start.x = level.header.startX;
  start.y = level.header.startY;
  start.jumpUsed = jumpUsed ? 1 : 0;
  return start;
}

Stepper::Stepper(const Level& level) : level_(level) {}

StepEnd Stepper::step(const MoveState& from, SolveKey key, MoveState& to) {
  game::GameState& s = state_;
  s.tiboX = from.x;
  s.tiboY = from.y;
  s.speedX = from.speedX;
  s.speedY = from.speedY;
  s.jumpUsed = from.jumpUsed;
  s.goalReached = 0;
  s.lives = 5;  // a fall in an earlier step took one
  s.frameKey = solveKeyString(key);
  game::PlayOutcome outcome;
  try {
    outcome = game::playStep(s, level_, random_);
  } catch (const files::Failure&) {
    return StepEnd::Lost;
  }
  to.x = s.tiboX;
  to.y = s.tiboY;
  to.speedX = s.speedX;
  to.speedY = s.speedY;
  to.jumpUsed = static_cast<uint8_t>(s.jumpUsed);
  if (outcome == game::PlayOutcome::GoalReached) return StepEnd::Goal;
  if (outcome != game::PlayOutcome::Continue) return StepEnd::Lost;
  return StepEnd::Going;
}

}  // namespace tibo::solver
