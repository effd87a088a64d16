#include <gtest/gtest.h>

#include <algorithm>

#include "routines/draw.h"
#include "tests/support/machine_rig.h"

namespace tibo::kit {
namespace {

using testing::Rig;

// The game's frame-rate governor reduced to its rules: a frame counter on the tick clock, a delay
// that moves by the excess every frame, one DelayLoop and one present per frame.
struct Governor {
  int targetFps;
  int fps = 0;
  int framesThisSecond = 0;
  double secondStart = 0;
  int delayCount = 0;

  void frame(Machine& machine) {
    if (secondStart == 0) secondStart = machine.timer();
    if (machine.timer() < secondStart) secondStart = machine.timer();
    if (machine.timer() >= secondStart + 1) {
      secondStart = machine.timer();
      fps = framesThisSecond;
      framesThisSecond = 0;
    }
    if (machine.timer() < secondStart + 1) ++framesThisSecond;
    if (targetFps + 1 < fps) delayCount += fps - targetFps - 1;
    if (targetFps - 1 > fps) delayCount += fps - targetFps + 1;
    delayCount = std::max(delayCount, 0);
    if (delayCount > 0) DelayLoop(machine, static_cast<float>(delayCount));
    machine.present();
  }
};

// With the default delay quantum, the display's 60-a-second pacing and the 18.2 Hz clock, the
// governor reaches its target and stays there.
TEST(Pacing, DefaultQuantumLetsTheGovernorSettle) {
  for (int target : {25, 30, 40, 50}) {
    Rig rig;
    Governor governor{target};
    int worstLate = 0;
    while (rig.backend.virtualTime() < 60) {
      governor.frame(rig.machine);
      if (rig.backend.virtualTime() > 30) {
        worstLate = std::max(worstLate, std::abs(governor.fps - target));
      }
    }
    EXPECT_LE(worstLate, 1) << "target " << target;
  }
}

}  // namespace
}  // namespace tibo::kit
