#include "editor/display_rules.h"
#include "editor/grid.h"
#include "editor/tool_steps.h"
#include "routines/draw.h"

namespace tibo::editor {

// The text typed at "t" follows the pointer and is placed with the left button.
void runTextTool(pc::Machine& machine, EditorState& state) {
  if (!state.tools.text) return;
  drawToolLabel(machine, "Text");
  if (escPressed(state)) state.tools.text = false;
  routines::DrawText(machine, state.pendingText, state.mouse.x, state.mouse.y,
                     drawnColour(state.pendingTextColor));
  if (state.mouse.left != 0 && pointerInRange(state)) {
    LevelHeader& header = state.level.header;
    if (LevelText* text = appendEntry(state, state.level.texts, header.textCount, "texts")) {
      *text = LevelText{placedLevelX(state), placedLevelY(state), state.pendingText,
                        state.pendingTextColor};
    }
    state.tools.text = false;
  }
}

}  // namespace tibo::editor
