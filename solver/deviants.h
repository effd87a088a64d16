#pragma once

// The jitter the search carries along a route: for each key already taken, where Tibo would be had
// that one key come up to J frames early or late, all other keys as the route has them. A route
// survives the jitter when every such deviant reaches the goal too, so a state whose deviant is
// lost is dropped, a deviant that reaches the goal is done, and one that meets the route again
// (same motion, no key pending) has the route's future and is dropped.
//
// A key moves by less than the key gap, so the frames a deviant waits for its late key, or runs
// ahead with its early one, have no key on the route itself.

#include <cstdint>
#include <vector>

#include "solver/fall_line.h"
#include "solver/frame_bound.h"
#include "solver/solver.h"
#include "solver/stepper.h"

namespace tibo::solver {

struct Deviant {
  MoveState state;                    // sinceKey unused
  SolveKey pending = SolveKey::None;  // a late key still to come...
  uint8_t delay = 0;                  // ...in this many frames
};

class DeviantStepper {
 public:
  DeviantStepper(Stepper& stepper, const FallLine& fallLine) : stepper_(stepper), fall_(fallLine) {}

  // Steps each deviant on the route's key of the frame into `out`, after the route's own step to
  // `route`. False when one is lost; those that reach the goal or meet the route are left out.
  bool stepAll(const Deviant* deviants, size_t count, SolveKey key, const MoveState& route,
               bool routeAtGoal, std::vector<Deviant>& out);

  // Adds the deviants of a key the route takes from `from` on this frame, to end at `route`:
  // late ones start now, early ones from `earlier[d - 1]`, where the route stood d frames before
  // (fewer entries when the route is younger). False when one is lost.
  bool addForKey(const MoveState& from, const std::vector<MoveState>& earlier, SolveKey key,
                 int jitter, const MoveState& route, bool routeAtGoal, std::vector<Deviant>& out);

  // After the route's goal frame: true when every deviant reaches the goal with no more keys
  // within `frames` frames.
  bool allFinish(const Deviant* deviants, size_t count, long frames);

  // At a rest the route waits: true when every deviant, with no more keys but its own late one,
  // comes to a rest or into the goal within `frames` frames. Those standing at `rest` have met the
  // route; those standing elsewhere are put in `out`, to go on from there with the route's keys.
  bool settle(const Deviant* deviants, size_t count, const MoveState& rest, long frames,
              std::vector<Deviant>& out);

 private:
  // Files a deviant that has just stepped; false when it is lost.
  bool keep(const Deviant& deviant, StepEnd end, const MoveState& route, bool routeAtGoal,
            std::vector<Deviant>& out, size_t firstNew);

  Stepper& stepper_;
  const FallLine& fall_;
};

}  // namespace tibo::solver
