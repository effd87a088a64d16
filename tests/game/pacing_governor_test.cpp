#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/game_state.h"
#include "game/governor.h"
#include "tests/support/machine_rig.h"

namespace tibo::game {
namespace {

using test_support::Rig;

// With the default delay quantum, the display's 60-a-second pacing and the 18.2 Hz clock, the
// game's governor (a frame counter on the tick clock, a delay moved by the excess every frame,
// one busy-wait and one picture per frame) reaches its target and stays there.
TEST(Pacing, DefaultQuantumLetsTheGovernorSettle) {
  for (int target : {25, 30, 40, 50}) {
    Rig rig;
    GameState state;
    state.targetFps = static_cast<int16_t>(target);
    int worstLate = 0;
    while (rig.backend.virtualTime() < 60) {
      countFrame(state, rig.machine);
      adjustGovernor(state);
      spendDelay(state, rig.machine);
      rig.machine.present();
      if (rig.backend.virtualTime() > 30) {
        worstLate = std::max(worstLate, std::abs(state.fps - target));
      }
    }
    EXPECT_LE(worstLate, 1) << "target " << target;
  }
}

}  // namespace
}  // namespace tibo::game
