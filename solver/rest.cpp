#include "solver/rest.h"

namespace tibo::solver {

bool atRest(Stepper& stepper, const MoveState& state) {
  if (!mayRest(state)) return false;
  MoveState next;
  return stepper.step(state, SolveKey::None, next) == StepEnd::Going && sameMotion(next, state);
}

}  // namespace tibo::solver
