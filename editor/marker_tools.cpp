// The start marker and the goal flag: one of each, moved rather than placed.
#include "editor/grid.h"
#include "editor/tool_steps.h"
#include "pc/machine.h"
#include "routines/draw.h"

namespace tibo::editor {

namespace {

// Also the colour that pickUpStartMarker looks for on the screen, so drawing and picking must
// share it.
constexpr int MarkerColour = 5;

void drawMarkerDisc(pc::Machine& machine, int x, int y) {
  machine.circle(x, y, 6, MarkerColour);
  machine.fill(x, y, MarkerColour);
}

}  // namespace

void drawStartMarker(pc::Machine& machine, const EditorState& state) {
  if (state.tools.start) return;
  const LevelHeader& header = state.level.header;
  drawMarkerDisc(machine, header.startX - state.scrollX, header.startY - state.scrollY);
}

void pickUpStartMarker(pc::Machine& machine, EditorState& state) {
  // Anything in colour 5 under the pointer counts as the marker, warp rings and texts included.
  if (state.mouse.left != 0 && !state.tools.start && !state.tools.select &&
      machine.point(state.mouse.x, state.mouse.y) == MarkerColour) {
    state.tools.start = true;
  }
}

void runGoal(pc::Machine& machine, EditorState& state) {
  LevelHeader& header = state.level.header;
  if (!state.tools.finish) {
    routines::DrawGoal(machine, static_cast<float>(header.goalX - state.scrollX),
                       static_cast<float>(header.goalY - state.scrollY));
    return;
  }
  if (escPressed(state)) state.tools.finish = false;
  routines::DrawGoal(machine, state.mouse.x, state.mouse.y);
  if (state.mouse.right != 0 && pointerInRange(state)) {
    header.goalX = placedLevelX(state);
    header.goalY = placedLevelY(state);
    state.tools.finish = false;
  }
}

void runStartTool(pc::Machine& machine, EditorState& state) {
  if (!state.tools.start) return;
  if (escPressed(state)) state.tools.start = false;
  drawMarkerDisc(machine, state.mouse.x, state.mouse.y);
  machine.circle(state.mouse.x, state.mouse.y, 6, 12);
  if (state.mouse.right != 0 && pointerInRange(state)) {
    state.level.header.startX = placedLevelX(state);
    state.level.header.startY = placedLevelY(state);
    state.tools.start = false;
  }
}

}  // namespace tibo::editor
