#include "editor/view_scrolling.h"

#include <cstdlib>

#include "editor/editor_state.h"
#include "editor/int16_steps.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

constexpr int ScrollStepX = 20;
constexpr int ScrollStepY = 15;

// Step by step, so a step that would leave the range stops the run there.
void stepRepeatedly(int16_t& scroll, int steps, int step) {
  for (int i = 0; i < std::abs(steps); ++i) stepWithinRange(scroll, steps > 0 ? step : -step);
}

}  // namespace

void scrollSteps(EditorState& state, int right, int down) {
  stepRepeatedly(state.scrollY, down, ScrollStepY);
  stepRepeatedly(state.scrollX, right, ScrollStepX);
}

void scrollByWheel(pc::Machine& machine, EditorState& state) {
  const pc::WheelTurn turn = machine.mouseWheel();
  scrollSteps(state, turn.right, turn.down);
}

}  // namespace tibo::editor
