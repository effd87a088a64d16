#include "solver/segments.h"

#include "solver/stepper.h"

namespace tibo::solver {

std::vector<Segment> segmentsOf(const Level& level, const SolveResult& route, int16_t jumpUsed) {
  Stepper stepper(level);
  MoveState at = startState(level, jumpUsed);
  std::vector<Segment> segments(1);
  segments.back().ends.start = at;
  size_t nextRest = 0;
  for (long f = 0; f < route.frames(); ++f) {
    if (nextRest < route.restFrames.size() && route.restFrames[nextRest] == f) {
      ++nextRest;
      segments.back().endFrame = f;
      segments.back().ends.rest = at;
      segments.push_back({f, f, {at, {}}});
    }
    MoveState next;
    if (stepper.step(at, route.keys[static_cast<size_t>(f)], next) != StepEnd::Going) break;
    at = next;
  }
  segments.back().endFrame = route.frames();
  return segments;
}

}  // namespace tibo::solver
