#include "editor/display_rules.h"
#include "editor/grid.h"
#include "editor/tool_steps.h"
#include "pc/machine.h"

namespace tibo::editor {

// Entry with the right button, destination with the left; both in one frame make a warp whose
// destination is its entry.
void runWarpTool(pc::Machine& machine, EditorState& state) {
  if (!state.tools.warp) return;
  if (escPressed(state)) state.tools.warp = false;
  machine.circle(state.pendingWarpX - state.scrollX, state.pendingWarpY - state.scrollY, 10, 9);
  if (state.toolStep == 1) {
    drawToolLabel(machine, "Warp location");
    if (state.mouse.right != 0 && pointerInRange(state)) {
      state.pendingWarpX = placedLevelX(state);
      state.pendingWarpY = placedLevelY(state);
      state.toolStep = 2;
    }
  }
  if (state.toolStep == 2) {
    drawToolLabel(machine, "Warp destination");
    if (state.mouse.left != 0 && pointerInRange(state)) {
      LevelHeader& header = state.level.header;
      if (Warp* warp = appendEntry(state, state.level.warps, header.warpCount, "warps")) {
        *warp =
            Warp{state.pendingWarpX, state.pendingWarpY, placedLevelX(state), placedLevelY(state)};
      }
      state.pendingWarpX = 0;
      state.pendingWarpY = 0;
      state.tools.warp = false;
    }
  }
}

}  // namespace tibo::editor
