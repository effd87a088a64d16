#include "game/governor.h"

#include "game/int16_math.h"
#include "routines/draw.h"

namespace tibo::game {

void runLevelClock(GameState& state, pc::Machine& machine) {
  if (state.levelNumber <= 0) return;
  if (state.runStartClock == 0) {
    // Both from one reading, so that the run and the level start in the same second.
    const int32_t now = roundTo<int32_t>(machine.timer());
    state.runStartClock = now;
    state.levelStartClock = now;
  }
  state.levelTime = roundTo<int32_t>(static_cast<double>(machine.timer()) - state.levelStartClock);
}

// The clock is read afresh for every comparison.
void countFrame(GameState& state, pc::Machine& machine) {
  if (state.secondStart == 0) state.secondStart = machine.timer();
  if (machine.timer() < state.secondStart) state.secondStart = machine.timer();
  if (machine.timer() >= state.secondStart + 1) {
    state.secondStart = machine.timer();
    state.fps = state.framesThisSecond;
    state.framesThisSecond = 0;
  }
  if (machine.timer() < state.secondStart + 1) {
    state.framesThisSecond = toInt16(state.framesThisSecond + 1);
  }
}

void adjustGovernor(GameState& state) {
  const int target = state.targetFps;
  const int fps = state.fps;
  if (target + 1 < fps) {
    // Saturates at 32767 where the 16-bit field would overflow.
    state.delayCount = saturateInt16(state.delayCount + (fps - target - 1));
    state.rateSign = "-";
  }
  if (target - 1 > fps) {
    state.delayCount = saturateInt16(state.delayCount + (fps - target + 1));
    state.rateSign = "+";
  }
  if (target - 1 < fps && fps < target + 1) state.rateSign = "";
}

void spendDelay(GameState& state, pc::Machine& machine) {
  if (state.delayCount < 0) state.delayCount = 0;
  if (state.delayCount > 0) routines::DelayLoop(machine, static_cast<float>(state.delayCount));
}

}  // namespace tibo::game
