#include "editor/view_navigation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "editor/editor_state.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

int16_t clampedToInt16(long value) {
  return static_cast<int16_t>(std::clamp<long>(value, std::numeric_limits<int16_t>::min(),
                                               std::numeric_limits<int16_t>::max()));
}

}  // namespace

void centreViewOn(EditorState& state, int x, int y) {
  state.scrollX = clampedToInt16(static_cast<long>(x) - pc::GameWidth / 2);
  state.scrollY = clampedToInt16(static_cast<long>(y) - pc::GameHeight / 2);
}

void centreViewOnStart(EditorState& state) {
  centreViewOn(state, state.level.header.startX, state.level.header.startY);
}

void centreViewOnGoal(EditorState& state) {
  // The middle of the flag, which hangs 100 pixels right and 30 down from the goal point.
  centreViewOn(state, state.level.header.goalX + 50, state.level.header.goalY + 15);
}

}  // namespace tibo::editor
