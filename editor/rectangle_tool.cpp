// The Platform and Wall tools: first corner with the right button, second with the left. The
// corners are stored in the order placed, never sorted.
#include <string_view>

#include "editor/display_rules.h"
#include "editor/grid.h"
#include "editor/tool_steps.h"
#include "pc/machine.h"

namespace tibo::editor {

namespace {

// What differs between the two tools; the steps themselves are shared.
struct RectangleLook {
  std::string_view label;
  std::string_view kinds;  // as the tool bar says the table is full
  int fillColour;
  int outlineColour;
};

template <typename Rectangle>
void runRectangleTool(pc::Machine& machine, EditorState& state, bool& toolOn,
                      std::array<Rectangle, MaxObjectsPerKind>& table, int16_t& count,
                      const RectangleLook& look) {
  if (!toolOn) return;
  drawToolLabel(machine, look.label);
  if (escPressed(state)) toolOn = false;
  if (state.toolStep == 1 && state.mouse.right != 0 && pointerInRange(state)) {
    state.firstCornerX = placedLevelX(state);
    state.firstCornerY = placedLevelY(state);
    state.toolStep = 2;
  }
  if (state.toolStep != 2) return;
  const int cornerX = state.firstCornerX - state.scrollX;
  const int cornerY = state.firstCornerY - state.scrollY;
  // On the grid, the rectangle shows the corner that a press would place.
  const bool snapped = state.grid && pointerInRange(state);
  const int pointX = snapped ? placedLevelX(state) - state.scrollX : state.mouse.x;
  const int pointY = snapped ? placedLevelY(state) - state.scrollY : state.mouse.y;
  machine.filledBox(cornerX, cornerY, pointX, pointY, look.fillColour);
  machine.box(cornerX, cornerY, pointX, pointY, look.outlineColour);
  const int16_t x = placedLevelX(state);
  const int16_t y = placedLevelY(state);
  const bool onFirstCorner = x == state.firstCornerX && y == state.firstCornerY;
  if (state.mouse.left != 0 && !onFirstCorner && pointerInRange(state)) {
    if (Rectangle* entry = appendEntry(state, table, count, look.kinds)) {
      *entry = Rectangle{state.firstCornerX, state.firstCornerY, x, y};
    }
    state.toolStep = 0;
    toolOn = false;
  }
}

}  // namespace

void runPlatformTool(pc::Machine& machine, EditorState& state) {
  runRectangleTool(machine, state, state.tools.platform, state.level.platforms,
                   state.level.header.platformCount, {"Platform", "platforms", 6, 4});
}

void runWallTool(pc::Machine& machine, EditorState& state) {
  runRectangleTool(machine, state, state.tools.wall, state.level.walls,
                   state.level.header.wallCount, {"Wall", "walls", 8, 7});
}

}  // namespace tibo::editor
