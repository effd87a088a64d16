#include "solver/deviants.h"

#include "solver/rest.h"

namespace tibo::solver {

namespace {

bool sameDeviant(const Deviant& a, const Deviant& b) {
  return sameMotion(a.state, b.state) && a.pending == b.pending && a.delay == b.delay;
}

}  // namespace

bool DeviantStepper::keep(const Deviant& deviant, StepEnd end, const MoveState& route,
                          bool routeAtGoal, std::vector<Deviant>& out, size_t firstNew) {
  if (end == StepEnd::Lost) return false;
  if (end == StepEnd::Goal) return true;
  // While a key is pending the deviant stays, even on the route's own motion, because that key can
  // still part them.
  if (deviant.delay == 0 && sameMotion(deviant.state, route)) return true;
  if (!routeAtGoal && fall_.onlyFalls(deviant.state)) return false;
  // Entries that `out` held before the call are not compared, so duplicates are merged only within
  // one call.
  for (size_t i = firstNew; i < out.size(); ++i) {
    if (sameDeviant(out[i], deviant)) return true;
  }
  out.push_back(deviant);
  return true;
}

// `deviants` must not point into `out`, whose storage can move as keep adds to it.
bool DeviantStepper::stepAll(const Deviant* deviants, size_t count, SolveKey key,
                             const MoveState& route, bool routeAtGoal, std::vector<Deviant>& out) {
  const size_t firstNew = out.size();
  for (size_t i = 0; i < count; ++i) {
    Deviant next = deviants[i];
    SolveKey own = key;
    // A delay of 2 drops to 1 on this frame, which uses the route's key; on the next it reaches 0
    // and the pending key is played instead.
    if (next.delay > 0 && --next.delay == 0) {
      own = next.pending;
      next.pending = SolveKey::None;
    }
    const StepEnd end = stepper_.step(deviants[i].state, own, next.state);
    if (!keep(next, end, route, routeAtGoal, out, firstNew)) return false;
  }
  return true;
}

bool DeviantStepper::addForKey(const MoveState& from, const std::vector<MoveState>& earlier,
                               SolveKey key, int jitter, const MoveState& route, bool routeAtGoal,
                               std::vector<Deviant>& out) {
  const size_t firstNew = out.size();
  for (int shift = 1; shift <= jitter; ++shift) {
    Deviant late;
    late.pending = key;
    late.delay = static_cast<uint8_t>(shift);
    // The route's key frame passes without a key here, so a shift of 1 is played by the next
    // stepAll.
    const StepEnd end = stepper_.step(from, SolveKey::None, late.state);
    if (!keep(late, end, route, routeAtGoal, out, firstNew)) return false;
  }
  // Typed before play began, a key is read on the first frame: the earliest is the route's start.
  for (size_t back = 1; back <= static_cast<size_t>(jitter) && back <= earlier.size(); ++back) {
    Deviant early;
    StepEnd end = stepper_.step(earlier[back - 1], key, early.state);
    // With back = 2 the key is followed by two keyless frames, three steps in all, which ends
    // level with `route`.
    for (size_t frame = 1; frame < back + 1 && end == StepEnd::Going; ++frame) {
      MoveState next;
      end = stepper_.step(early.state, SolveKey::None, next);
      early.state = next;
    }
    if (!keep(early, end, route, routeAtGoal, out, firstNew)) return false;
  }
  return true;
}

bool DeviantStepper::allFinish(const Deviant* deviants, size_t count, long frames) {
  for (size_t i = 0; i < count; ++i) {
    Deviant at = deviants[i];
    bool reached = false;
    // Running out of frames counts as failure; an empty set passes.
    for (long f = 0; f < frames && !reached; ++f) {
      SolveKey own = SolveKey::None;
      // `pending` can stay set, since a delay of 0 never plays it again.
      if (at.delay > 0 && --at.delay == 0) own = at.pending;
      MoveState next;
      const StepEnd end = stepper_.step(at.state, own, next);
      if (end == StepEnd::Lost) return false;
      reached = end == StepEnd::Goal;
      at.state = next;
    }
    if (!reached) return false;
  }
  return true;
}

bool DeviantStepper::settle(const Deviant* deviants, size_t count, const MoveState& rest,
                            long frames, std::vector<Deviant>& out) {
  const size_t firstNew = out.size();
  for (size_t i = 0; i < count; ++i) {
    Deviant at = deviants[i];
    bool settled = false;
    for (long f = 0; f < frames && !settled; ++f) {
      SolveKey own = SolveKey::None;
      if (at.delay > 0 && --at.delay == 0) own = at.pending;
      MoveState next;
      const StepEnd end = stepper_.step(at.state, own, next);
      if (end == StepEnd::Lost) return false;
      at.state = next;
      if (end == StepEnd::Goal || (at.delay == 0 && sameMotion(at.state, rest))) {
        settled = true;
      } else if (at.delay == 0 && atRest(stepper_, at.state)) {
        settled = true;
        bool known = false;
        for (size_t k = firstNew; k < out.size() && !known; ++k) {
          known = sameMotion(out[k].state, at.state);
        }
        if (!known) out.push_back(at);
      }
    }
    if (!settled) return false;
  }
  return true;
}

}  // namespace tibo::solver
