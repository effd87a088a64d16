#include "editor/tools.h"

#include "editor/editor_state.h"
#include "editor/questions.h"
#include "editor/tool_steps.h"

namespace tibo::editor {

void selectTool(EditorState& state, Tool tool) {
  state.tools = ToolFlags{};
  switch (tool) {
    case Tool::Platform:
      state.tools.platform = true;
      break;
    case Tool::Wall:
      state.tools.wall = true;
      break;
    case Tool::Text:
      state.tools.text = true;
      break;
    case Tool::Warp:
      state.tools.warp = true;
      break;
    case Tool::Start:
      state.tools.start = true;
      break;
    case Tool::Finish:
      state.tools.finish = true;
      break;
    case Tool::Select:
      state.tools.select = true;
      break;
  }
  state.toolStep = 1;
}

void endAllTools(EditorState& state) {
  state.tools = ToolFlags{};
  state.toolStep = 1;
}

void runToolKeys(pc::Machine& machine, EditorState& state) {
  if (state.frameKey == "p") selectTool(state, Tool::Platform);
  if (state.frameKey == "w") selectTool(state, Tool::Wall);
  if (state.frameKey == "s") {
    if (state.tools.select) {
      endAllTools(state);
    } else {
      selectTool(state, Tool::Select);
    }
  }
  if (state.frameKey == "t") {
    selectTool(state, Tool::Text);
    enterPromptScreen(machine);
    state.pendingText = readQuotableText(machine, "Enter text:");
    state.pendingTextColor = readColour(machine, "Enter color:");
    returnToEditor(machine, state);
  }
}

void runTools(pc::Machine& machine, EditorState& state) {
  runToolKeys(machine, state);
  drawStartMarker(machine, state);
  pickUpStartMarker(machine, state);
  runGoal(machine, state);
  runWarpTool(machine, state);
  runStartTool(machine, state);
  runTextTool(machine, state);
  runPlatformTool(machine, state);
  runWallTool(machine, state);
  runSelectTool(machine, state);
}

}  // namespace tibo::editor
